#pragma once

#include "engine/base/String.h"

// The folder prefix of a campaign's content: "" for campaign 0, "ce/" for campaign 1, and "" for
// any other index.
RBS::String contentPrefix(unsigned campaign);
// The campaign's prefix followed by the pattern filled with the one number: "levels/%02d/level.xml"
// with campaign 1 and number 5 gives "ce/levels/05/level.xml".
RBS::String contentPathByIndex(const RBS::String& pattern, unsigned campaign, unsigned number);
// contentPathByIndex with the current campaign and level of the user data (the first level of the
// first campaign while there is none): "levels/%02d/level.xml" gives "levels/03/level.xml" on level 3.
RBS::String campaignContentPath(const RBS::String& pattern);
