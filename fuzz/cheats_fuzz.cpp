// Drives the cheat manager with arbitrary registrations, unregistrations, F11 presses and typed
// characters, some of whose delegates unregister their own code or clear every code, and checks
// every step against a plain model that keeps every typed character: the same delegates run in the
// same order, the same codes exist, cheats are on at the same times, and the kept characters stay
// bounded.
#include "engine/platform/CheatManager.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeSettings.h"

#include <cctype>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// What a delegate does to the registrations while it runs; KIND_COUNT only bounds the kind drawn
// from the input.
enum eKind
{
    KIND_PLAIN,
    KIND_UNREGISTERS_ITSELF,
    KIND_CLEARS_ALL,
    KIND_COUNT,
};

// Few characters, so typed ones often spell a code; "a" and "b" fold to "A" and "B", which
// exercises matching in either case.
constexpr char kAlphabet[] = "ABCD12ab";

struct sLengthFirst
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
};

struct sEntry
{
    int id;
    eKind kind;
};

// The matcher as described: the buffer keeps every character typed.
class cModel
{
public:
    // Keys are upper case. A key without entries must not stay, because its presence alone means
    // that the code exists.
    std::map<std::string, std::vector<sEntry>, sLengthFirst> codes;
    bool enabled = false;
    std::vector<int> fired;

    void add(const std::string& code, sEntry entry) { codes[code].push_back(entry); }
    // An unknown code or id changes nothing; this happens when a handler is picked again after its
    // removal.
    void remove(const std::string& code, int id)
    {
        const auto found = codes.find(code);
        if (found == codes.end())
            return;
        std::vector<sEntry>& entries = found->second;
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->id == id)
            {
                entries.erase(it);
                break;
            }
        if (entries.empty())
            codes.erase(found);
    }
    // With only the code "AAB", typing "AAAB" fires nothing: "AAA" starts no code and is cut to
    // its last "A", then "AB" is cut to "B" and dropped.
    void type(char character)
    {
        m_typed += char(std::toupper(static_cast<unsigned char>(character)));
        // Characters typed while cheats are off stay in the buffer: with the code "AB", a first
        // "A" typed while off and a "B" after F11 fire it.
        if (!enabled)
            return;
        for (;;)
        {
            bool codeMayFollow = false;
            for (const auto& [code, entries] : codes)
            {
                if (code == m_typed)
                {
                    m_typed.clear();
                    fire(code, entries);
                    // Leave at once: the delegates may have erased the map node that the loop
                    // stands on.
                    return;
                }
                // Holds for a code that begins with the typed text; a code shorter than the text
                // compares unequal.
                codeMayFollow = codeMayFollow || code.compare(0, m_typed.size(), m_typed) == 0;
            }
            if (codeMayFollow)
                return;
            // Dropping a lone character that starts no code also ends the loop.
            if (m_typed.size() < 2)
            {
                m_typed.clear();
                return;
            }
            m_typed.erase(0, m_typed.size() - 1);
        }
    }

private:
    // Both by value: the code is the key of a map node that a removal erases.
    void fire(std::string code, std::vector<sEntry> entries)
    {
        for (const sEntry& entry : entries)
        {
            fired.push_back(entry.id);
            if (entry.kind == KIND_CLEARS_ALL)
            {
                // The code's remaining delegates do not run after this.
                codes.clear();
                return;
            }
            if (entry.kind == KIND_UNREGISTERS_ITSELF)
            {
                // Two self-removing entries on one code both run: the first leaves the second
                // registered, and the code goes with the second.
                remove(code, entry.id);
                if (!codes.count(code))
                    return;
            }
        }
    }

    std::string m_typed;
};

// A delegate target of the real manager.
struct sHandler
{
    int id;
    eKind kind;
    std::string code;
    std::vector<int>* fired;

    // Each call makes a new delegate, so unregistering passes a different pointer than registering
    // did, and the manager has to match it by target and method.
    iDelegate0<void>* delegate() { return new MethodDelegate0<sHandler, void>(this, &sHandler::run); }
    void run()
    {
        fired->push_back(id);
        if (kind == KIND_CLEARS_ALL)
            cCheatManager::getInstance()->clearCheats();
        else if (kind == KIND_UNREGISTERS_ITSELF)
            cCheatManager::getInstance()->unregisterCheat(RBS::String(code), delegate());
    }
};

class cReader
{
public:
    cReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    // Past the end it gives 0, so a cut-off operation still completes: a lone final 0 registers
    // the plain code "A".
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    char letter() { return kAlphabet[next() % (sizeof kAlphabet - 1)]; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::FakeSettings settings;
    settings.set("Debug", "enable_debug_features", "1");
    cReader reader(data, size);
    settings.set("Debug", "debug_cheats", reader.next() & 1 ? "1" : "0");
    cCheatManager manager;
    cModel model;
    // The starting state is taken from the manager; from here on each F11 must flip both.
    model.enabled = manager.isEnabled();
    // A deque, because the delegates keep pointers to the handlers and emplace_back must not move
    // them.
    std::deque<sHandler> handlers;
    std::vector<int> fired;
    while (!reader.atEnd())
    {
        // Values 3 to 7 type a character, and so does 1 while there is no handler to unregister.
        const uint8_t operation = reader.next() % 8;
        if (operation == 0)
        {
            std::string code;
            for (int length = 1 + reader.next() % 3; length > 0; --length)
                code += reader.letter();
            std::string upper = code;
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            const eKind kind = eKind(reader.next() % KIND_COUNT);
            sHandler& handler = handlers.emplace_back(sHandler{int(handlers.size()), kind, upper, &fired});
            // The manager gets the code in mixed case, the model in upper case.
            manager.registerCheat(RBS::String(code), handler.delegate());
            model.add(upper, {handler.id, kind});
        }
        else if (operation == 1 && !handlers.empty())
        {
            sHandler& handler = handlers[reader.next() % handlers.size()];
            manager.unregisterCheat(RBS::String(handler.code), handler.delegate());
            model.remove(handler.code, handler.id);
        }
        else if (operation == 2)
        {
            manager.onControl(eControl::F11);
            model.enabled = !model.enabled;
        }
        else
        {
            const char character = reader.letter();
            manager.onChar(character);
            model.type(character);
        }
        // Both lists reach back to the start of the input, so order and number of runs must agree.
        fuzz::check(fired == model.fired);
        fuzz::check(manager.isEnabled() == model.enabled);
        for (const auto& [code, entries] : model.codes)
            fuzz::check(manager.hasCheat(RBS::String(code)));
        // Handlers stay listed after removal, so this also proves that removed codes are gone.
        for (const sHandler& handler : handlers)
            fuzz::check(manager.hasCheat(RBS::String(handler.code)) == (model.codes.count(handler.code) != 0));
        // Codes have at most three letters: the buffer keeps no more than its minimum.
        fuzz::check(manager.getTypedBuffer().length() <= cCheatManager::kKeptCharacters);
    }
    return 0;
}
