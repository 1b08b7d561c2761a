/*
 * Implements a string of 32-bit units as a handle to a reference-counted block. Copies share the
 * block; edits such as erase and += first call detach, which gives the handle a block of its own
 * with enough room. Blocks come from one pool: short texts sit inside the block, longer ones in a
 * separate buffer from a size-class pool or the heap. cBatchedReleases gathers a thread's count
 * decrements, and cStringShares takes many references at once. A handle may have no block at all,
 * which reads as the empty string, so methods check the length before they touch m_data.
 */
#include "engine/base/String.h"

#include "engine/base/Mutex.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/PrintfBuffer.h"
#include "engine/base/ThreadCachedPool.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace RBS {

namespace {

constexpr size_t kPoolChunkBytes = 32768;
constexpr size_t kPoolAlignment = 8;

// Written once, under the creation mutex, and never deleted here, so strings destroyed late at
// program exit still find their pool.
std::atomic<Utils::ThreadCachedPool*> g_stringPool{nullptr};

cMutex& poolCreationMutex()
{
    // A function-local static is constructed on first use, so strings built during the static
    // initialization of other files can already lock it.
    static cMutex mutex;
    return mutex;
}

Utils::ThreadCachedPool& stringPool()
{
    // The acquire load pairs with the release store in createPool: a thread that sees the pointer
    // also sees the finished pool. After the first string this load is the only cost.
    Utils::ThreadCachedPool* pool = g_stringPool.load(std::memory_order_acquire);
    if (!pool) {
        sStringData::createPool();
        pool = g_stringPool.load(std::memory_order_acquire);
    }
    return *pool;
}

// What units() returns for a handle without a block, so callers always get a terminated array.
const uint32_t kEmptyUnits[1] = {0};

// The unit as every ignoreCase comparison sees it.
inline uint32_t foldedUnit(uint32_t unit, bool ignoreCase) { return ignoreCase ? toLowerUnit(unit) : unit; }

// The first index at or after pos where the pattern starts, both sides case-folded.
uint32_t findFolded(const uint32_t* text, uint32_t n, const uint32_t* pattern, uint32_t m, uint32_t pos)
{
    // Reads pattern[0], so the pattern must not be empty; String::find returns before this call
    // when it is.
    const uint32_t first = toLowerUnit(pattern[0]);
    for (uint32_t i = pos; i + m <= n; ++i)
    {
        if (toLowerUnit(text[i]) != first)
            continue;
        uint32_t k = 1;
        while (k < m && toLowerUnit(text[i + k]) == toLowerUnit(pattern[k]))
            ++k;
        if (k == m)
            return i;
    }
    return String::npos;
}

bool isInSet(uint32_t unit, const char* set)
{
    // The set is read as single bytes, so a unit above 0xFF never matches, and neither does 0,
    // which ends the set.
    for (const char* p = set; *p; ++p)
        if (unit == static_cast<unsigned char>(*p))
            return true;
    return false;
}

// Units that UTF-8 cannot carry (0 and everything past U+10FFFF) go out as U+FFFD.
inline uint32_t encodableUnit(uint32_t unit) { return unit >= 1 && unit <= 0x10FFFF ? unit : 0xFFFD; }

// Byte order marks and the two non-characters at the end of the BMP are left out of the output.
inline bool isDroppedUnit(uint32_t unit) { return unit == 0xFEFF || unit == 0xFFFE || unit == 0xFFFF; }

// Subtracting 1 makes 0 wrap to the largest value, so one comparison accepts 1 to 0x7F and refuses
// 0.
inline bool isAsciiUnit(uint32_t unit) { return unit - 1 < 0x7F; }

// Must agree with writeUtf8 for every unit: toUtf8 allocates by this size, and writeUtf8 checks no
// bounds.
inline uint32_t utf8Size(uint32_t unit)
{
    if (isAsciiUnit(unit))
        return 1;
    unit = encodableUnit(unit);
    if (unit <= 0x7FF)
        return 2;
    if (unit <= 0xFFFF)
        return isDroppedUnit(unit) ? 0 : 3;
    return 4;
}

// Writes the unit's utf8Size bytes at out; returns the end.
inline char* writeUtf8(char* out, uint32_t unit)
{
    if (isAsciiUnit(unit))
    {
        *out++ = char(unit);
        return out;
    }
    unit = encodableUnit(unit);
    if (unit <= 0x7FF)
    {
        *out++ = char(0xC0 | (unit >> 6));
    }
    else if (unit <= 0xFFFF)
    {
        if (isDroppedUnit(unit))
            return out;
        *out++ = char(0xE0 | (unit >> 12));
        *out++ = char(0x80 | ((unit >> 6) & 0x3F));
    }
    else
    {
        *out++ = char(0xF0 | (unit >> 18));
        *out++ = char(0x80 | ((unit >> 12) & 0x3F));
        *out++ = char(0x80 | ((unit >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (unit & 0x3F));
    return out;
}

// Decodes one UTF-8 sequence at bytes[i]; malformed lead bytes and cut-off sequences become U+FFFD
// and consume exactly the bytes that belong to them, never reading past the end.
inline uint32_t decodeUtf8(const unsigned char* bytes, uint32_t length, uint32_t& i)
{
    // The marker bits of lead and continuation bytes, summed at their shifted places, so that one
    // subtraction removes them all. For C3 A9 the loop gives (0xC3 << 6) + 0xA9 = 0x3169, and
    // minus 0x3080 that is 0xE9. The index is the number of bytes after the lead.
    static constexpr uint32_t kOffsets[4] = {0, 0x3080, 0xE2080, 0x3C82080};
    const unsigned char lead = bytes[i];
    uint32_t extra;
    if (lead <= 0x7F)
        extra = 0;
    else if (lead >= 0xC0 && lead <= 0xDF)
        extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        extra = 2;
    else if (lead >= 0xF0 && lead <= 0xF7)
        extra = 3;
    else {
        // Bytes 0x80 to 0xBF and 0xF8 to 0xFF cannot start a sequence; one byte is skipped and
        // decoding resumes at the next.
        ++i;
        return 0xFFFD;
    }
    // length - i - 1 is the number of bytes after the lead; it cannot wrap because callers pass i
    // below length. A sequence that needs more uses up the rest of the input.
    if (extra > length - i - 1) {
        i = length;
        return 0xFFFD;
    }
    uint32_t value = 0;
    for (uint32_t k = 0; k <= extra; ++k)
        value = (value << 6) + bytes[i + k];
    i += extra + 1;
    return value - kOffsets[extra];
}

// Unit buffers of these capacities come from pools of their own, larger ones from the heap. A
// buffer's capacity tells where it came from: every capacity up to the largest class is rounded up
// to one of them.
constexpr uint32_t kPooledCapacities[] = {15, 31, 63};

template <uint32_t Capacity>
Utils::ThreadCachedPool& unitPool()
{
    // One unit more than the capacity leaves room for the terminator: capacities 15, 31 and 63
    // make blocks of 64, 128 and 256 bytes.
    return Utils::sharedPool<(Capacity + 1) * sizeof(uint32_t), alignof(uint32_t)>();
}

Utils::ThreadCachedPool* pooledUnits(uint32_t capacity)
{
    // Matches exact capacities only, so a buffer must be freed with the capacity it was allocated
    // with. A new entry in kPooledCapacities needs its case here as well.
    switch (capacity)
    {
    case kPooledCapacities[0]:
        return &unitPool<kPooledCapacities[0]>();
    case kPooledCapacities[1]:
        return &unitPool<kPooledCapacities[1]>();
    case kPooledCapacities[2]:
        return &unitPool<kPooledCapacities[2]>();
    default:
        return nullptr;
    }
}

// The capacity of a buffer with room for at least this many units.
uint32_t bufferCapacity(uint32_t units)
{
    // The table must stay ascending, since the first class that fits is taken: 16 units give 31,
    // while 64 units stay 64 and go to the heap.
    for (const uint32_t capacity : kPooledCapacities)
        if (units <= capacity)
            return capacity;
    return units;
}

// Room for capacity units and the terminator; capacity is a bufferCapacity.
uint32_t* allocateUnits(uint32_t capacity)
{
    Utils::ThreadCachedPool* pool = pooledUnits(capacity);
    if (!pool)
        return new uint32_t[size_t(capacity) + 1];
    void* block = pool->allocate();
    if (!block)
        throw std::bad_alloc();
    return static_cast<uint32_t*>(block);
}

void freeUnits(uint32_t* units, uint32_t capacity)
{
    if (Utils::ThreadCachedPool* pool = pooledUnits(capacity))
        pool->free(units);
    else
        delete[] units;
}

} // namespace

// ---- sStringData ----------------------------------------------------------------------------

void sStringData::createPool()
{
    // Two threads may both find no pool; the second one waits here, sees the pool on its new check
    // and leaves it alone. The relaxed load is enough because the mutex already orders it after
    // the store.
    cScopedLock lock(poolCreationMutex());
    if (!g_stringPool.load(std::memory_order_relaxed))
        g_stringPool.store(new Utils::ThreadCachedPool(kPoolChunkBytes, sizeof(sStringData), kPoolAlignment),
                           std::memory_order_release);
}

// Returns an empty, terminated block with a count of 1, which belongs to the caller. The pool
// hands out raw memory, so each field is set by hand.
sStringData* sStringData::alloc(uint32_t capacity)
{
    void* memory = stringPool().allocate();
    if (!memory)
        throw std::bad_alloc();
    auto* block = static_cast<sStringData*>(memory);
    block->units = block->inlineUnits;
    block->length = 0;
    block->capacity = kInlineUnits;
    block->refCount = 1;
    block->inlineUnits[0] = 0;
    if (capacity > kInlineUnits) {
        try {
            block->capacity = bufferCapacity(capacity);
            block->units = allocateUnits(block->capacity);
            block->units[0] = 0;
        } catch (...) {
            // When the unit buffer cannot be had, the block goes back to its pool before the
            // exception travels on; no handle knows it yet.
            stringPool().free(block);
            throw;
        }
    }
    return block;
}

// Only for a block whose count has reached 0. The unit buffer goes first, since its address and
// capacity are stored in the block.
void sStringData::free(sStringData* block)
{
    if (!block->isInline())
        freeUnits(block->units, block->capacity);
    stringPool().free(block);
}

sStringData* sStringData::clone(uint32_t minCapacity) const
{
    // Taking the larger of the two keeps a small minCapacity from cutting the text.
    sStringData* copy = alloc(std::max(minCapacity, length));
    copy->append(units, length);
    return copy;
}

void sStringData::reserve(uint32_t newCapacity)
{
    if (newCapacity <= capacity)
        return;
    // Grow geometrically so repeated appends stay amortized constant.
    const uint32_t grown = bufferCapacity(std::max(newCapacity, capacity * 2));
    uint32_t* buffer = allocateUnits(grown);
    // Length + 1 copies the terminator along. The old buffer may be freed only after this copy,
    // and with its old capacity, so both fields change last.
    std::memcpy(buffer, units, (size_t(length) + 1) * sizeof(uint32_t));
    if (!isInline())
        freeUnits(units, capacity);
    units = buffer;
    capacity = grown;
}

void sStringData::append(const uint32_t* source, uint32_t count)
{
    // An empty source may come without units at all (the data of an empty vector).
    if (count == 0)
        return;
    // Growing may free the current buffer, so source must not point into this block unless the
    // room is already there.
    reserve(length + count);
    std::memmove(units + length, source, size_t(count) * sizeof(uint32_t));
    length += count;
    units[length] = 0;
}

// ---- cBatchedReleases ----------------------------------------------------------------------

namespace {

// The references a batch has taken off one block so far.
struct sPendingReleases
{
    // count references are still included in the block's refCount; the entry keeps the block from
    // being freed until they are applied.
    sStringData* block = nullptr;
    int32_t count = 0;
};

constexpr size_t kPendingSlotBits = 10;

// Per thread: whether a batch is open, its table of blocks (one per slot) and how many slots it uses.
thread_local bool t_batching = false;
thread_local sPendingReleases t_pending[size_t(1) << kPendingSlotBits];
// Lets a batch that released nothing skip the walk over all 1024 slots at its end.
thread_local size_t t_pendingSlots = 0;

void applyReleases(sPendingReleases& pending)
{
    // One atomic subtraction replaces count single ones; whoever brings the count to 0 frees the
    // block.
    if (pending.block && atomicSubtract(&pending.block->refCount, pending.count) == 0)
        sStringData::free(pending.block);
    pending = {};
}

} // namespace

// m_outermost reads the flag before the body sets it, so in nested batches only the first one
// opened on the thread is marked and applies the releases.
cBatchedReleases::cBatchedReleases() : m_outermost(!t_batching) { t_batching = true; }

cBatchedReleases::~cBatchedReleases()
{
    if (!m_outermost)
        return;
    // From here on a release on this thread takes effect at once instead of entering the table
    // that is being emptied.
    t_batching = false;
    if (t_pendingSlots == 0)
        return;
    for (sPendingReleases& pending : t_pending)
        applyReleases(pending);
    t_pendingSlots = 0;
}

void cBatchedReleases::release(sStringData* block)
{
    // Outside a batch the reference is dropped directly.
    if (!t_batching)
    {
        if (atomicDecrement(&block->refCount) == 0)
            sStringData::free(block);
        return;
    }
    const auto address = reinterpret_cast<uintptr_t>(block);
    // Pool blocks are aligned to 8, so the three low address bits carry nothing and are shifted
    // out. The multiplication spreads the rest, and the top 10 bits give a slot from 0 to 1023.
    sPendingReleases& pending = t_pending[((address >> 3) * 0x9E3779B97F4A7C15ull) >> (64 - kPendingSlotBits)];
    // Two blocks can share a slot. The older one then has its releases applied early and the slot
    // passes to the new block, which leaves the number of used slots unchanged.
    if (pending.block != block)
    {
        if (pending.block)
            applyReleases(pending);
        else
            ++t_pendingSlots;
        pending.block = block;
    }
    ++pending.count;
}

// ---- cStringShares -------------------------------------------------------------------------

void cStringShares::hold(String&& text)
{
    // Gives back what was held before. Then the reference of text moves over without touching the
    // count, and text is left without a block.
    reset();
    m_data = text.m_data;
    text.m_data = nullptr;
    if (m_data && m_data->isPrivate())
    {
        // No other handle can change the count of a private block: it takes the first batch at once.
        std::atomic_ref<int32_t>(m_data->refCount).store(1 + kBatch, std::memory_order_relaxed);
        // References already counted in refCount but not yet handed out; a block that was shared
        // starts with 0 of them.
        m_prepaid = kBatch;
    }
}

void cStringShares::reset()
{
    // Returns the unused prepaid references and the holder's own in one step; with 64 prepaid
    // left, 65 are subtracted. Handles given out earlier keep the block alive.
    if (m_data && atomicSubtract(&m_data->refCount, m_prepaid + 1) == 0)
        sStringData::free(m_data);
    m_data = nullptr;
    m_prepaid = 0;
}

// ---- construction ---------------------------------------------------------------------------

String::String(const char* text) : String(text, text ? uint32_t(std::strlen(text)) : 0) {}

String::String(const char* text, uint32_t length)
{
    // Null leaves the handle without a block, whatever the length.
    if (!text)
        return;
    m_data = sStringData::alloc(length);
    // Each byte becomes one unit with the same value; the cast to unsigned char keeps bytes from
    // 0x80 up from turning negative first. For UTF-8 input fromUtf8 is the one to use.
    for (uint32_t i = 0; i < length; ++i)
        m_data->units[i] = static_cast<unsigned char>(text[i]);
    m_data->length = length;
    m_data->units[length] = 0;
}

String::String(const std::string& text) : String(text.data(), uint32_t(text.size())) {}

String::String(const std::u16string& text)
{
    const auto length = uint32_t(text.size());
    m_data = sStringData::alloc(length);
    // One unit per 16-bit code: a surrogate pair stays two units and is not joined.
    for (uint32_t i = 0; i < length; ++i)
        m_data->units[i] = text[i];
    m_data->length = length;
    m_data->units[length] = 0;
}

String& String::operator=(const String& other)
{
    // Handles on the same block, self-assignment included, need no change to the count.
    if (m_data != other.m_data) {
        if (other.m_data)
            atomicIncrement(&other.m_data->refCount);
        release();
        m_data = other.m_data;
    }
    return *this;
}

String& String::operator=(const char* text) { return *this = String(text); }

String& String::operator=(const std::u16string& text) { return *this = String(text); }

String String::fromUtf8(const char* bytes, uint32_t length)
{
    // Each decoded unit uses up at least one byte, so room for length units is enough and the loop
    // needs no bounds check.
    String result(sStringData::alloc(length));
    const auto* input = reinterpret_cast<const unsigned char*>(bytes);
    Unit* const out = result.m_data->units;
    uint32_t count = 0;
    uint32_t i = 0;
    while (i < length) {
        // ASCII, the bulk of every file, goes one unit per byte.
        if (input[i] < 0x80)
            out[count++] = input[i++];
        else
            out[count++] = decodeUtf8(input, length, i);
    }
    out[count] = 0;
    // The real count is set last; with multi-byte sequences it is below the byte count, and the
    // spare room stays as capacity.
    result.m_data->length = count;
    return result;
}

// Null is read as empty text.
String String::fromUtf8(const char* bytes) { return fromUtf8(bytes ? bytes : "", bytes ? uint32_t(std::strlen(bytes)) : 0); }

String String::fromUnits(const Unit* units, uint32_t length)
{
    String result(sStringData::alloc(length));
    // The new block is separate from units, so growing cannot free the source.
    result.m_data->append(units, length);
    return result;
}

void String::clear() { release(); }

const String::Unit* String::units() const { return m_data ? m_data->units : kEmptyUnits; }

// ---- comparison -----------------------------------------------------------------------------

int String::compare(const String& other, bool ignoreCase) const
{
    if (m_data == other.m_data)
        return 0;
    const uint32_t lengthA = length();
    const uint32_t lengthB = other.length();
    // Settles empty strings before m_data is used, since either handle may have no block; an empty
    // string sorts before any other.
    if (lengthA == 0 || lengthB == 0)
        return lengthA == lengthB ? 0 : (lengthA == 0 ? -1 : 1);
    const Unit* a = m_data->units;
    const Unit* b = other.m_data->units;
    const uint32_t common = std::min(lengthA, lengthB);
    if (ignoreCase)
    {
        for (uint32_t i = 0; i < common; ++i)
        {
            const Unit x = toLowerUnit(a[i]);
            const Unit y = toLowerUnit(b[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
    }
    else
    {
        // Two units at a time up to the first difference: names often share long prefixes.
        uint32_t i = 0;
        for (; i + 2 <= common; i += 2)
        {
            // The 64-bit values are tested for equality only, as their order would depend on the
            // byte order of the machine. The loop below then finds the differing unit: for "abc"
            // and "abd" the pair "ab" matches, and "c" against "d" gives -1.
            uint64_t x, y;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y)
                break;
        }
        for (; i < common; ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
    }
    // The common part is equal, so the shorter string comes first: "ab" before "abc".
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

bool String::operator==(const char* other) const
{
    const uint32_t n = length();
    const Unit* units = this->units();
    const char* p = other ? other : "";
    uint32_t i = 0;
    // Stops at the terminator of either side, so other is not read past its end, and a null other
    // equals the empty string.
    for (; i < n && p[i] != '\0'; ++i)
        if (units[i] != static_cast<unsigned char>(p[i]))
            return false;
    return i == n && p[i] == '\0';
}

bool String::lengthLess(const String& a, const String& b)
{
    // Sorts by length first, so "b" comes before "aa". This is not alphabetical, but strings of
    // different length are ordered without reading a unit.
    if (a.length() != b.length())
        return a.length() < b.length();
    return a.compare(b, false) < 0;
}

bool String::startsWith(const String& prefix, bool ignoreCase) const
{
    // An empty prefix fits any string. Past the length check below, both handles have a block,
    // because the prefix is not empty and this string is no shorter.
    if (prefix.isEmpty() || prefix.m_data == m_data)
        return true;
    if (length() < prefix.length())
        return false;
    for (uint32_t i = 0; i < prefix.length(); ++i)
        if (foldedUnit(m_data->units[i], ignoreCase) != foldedUnit(prefix.m_data->units[i], ignoreCase))
            return false;
    return true;
}

bool String::endsWith(const String& suffix, bool ignoreCase) const
{
    if (suffix.isEmpty() || suffix.m_data == m_data)
        return true;
    if (length() < suffix.length())
        return false;
    // Cannot wrap after the length check; a suffix of 4 units in a string of 10 is compared from
    // index 6.
    const uint32_t offset = length() - suffix.length();
    for (uint32_t i = 0; i < suffix.length(); ++i)
        if (foldedUnit(m_data->units[offset + i], ignoreCase) != foldedUnit(suffix.m_data->units[i], ignoreCase))
            return false;
    return true;
}

// ---- search ---------------------------------------------------------------------------------

uint32_t String::find(Unit unit, uint32_t pos, bool ignoreCase) const
{
    const uint32_t n = length();
    const Unit wanted = foldedUnit(unit, ignoreCase);
    // For an empty string or a pos at or past the end the loop does not run, so m_data is not
    // touched.
    for (uint32_t i = pos; i < n; ++i)
        if (foldedUnit(m_data->units[i], ignoreCase) == wanted)
            return i;
    return npos;
}

uint32_t String::rfind(Unit unit, uint32_t pos, bool ignoreCase) const
{
    const uint32_t n = length();
    if (n == 0)
        return npos;
    const Unit wanted = foldedUnit(unit, ignoreCase);
    // A pos past the end, npos included, is pulled back to the last unit; the early return for n
    // == 0 keeps n - 1 from wrapping. The + 1 is undone by the first decrement, so the unit at pos
    // itself is tested.
    for (uint32_t i = std::min(pos, n - 1) + 1; i-- > 0;)
        if (foldedUnit(m_data->units[i], ignoreCase) == wanted)
            return i;
    return npos;
}

uint32_t String::find(const String& needle, uint32_t pos, bool ignoreCase) const
{
    const uint32_t n = length();
    // Comes before the empty-needle test, so an empty needle is found at pos only when pos lies
    // inside the text.
    if (n == 0 || pos >= n)
        return npos;
    const uint32_t m = needle.length();
    if (m == 0)
        return pos;
    if (m > n)
        return npos;
    const Unit* const text = m_data->units;
    const Unit* const pattern = needle.m_data->units;
    if (ignoreCase)
        return findFolded(text, n, pattern, m, pos);
    // Scans for the first unit, then compares the rest as one block.
    const Unit* const end = text + (n - m) + 1;
    const size_t restBytes = size_t(m - 1) * sizeof(Unit);
    for (const Unit* start = std::find(text + pos, end, pattern[0]); start != end;
         start = std::find(start + 1, end, pattern[0]))
    {
        if (std::memcmp(start + 1, pattern + 1, restBytes) == 0)
            return uint32_t(start - text);
    }
    return npos;
}

uint32_t String::findFirstOf(const char* set, uint32_t pos) const
{
    // Without characters to look for there is no match, also for a null set.
    if (!set || !*set)
        return npos;
    for (uint32_t i = pos; i < length(); ++i)
        if (isInSet(m_data->units[i], set))
            return i;
    return npos;
}

uint32_t String::findLastOf(const char* set, uint32_t pos) const
{
    const uint32_t n = length();
    if (!set || !*set || n == 0)
        return npos;
    // Walks down from pos, clamped to the last unit, so that unit is tested too.
    for (uint32_t i = std::min(pos, n - 1) + 1; i-- > 0;)
        if (isInSet(m_data->units[i], set))
            return i;
    return npos;
}

// ---- editing --------------------------------------------------------------------------------

void String::detach(uint32_t minCapacity)
{
    // After this call the handle alone owns its block, with room for minCapacity units. Every
    // write through m_data of an existing string relies on that, or other handles would see the
    // change.
    if (!m_data) {
        m_data = sStringData::alloc(minCapacity);
        return;
    }
    if (!m_data->isPrivate())
    {
        // The copy is made while the old block is still held; if the allocation throws, the string
        // keeps its text.
        sStringData* copy = m_data->clone(minCapacity);
        release();
        m_data = copy;
    }
    else
    {
        m_data->reserve(minCapacity);
    }
}

String& String::appendUnitSlowly(Unit unit)
{
    // A zero unit is ignored, since 0 marks the end of the text.
    if (unit == 0)
        return *this;
    // detach provides room for the new unit, so the two writes below stay inside the buffer.
    detach(length() + 1);
    m_data->units[m_data->length++] = unit;
    m_data->units[m_data->length] = 0;
    return *this;
}

String& String::operator+=(const String& other)
{
    if (other.isEmpty())
        return *this;
    // Takes a share of the other block instead of copying its units.
    if (isEmpty())
        return *this = other;
    if (other.m_data == m_data) {
        // Appending a string to itself: a private copy is made first, from the shared block.
        const String source(other);
        // source keeps the old block alive and its count above 1, so detach must clone it. append
        // then reads from the old block while it writes to the new one.
        detach(length() * 2);
        m_data->append(source.m_data->units, source.length());
        return *this;
    }
    detach(length() + other.length());
    m_data->append(other.m_data->units, other.length());
    return *this;
}

String String::operator+(Unit unit) const
{
    String result(*this);
    result += unit;
    return result;
}

String String::operator+(const String& other) const
{
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    // Room for both parts at once, so neither append has to grow the block.
    String result(sStringData::alloc(length() + other.length()));
    result.m_data->append(m_data->units, length());
    result.m_data->append(other.m_data->units, other.length());
    return result;
}

String operator+(const char* text, const String& string) { return String(text) + string; }

void String::erase(uint32_t pos, uint32_t count)
{
    const uint32_t n = length();
    if (pos >= n)
        return;
    detach(n);
    // A count beyond the end, such as npos, removes everything from pos on.
    const uint32_t removed = std::min(count, n - pos);
    Unit* units = m_data->units;
    // The + 1 moves the terminator with the tail: erasing 2 units at 1 from "abcd" moves "d" and
    // the 0, which leaves "ad".
    std::memmove(units + pos, units + pos + removed, (size_t(n - pos - removed) + 1) * sizeof(Unit));
    m_data->length = n - removed;
}

// Also makes a shared block private, even when its capacity would do.
void String::reserve(uint32_t capacity) { detach(std::max(capacity, length())); }

String String::substr(uint32_t pos, uint32_t count) const
{
    const uint32_t n = length();
    if (pos >= n)
        return String();
    const uint32_t taken = std::min(count, n - pos);
    // The whole text is shared rather than copied; trim relies on this when there is nothing to
    // cut.
    if (taken == n)
        return *this;
    return fromUnits(m_data->units + pos, taken);
}

String String::replace(const String& what, const String& with, uint32_t pos, bool ignoreCase) const
{
    if (isEmpty() || what.isEmpty() || pos >= length())
        return *this;
    uint32_t found = find(what, pos, ignoreCase);
    if (found == npos)
        return *this;
    // The present length is only a first guess; append grows the block when the replacement is
    // longer.
    String result(sStringData::alloc(length()));
    const Unit* units = m_data->units;
    uint32_t current = 0;
    while (found != npos) {
        result.m_data->append(units + current, found - current);
        if (!with.isEmpty())
            result.m_data->append(with.m_data->units, with.length());
        // The search goes on behind the match in the original text, so inserted text is not
        // searched again: "a" to "aa" turns "aba" into "aabaa" and ends.
        current = found + what.length();
        found = current < length() ? find(what, current, ignoreCase) : npos;
    }
    result.m_data->append(units + current, length() - current);
    // An empty result is returned as a handle without a block.
    return result.isEmpty() ? String() : result;
}

String String::trim() const
{
    const uint32_t n = length();
    uint32_t begin = 0;
    // Everything up to 32 counts as blank, so control units such as tab and line feed go as well
    // as the space. A text of blanks alone leaves begin at n, for which substr gives an empty
    // string.
    while (begin < n && m_data->units[begin] <= 32)
        ++begin;
    uint32_t end = n;
    while (end > begin && m_data->units[end - 1] <= 32)
        --end;
    return substr(begin, end - begin);
}

namespace {

template <uint32_t From, uint32_t To, class Convert>
String convertCase(const String& text, Convert convert)
{
    const uint32_t n = text.length();
    const String::Unit* units = text.units();
    uint32_t first = 0;
    // Looks for the first unit in From to To. Without one the text itself is returned, sharing its
    // block; otherwise the conversion below can start there.
    while (first < n && !(units[first] >= From && units[first] <= To))
        ++first;
    if (first == n)
        return text;
    String result = String::fromUnits(units, n);
    // result is private (count 1): convert in place through its unit pointer.
    auto* out = const_cast<String::Unit*>(result.units());
    for (uint32_t i = first; i < n; ++i)
        out[i] = convert(out[i]);
    return result;
}

} // namespace

String String::toLower() const { return convertCase<'A', 'Z'>(*this, toLowerUnit); }

String String::toUpper() const { return convertCase<'a', 'z'>(*this, toUpperUnit); }

// ---- conversions out ------------------------------------------------------------------------

std::string String::toUtf8() const
{
    const uint32_t n = length();
    const Unit* const units = this->units();
    // A short text is encoded in one pass into a buffer of its worst-case size (four bytes per unit)
    // and copied out; a longer one is measured first, so that its result is allocated at its size.
    constexpr uint32_t kBufferedUnits = 256;
    if (n <= kBufferedUnits)
    {
        char buffer[kBufferedUnits * 4];
        char* end = buffer;
        for (uint32_t i = 0; i < n; ++i)
            end = writeUtf8(end, units[i]);
        return std::string(buffer, end);
    }
    size_t size = 0;
    for (uint32_t i = 0; i < n; ++i)
        size += utf8Size(units[i]);
    std::string out(size, '\0');
    char* end = out.data();
    for (uint32_t i = 0; i < n; ++i)
        end = writeUtf8(end, units[i]);
    return out;
}

std::string String::toStdString() const
{
    std::string out(length(), '\0');
    // Keeps the low byte of each unit, so units up to 0xFF survive and 0x20AC becomes 0xAC.
    for (uint32_t i = 0; i < out.size(); ++i)
        out[i] = char(m_data->units[i] & 0xFF);
    return out;
}

std::u16string String::toWString() const
{
    std::u16string out(length(), u'\0');
    // Keeps the low 16 bits, so 0x1F600 becomes 0xF600; toUtf16 writes a surrogate pair instead.
    for (uint32_t i = 0; i < out.size(); ++i)
        out[i] = char16_t(m_data->units[i] & 0xFFFF);
    return out;
}

std::u16string String::toUtf16() const
{
    std::u16string out;
    out.reserve(length());
    for (uint32_t i = 0; i < length(); ++i)
    {
        const uint32_t unit = m_data->units[i];
        if (unit <= 0xFFFF)
        {
            out += char16_t(unit);
            continue;
        }
        if (unit > 0x10FFFF)
        {
            out += u'\uFFFD';
            continue;
        }
        // The 20 bits left after the subtraction are split in halves: 0x1F600 gives 0xF600, hence
        // 0xD83D and 0xDE00.
        const uint32_t offset = unit - 0x10000;
        out += char16_t(0xD800 + (offset >> 10));
        out += char16_t(0xDC00 + (offset & 0x3FF));
    }
    return out;
}

String String::printf(const char* pattern, ...)
{
    char buffer[kPrintfBufferBytes];
    va_list args;
    va_start(args, pattern);
    const int written = printToBuffer(buffer, pattern, args);
    va_end(args);
    // The formatted bytes become one unit each, cut at 4095; an encoding error gives an empty
    // string.
    return written < 0 ? String() : String(buffer, uint32_t(written));
}

String String::printfUtf8(const char* pattern, const String& argument)
{
    char buffer[kPrintfBufferBytes];
    // Must outlive the printf call, which reads it through c_str(). A zero unit was encoded as
    // U+FFFD, so it does not end the argument early.
    const std::string utf8 = argument.toUtf8();
    const int written = printToBuffer(buffer, pattern, utf8.c_str());
    // The cut at 4095 bytes may split a sequence; the decoder turns such a tail into one U+FFFD.
    return written < 0 ? String() : fromUtf8(buffer, uint32_t(written));
}

} // namespace RBS
