// Reads arbitrary bytes as the value of the "-test" option, over two campaigns whose level counts
// the first byte sets. An accepted value names a level within its campaign's count, its pieces are
// a known campaign name and decimal digits alone, and its plain form "<campaign>:<level>" reads the
// same; readUnsigned accepts digits alone and gives back their number.
#include "app/CommandLineModes.h"
#include "engine/base/Format.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeCampaigns.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool allDigits(const RBS::String& text)
{
    for (uint32_t i = 0; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return !text.isEmpty();
}

// Digits are refused only above 2^32 - 1; accepted ones give their number.
void checkUnsigned(const RBS::String& text)
{
    const std::optional<unsigned> value = readUnsigned(text);
    if (!allDigits(text))
    {
        fuzz::check(!value);
        return;
    }
    RBS::String digits = text;
    while (digits.length() > 1 && digits[0] == '0')
        digits = digits.substr(1);
    const bool tooBig = digits.length() > 10 || (digits.length() == 10 && digits.toUtf8() > "4294967295");
    fuzz::check(value.has_value() != tooBig);
    fuzz::check(!value || RBS::format("%u", *value) == digits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned normalCount = data[0] & 0x0F;
    const unsigned extraCount = data[0] >> 4;
    const test::FakeCampaigns campaigns({{"normal", normalCount}, {"extra", extraCount}});
    const RBS::String value = RBS::String::fromUtf8(reinterpret_cast<const char*>(data + 1), uint32_t(size - 1));
    checkUnsigned(value);

    const std::optional<sTestLevel> level = parseTestLevel(value, campaigns);
    if (!level)
        return 0;
    fuzz::check(level->campaign < campaigns.getCampaignCount());
    fuzz::check(level->level >= 1 && level->level <= campaigns.getLevelCount(level->campaign));
    std::vector<RBS::String> parts;
    split(value, ":", parts, true, false);
    fuzz::check(allDigits(parts.size() == 1 ? parts[0] : parts[1]));
    fuzz::check(parts.size() == 1 ? level->campaign == 0 : parts[0] == campaigns.getCampaignName(level->campaign));
    const RBS::String plain = RBS::format("%1%:%2%", campaigns.getCampaignName(level->campaign), level->level);
    const std::optional<sTestLevel> again = parseTestLevel(plain, campaigns);
    fuzz::check(again && again->campaign == level->campaign && again->level == level->level);
    return 0;
}
