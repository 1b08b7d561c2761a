/*
 * Reads and writes single values of the current player's record, which the store keeps as text.
 * The typed reads share readValue, which fetches the text, passes it to the parse overload for the
 * target's type and logs a refused value.
 */
#include "app/ProgressStore.h"

#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPrefs.h"

#include <climits>

namespace Progress {

namespace {

bool parse(const RBS::String& text, unsigned& target)
{
    RBS::ValueReader reader(text);
    return reader.read(target);
}

bool parse(const RBS::String& text, bool& target)
{
    RBS::ValueReader reader(text);
    int value = -1;
    // Only 0 and 1 count as flags; a 2 is refused before the target is touched.
    if (!reader.read(value) || (value != 0 && value != 1))
        return false;
    target = value == 1;
    return true;
}

template <class T>
bool readValue(const iPrefs& store, const RBS::String& key, T& target)
{
    const RBS::String text = readText(store, key);
    // An absent key and an empty value look the same here, so neither causes a warning.
    if (text.isEmpty())
        return false;
    if (parse(text, target))
        return true;
    warn(store, key, text, "the default stays");
    return false;
}

} // namespace

iPrefs* playerStore()
{
    iPrefs* store = iPrefs::getInstance();
    // A current user counts only within 0 to the user count minus 1.
    if (!store || store->getCurrentUser() < 0 || store->getCurrentUser() >= store->getUserCount())
        return nullptr;
    return store;
}

bool read(const iPrefs& store, const RBS::String& key, bool& target) { return readValue(store, key, target); }
bool read(const iPrefs& store, const RBS::String& key, unsigned& target) { return readValue(store, key, target); }

RBS::String readText(const iPrefs& store, const RBS::String& key)
{
    return store.hasKey(key, iPrefs::kCurrentUser) ? store.get(key, iPrefs::kCurrentUser) : RBS::String();
}

void write(iPrefs& store, const RBS::String& key, const RBS::String& text)
{
    store.set(key, text, iPrefs::kCurrentUser);
}

void warn(const iPrefs& store, const RBS::String& key, const RBS::String& value, const char* outcome)
{
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("Progress - player \"%1%\": value \"%2%\" of key \"%3%\" is not valid, %4%",
                             store.getUserName(iPrefs::kCurrentUser), value, key, RBS::String(outcome)));
}

// The comparison is done unsigned, because converting first could make a large value negative:
// with a 32-bit int, 3000000000 becomes 2147483647.
int toSaturatedInt(unsigned value) { return value > unsigned(INT_MAX) ? INT_MAX : int(value); }

} // namespace Progress
