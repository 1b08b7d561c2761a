// Formats arbitrary patterns (decoded as Latin-1 and as UTF-8) with arguments of every kind, and
// reads the text with every scalar reader and split. The readers are checked against a classic-
// locale input string stream.
#include "engine/base/Format.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Big is above 65535, so a path that narrowed an enum value to 16 bits would show: 70000 would
// turn into 4464.
enum class eFuzzEnum { Zero = 0, One = 1, Big = 70000 };

// The one object, g_registerNames, is built during static initialisation, so the three names are
// in the registry before the first input and are added once per process, not once per input.
struct RegisterNames
{
    RegisterNames()
    {
        EnumRegistry<eFuzzEnum>::get().add(eFuzzEnum::Zero, "zero");
        EnumRegistry<eFuzzEnum>::get().add(eFuzzEnum::One, "one");
        EnumRegistry<eFuzzEnum>::get().add(eFuzzEnum::Big, "big");
    }
} g_registerNames;

void formatAll(const RBS::String& pattern)
{
    RBS::format(pattern);
    // The values sit at the edges of their types: 1e300 is far outside float's range, the largest
    // uint64_t fits no signed 64-bit integer, NaN has no digits and \xE9 is a byte above ASCII.
    RBS::format(pattern, 7u, -3, 2.5f, RBS::String("text \xE9"), int64_t(-1) << 40, eFuzzEnum::Big, 1e300,
                "c-text", std::numeric_limits<uint64_t>::max(), std::numeric_limits<double>::quiet_NaN());
    // The pattern is also its own first argument, so inserted text can itself hold percent signs.
    RBS::format(pattern, pattern, -1e30f, 0u, eFuzzEnum::Zero);
    formatLocalizedText(pattern, 3u, 10u);
    // Text without a percent sign comes out unchanged.
    if (pattern.find('%') == RBS::String::npos && !(RBS::format(pattern, 1u) == pattern))
        std::abort();
}

// Compares bits, not values: two NaNs of the same bits are the same here though == denies it,
// while 0.0 and -0.0 differ though == calls them equal.
template <class T>
bool same(T a, T b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The first read and one more after one separator, against the stream.
template <class T>
void compareWithStream(const RBS::String& text)
{
    const std::string bytes = text.toStdString();
    std::istringstream in(bytes);
    in.imbue(std::locale::classic());
    T expected1{}, expected2{};
    const bool streamOk1 = static_cast<bool>(in >> expected1);
    in.ignore();
    // After a failed first read the second counts as failed too, so the reader has to stay failed
    // as a stream does. For an int and "x5" both must report false twice, even though a 5 follows
    // the skipped character.
    const bool streamOk2 = streamOk1 && static_cast<bool>(in >> expected2);

    RBS::ValueReader reader(text);
    T actual1{}, actual2{};
    const bool ok1 = reader.read(actual1);
    reader.skipSeparator();
    const bool ok2 = reader.read(actual2);
    // Values are compared just for reads that succeeded; what a failed read leaves in its target
    // is not checked.
    if (ok1 != streamOk1 || ok2 != streamOk2 || (ok1 && !same(actual1, expected1)) || (ok2 && !same(actual2, expected2)))
        std::abort();
}

void readAll(const RBS::String& text)
{
    bool b = false;
    unsigned char uc = 0;
    int i = 0;
    unsigned u = 0;
    long l = 0;
    long long ll = 0;
    float f = 0;
    double d = 0;
    RBS::String s;
    fromString(b, text);
    fromString(uc, text);
    fromString(i, text);
    fromString(u, text);
    fromString(l, text);
    fromString(ll, text);
    fromString(f, text);
    fromString(d, text);
    fromString(s, text);
    toInt(text);
    toUnsigned(text);
    toUnsigned(text, 7);
    toReal(text);

    compareWithStream<int>(text);
    compareWithStream<unsigned>(text);
    compareWithStream<long long>(text);
    compareWithStream<float>(text);
    compareWithStream<double>(text);

    std::vector<RBS::String> pieces;
    split(text, ",", pieces, true, false);
    split(text, ", ", pieces, false, true);
    split(text, "", pieces, true, true);
    std::list<RBS::String> list;
    split(text, ";", list, false, false);
    // A set has no push_back and drops repeated pieces, so this call needs split to fill its
    // target another way than a vector.
    std::set<RBS::String> set;
    split(text, "%", set, true, true);
    std::vector<unsigned char> bytes;
    split(text, ",", bytes);
    std::vector<unsigned> numbers;
    split(text, " ", numbers);
    std::vector<float> reals;
    split(text, ",", reals);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bounds the cost of a run, since a pattern inserted into itself once per placeholder grows
    // with the square of its length. It also keeps the casts of size to uint32_t lossless.
    if (size > 4096)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const RBS::String latin1(bytes, uint32_t(size));
    const RBS::String utf8 = RBS::String::fromUtf8(bytes, uint32_t(size));
    formatAll(latin1);
    formatAll(utf8);
    readAll(latin1);
    readAll(utf8);
    return 0;
}
