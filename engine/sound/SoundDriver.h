#pragma once

#include "engine/base/String.h"

#include <string>
#include <vector>

// One thing OpenAL tells of itself: a name ("Sound Renderer") and its value.
struct sSoundDriverFact
{
    const char* name;
    RBS::String value;
};

// The devices, which need no device open: "Sound devices list" (each name followed by " ~~~ ") and
// "Default sound device".
std::vector<sSoundDriverFact> describeSoundDevices();
// The current context's "Sound Renderer", "Sound Vendor", "Sound Version" and "Supported OpenAL
// extensions"; empty values without a context.
std::vector<sSoundDriverFact> describeSoundContext();
// Both, as "name: value" lines in UTF-8, for a system report. Without a current context one is made
// on the default device for the purpose and closed again; without a device the context's lines are
// left out.
std::string describeSoundDriver();
