#include "engine/platform/ContentPath.h"

#include "engine/base/Format.h"

RBS::String contentPrefix(unsigned campaign) { return campaign == 1 ? RBS::String("ce/") : RBS::String(); }

RBS::String contentPathByIndex(const RBS::String& pattern, unsigned campaign, unsigned number)
{
    return contentPrefix(campaign) + RBS::format(pattern, number);
}
