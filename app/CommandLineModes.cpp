/*
 * Turns the text of command-line options into checked values. A number is read digit by digit, and
 * a test level is matched against the campaigns passed in. Both parsers return an empty optional
 * for text they refuse, so the caller decides to raise the start error.
 */
#include "app/CommandLineModes.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iCampaigns.h"

#include <cstdint>
#include <vector>

std::optional<unsigned> readUnsigned(const RBS::String& text)
{
    if (text.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (uint32_t i = 0; i < text.length(); ++i)
    {
        const auto unit = text[i];
        if (unit < '0' || unit > '9')
            return std::nullopt;
        value = value * 10 + uint64_t(unit - '0');
        // Checked after each digit, so the 64-bit value cannot wrap: 4294967295 passes, 4294967296
        // is refused at its last digit.
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return unsigned(value);
}

std::optional<sTestLevel> parseTestLevel(const RBS::String& value, const iCampaigns& campaigns)
{
    std::vector<RBS::String> parts;
    split(value, ":", parts, true, false);
    if (parts.empty())
        return std::nullopt;
    sTestLevel result;
    if (parts.size() >= 2)
    {
        // The count is one past the last index, so it marks a name that matched no campaign.
        result.campaign = campaigns.getCampaignCount();
        for (unsigned campaign = 0; campaign < campaigns.getCampaignCount(); ++campaign)
            if (campaigns.getCampaignName(campaign) == parts[0])
                result.campaign = campaign;
        if (result.campaign == campaigns.getCampaignCount())
            return std::nullopt;
    }
    const std::optional<unsigned> level = readUnsigned(parts.size() >= 2 ? parts[1] : parts[0]);
    // A bare level is checked against campaign 0, the struct's default.
    if (!level || *level < 1 || *level > campaigns.getLevelCount(result.campaign))
        return std::nullopt;
    result.level = *level;
    return result;
}

void throwBadOptionValue(const RBS::String& option, const RBS::String& value)
{
    throw Debug::Exception(
        RBS::format("The command-line option \"%1%\" cannot take the value \"%2%\".", option, value));
}
