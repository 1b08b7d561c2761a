/*
 * Collects what OpenAL says of its devices and its current context as name and value facts, and
 * joins them into report text. The device facts are read first and need no context. For the
 * context facts the report borrows a context, which lives until the text is done, and it leaves
 * these lines out when none can be had.
 */
#include "engine/sound/SoundDriver.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string_view>

namespace {

// An OpenAL string; empty where OpenAL gives none (no context).
RBS::String alText(ALenum name)
{
    const ALchar* text = alGetString(name);
    return text ? RBS::String::fromUtf8(text) : RBS::String();
}

// The names of a list of NUL-terminated names ended by an empty one, each followed by " ~~~ ".
RBS::String joinDeviceNames(const ALCchar* list)
{
    RBS::String joined;
    // Each step skips one name and its NUL; the empty name at the end, or a null list, stops it.
    // "A" and "BB" give "A ~~~ BB ~~~ ".
    for (const ALCchar* name = list; name && *name; name += std::string_view(name).size() + 1)
        joined += RBS::String::fromUtf8(name) + " ~~~ ";
    return joined;
}

void appendLines(std::string& text, const std::vector<sSoundDriverFact>& facts)
{
    for (const sSoundDriverFact& fact : facts)
        text += std::string(fact.name) + ": " + fact.value.toUtf8() + "\n";
}

// A context of its own on the default device while it lives, unless one is current already.
class cBorrowedContext
{
public:
    cBorrowedContext()
    {
        // Both members stay null here, so the destructor leaves a context made by others alone.
        if (alcGetCurrentContext())
            return;
        m_device = alcOpenDevice(nullptr);
        if (m_device)
            m_context = alcCreateContext(m_device, nullptr);
        if (m_context && alcMakeContextCurrent(m_context) != ALC_TRUE)
        {
            alcDestroyContext(m_context);
            m_context = nullptr;
        }
    }
    ~cBorrowedContext()
    {
        if (m_context)
        {
            // A context should not be current when it is destroyed, and the device closes only
            // after its contexts are gone.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(m_context);
        }
        if (m_device)
            alcCloseDevice(m_device);
    }
    cBorrowedContext(const cBorrowedContext&) = delete;
    cBorrowedContext& operator=(const cBorrowedContext&) = delete;

private:
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
};

} // namespace

std::vector<sSoundDriverFact> describeSoundDevices()
{
    const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    const ALCchar* defaultName =
        alcGetString(nullptr, all ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
    return {{"Sound devices list", joinDeviceNames(list)},
            {"Default sound device", defaultName ? RBS::String::fromUtf8(defaultName) : RBS::String()}};
}

std::vector<sSoundDriverFact> describeSoundContext()
{
    return {{"Sound Renderer", alText(AL_RENDERER)},
            {"Sound Vendor", alText(AL_VENDOR)},
            {"Sound Version", alText(AL_VERSION)},
            {"Supported OpenAL extensions", alText(AL_EXTENSIONS)}};
}

std::string describeSoundDriver()
{
    std::string text;
    appendLines(text, describeSoundDevices());
    // A named object lives to the end of the function; a temporary would be gone before the facts
    // are read.
    const cBorrowedContext context;
    if (alcGetCurrentContext())
        appendLines(text, describeSoundContext());
    return text;
}
