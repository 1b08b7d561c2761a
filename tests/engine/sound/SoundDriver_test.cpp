// What OpenAL tells of itself for a system report, on OpenAL's null output.

#include "engine/sound/SoundDriver.h"
#include "engine/sound/SoundManager.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(SoundDriver, DescribesTheDefaultDeviceAndLeavesTheCurrentContextAsItWas)
{
    // The first round has no current context and the second has the manager's, so the description
    // must work in both cases.
    for (const bool withManager : {false, true})
    {
        std::unique_ptr<SoundManager> manager;
        if (withManager)
            manager = std::make_unique<SoundManager>();
        ALCcontext* const current = alcGetCurrentContext();
        // Checks the premise of the round, as otherwise the comparison at its end would prove
        // little.
        ASSERT_EQ(current != nullptr, withManager);
        const std::string text = describeSoundDriver();
        EXPECT_EQ(text.rfind("Sound devices list: ", 0), 0u) << text;
        EXPECT_NE(text.find("\nDefault sound device: "), std::string::npos) << text;
        EXPECT_NE(text.find("\nSound Renderer: OpenAL Soft\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nSound Version: 1.1"), std::string::npos) << text;
        // A manager goes on playing through the current context, so the description has to put
        // back whatever it changes, including none at all.
        EXPECT_EQ(alcGetCurrentContext(), current) << "with the manager: " << withManager;
    }
}

} // namespace
