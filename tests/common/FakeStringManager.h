#pragma once

#include "engine/base/Exception.h"
#include "engine/base/iStringManager.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A string table holding a few texts (as UTF-8) by key; any other key comes back as itself, or, when
// strict, throws the table's not-found error. Each reload adds "strings" to the journal when one is
// given.
class FakeStringManager : public iStringManager
{
public:
    FakeStringManager() = default;
    FakeStringManager(std::initializer_list<std::pair<const std::string, std::string>> texts) : strings(texts) {}
    explicit FakeStringManager(std::vector<std::string>* journal) : m_journal(journal) {}

    bool hasString(const RBS::String& key) override { return strings.count(key.toUtf8()) != 0; }
    RBS::String getString(const RBS::String& key) override
    {
        const auto found = strings.find(key.toUtf8());
        if (found != strings.end())
            return RBS::String::fromUtf8(found->second);
        if (strict && !key.isEmpty())
            throw Debug::Exception("String table key '" + key + "' is not found.");
        return key;
    }
    void reload() override
    {
        if (m_journal)
            m_journal->push_back("strings");
    }
    void addFile(const RBS::String&, bool) override {}

    std::map<std::string, std::string> strings;
    bool strict = false;

private:
    std::vector<std::string>* m_journal = nullptr;
};

// A string table whose text is the key followed by a suffix of visible placeholders (by default a
// "#name#" one), so that a test sees which of them were filled in; it knows the keys that start
// with the prefix (all of them by default).
class EchoStringManager : public iStringManager
{
public:
    explicit EchoStringManager(const RBS::String& suffix = " [#name#]", const RBS::String& knownPrefix = RBS::String())
        : m_suffix(suffix), m_knownPrefix(knownPrefix)
    {
    }

    bool hasString(const RBS::String& key) override { return key.startsWith(m_knownPrefix); }
    RBS::String getString(const RBS::String& key) override { return key + m_suffix; }
    void reload() override {}
    void addFile(const RBS::String&, bool) override {}

private:
    RBS::String m_suffix;
    RBS::String m_knownPrefix;
};

} // namespace test
