/*
 * Builds content paths by filling a pattern with a number and putting the campaign's folder in
 * front, with both numbers given or taken from the user data.
 */
#include "engine/platform/ContentPath.h"

#include "engine/base/Format.h"
#include "engine/base/iUserData.h"

RBS::String contentPrefix(unsigned campaign) { return campaign == 1 ? RBS::String("ce/") : RBS::String(); }

RBS::String contentPathByIndex(const RBS::String& pattern, unsigned campaign, unsigned number)
{
    return contentPrefix(campaign) + RBS::format(pattern, number);
}

RBS::String campaignContentPath(const RBS::String& pattern)
{
    return contentPathByIndex(pattern, currentCampaign(), currentLevel());
}
