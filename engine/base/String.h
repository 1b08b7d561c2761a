#pragma once

#include "engine/base/Atomic.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace RBS {

// A shared, reference-counted block of 32-bit code units drawn from the string pool.
struct sStringData
{
    static constexpr uint32_t kInlineUnits = 3;

    uint32_t* units;     // inlineUnits or an owned heap buffer; always terminated by a 0 unit
    uint32_t length;     // in units, terminator excluded
    uint32_t capacity;   // units that fit before the terminator
    int32_t refCount;    // changed only through atomicIncrement / atomicDecrement
    uint32_t inlineUnits[kInlineUnits + 1];

    // A block with count 1 and room for at least `capacity` units; length 0.
    static sStringData* alloc(uint32_t capacity);
    static void free(sStringData* block);
    static void createPool();

    sStringData* clone(uint32_t minCapacity) const;
    void reserve(uint32_t newCapacity);
    void append(const uint32_t* source, uint32_t count);
    bool isInline() const { return units == inlineUnits; }
    // Count 1: no other handle can see the block, so it may be changed in place.
    bool isPrivate() const
    {
        // atomic_ref needs a mutable object even to load.
        return std::atomic_ref<int32_t>(const_cast<int32_t&>(refCount)).load(std::memory_order_acquire) == 1;
    }
};

// While one lives, the strings that this thread lets go of are counted off their shared blocks in
// batches, one atomic subtraction per block and batch, in place of one atomic decrement each. A
// block is freed when the batch holding its last reference is applied. Nested ones leave the work
// to the outermost.
class cBatchedReleases
{
public:
    cBatchedReleases();
    ~cBatchedReleases();
    cBatchedReleases(const cBatchedReleases&) = delete;
    cBatchedReleases& operator=(const cBatchedReleases&) = delete;

private:
    friend class String;

    // Takes one reference off the block now or with the batch of this thread.
    static void release(sStringData* block);

    bool m_outermost;
};

// The text type of the whole system: copies share one block, writes detach it (copy-on-write).
// A null handle and a block of length 0 both mean the empty string.
class String
{
public:
    using Unit = uint32_t;
    static constexpr uint32_t npos = 0xFFFFFFFFu;

    String() = default;
    String(const String& other) : m_data(other.m_data)
    {
        if (m_data)
            atomicIncrement(&m_data->refCount);
    }
    String(String&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
    String(const char* text);                  // Latin-1, NUL-terminated; null gives the null handle
    String(const char* text, uint32_t length); // Latin-1, exactly length bytes
    String(const std::string& text);           // Latin-1; always makes a block
    String(const std::u16string& text);        // one unit per UTF-16 unit
    ~String() { release(); }

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept
    {
        if (this != &other)
        {
            release();
            m_data = other.m_data;
            other.m_data = nullptr;
        }
        return *this;
    }
    String& operator=(const char* text);
    String& operator=(const std::u16string& text);

    static String fromUtf8(const char* bytes, uint32_t length);
    static String fromUtf8(const char* bytes);
    static String fromUtf8(const std::string& bytes) { return fromUtf8(bytes.data(), uint32_t(bytes.size())); }
    // The units as given, without conversion.
    static String fromUnits(const Unit* units, uint32_t length);

    void clear();

    uint32_t length() const { return m_data ? m_data->length : 0; }
    bool isEmpty() const { return !m_data || m_data->length == 0; }
    Unit operator[](uint32_t index) const { return m_data->units[index]; }
    // The units, terminated by 0; never null.
    const Unit* units() const;

    int compare(const String& other, bool ignoreCase = false) const;
    bool operator<(const String& other) const
    {
        // Keys of ordered maps mostly differ in their first unit: that case is decided inline.
        if (m_data == other.m_data)
            return false;
        if (!isEmpty() && !other.isEmpty() && m_data->units[0] != other.m_data->units[0])
            return m_data->units[0] < other.m_data->units[0];
        return compare(other, false) < 0;
    }
    bool operator==(const String& other) const { return m_data == other.m_data || compare(other, false) == 0; }
    // Against Latin-1 text, without making a block.
    bool operator==(const char* other) const;
    static bool lengthLess(const String& a, const String& b);
    bool startsWith(const String& prefix, bool ignoreCase = false) const;
    bool endsWith(const String& suffix, bool ignoreCase = false) const;

    uint32_t find(Unit unit, uint32_t pos = 0, bool ignoreCase = false) const;
    uint32_t rfind(Unit unit, uint32_t pos = npos, bool ignoreCase = false) const;
    uint32_t find(const String& needle, uint32_t pos = 0, bool ignoreCase = false) const;
    uint32_t find(const char* needle, uint32_t pos = 0, bool ignoreCase = false) const
    {
        return find(String(needle), pos, ignoreCase);
    }
    uint32_t findFirstOf(const char* set, uint32_t pos = 0) const;
    uint32_t findLastOf(const char* set, uint32_t pos = npos) const;

    String& operator+=(Unit unit)
    {
        // The common case inline: a private block with room. Everything is read before the first
        // store, since a stored unit may alias the block's fields as far as the compiler knows.
        sStringData* const data = m_data;
        if (unit != 0 && data && data->length < data->capacity && data->isPrivate())
        {
            const uint32_t length = data->length;
            Unit* const units = data->units;
            units[length] = unit;
            units[length + 1] = 0;
            data->length = length + 1;
            return *this;
        }
        return appendUnitSlowly(unit);
    }
    String& operator+=(const String& other);
    String& operator+=(const char* text) { return *this += String(text); }
    String operator+(Unit unit) const;
    String operator+(const String& other) const;
    String operator+(const char* text) const { return *this + String(text); }
    void erase(uint32_t pos, uint32_t count = npos);
    void reserve(uint32_t capacity);

    String substr(uint32_t pos, uint32_t count = npos) const;
    String replace(const String& what, const String& with, uint32_t pos = 0, bool ignoreCase = false) const;
    String trim() const;
    String toLower() const;
    String toUpper() const;

    std::string toUtf8() const;
    std::string toStdString() const;  // low 8 bits of each unit
    std::u16string toWString() const; // low 16 bits of each unit
    std::u16string toUtf16() const;   // units past U+FFFF as surrogate pairs, past U+10FFFF as U+FFFD

    // C printf into at most 4095 bytes, widened as Latin-1.
    static String printf(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
    // One "%s" conversion fed the argument's UTF-8 bytes; the output is decoded from UTF-8.
    static String printfUtf8(const char* pattern, const String& argument);

    // True when both handles share one block (or are both null).
    bool sharesBlockWith(const String& other) const { return m_data == other.m_data; }

private:
    friend class cStringShares;

    explicit String(sStringData* data) : m_data(data) {}
    void detach(uint32_t minCapacity);
    String& appendUnitSlowly(Unit unit);
    void release()
    {
        // A private block has no other handle that could count it up meanwhile: it goes back at once,
        // without the locked decrement.
        if (m_data)
        {
            if (m_data->isPrivate())
                sStringData::free(m_data);
            else
                cBatchedReleases::release(m_data);
        }
        m_data = nullptr;
    }

    sStringData* m_data = nullptr;
};

String operator+(const char* text, const String& string);

// Hands out copies of one string without an atomic increment per copy: references are added to the
// block in batches and the unused ones are taken back when the holder lets go. While held, the
// block never looks private, so a write to any copy detaches it as usual.
class cStringShares
{
public:
    cStringShares() = default;
    ~cStringShares() { reset(); }
    cStringShares(const cStringShares&) = delete;
    cStringShares& operator=(const cStringShares&) = delete;

    // Lets go of the string held so far and holds this one.
    void hold(String&& text);
    bool isHolding() const { return m_data != nullptr; }
    // A copy of the held string (the null handle when none is held).
    String share()
    {
        if (!m_data)
            return String();
        if (m_prepaid == 0)
        {
            atomicAdd(&m_data->refCount, kBatch);
            m_prepaid = kBatch;
        }
        --m_prepaid;
        return String(m_data);
    }
    // Lets go of the held string and of the references not handed out.
    void reset();

private:
    static constexpr int32_t kBatch = 64;

    sStringData* m_data = nullptr;
    int32_t m_prepaid = 0;
};

// ASCII-only case folding, as every ignoreCase operation uses it.
inline uint32_t toLowerUnit(uint32_t unit) { return unit >= 'A' && unit <= 'Z' ? unit + 32 : unit; }
inline uint32_t toUpperUnit(uint32_t unit) { return unit >= 'a' && unit <= 'z' ? unit - 32 : unit; }

} // namespace RBS
