#pragma once

#include "engine/base/Mutex.h"
#include "engine/sound/iSoundDecoder.h"

#include <array>
#include <cstdint>
#include <memory>

class SoundManager;

// Feeds one source from a decoder through two one-second buffers. The sound thread refills it;
// the main thread creates, releases and deletes it; both under the manager's source lock, and
// its own mutex orders them. All streamers decode into one shared block under one global mutex.
class SoundStreamer
{
public:
    // One second of 44100 Hz 16-bit stereo, and some.
    static constexpr uint32_t kBlockBytes = 176400 + 1024;

    // Owns the decoder, which has not been opened yet; the manager moves the stream on to its
    // next file when the decoder runs out.
    SoundStreamer(iSoundDecoder* decoder, SoundManager& manager);
    // Deletes both buffers (one still queued goes to the manager's deletion retries) and the decoder.
    virtual ~SoundStreamer();
    SoundStreamer(const SoundStreamer&) = delete;
    SoundStreamer& operator=(const SoundStreamer&) = delete;

    // Attaches the source and queues what the first fill of both buffers gathers.
    virtual void setSource(uint32_t source);
    // The sound thread's refill of the processed buffers; starts a source that ran dry again, but
    // leaves a paused one paused. True once the stream has no decoder left (it has ended).
    virtual bool update();
    // Replaces the decoder (deleting the old one); a new one is opened and its format taken. A
    // format change is logged "Incorrect sound stream change" and playback goes on with it.
    virtual void setDecoder(iSoundDecoder* decoder);
    // Stops the source, unqueues every buffer and deletes both buffers.
    virtual void release();

    uint32_t getBufferBytes() const { return m_bufferBytes; }
    bool hasDecoder() const { return m_decoder != nullptr; }

private:
    // Takes the format of a new decoder; a decoder without a usable format is dropped.
    void configure();
    // Fills the buffer from the decoder, moving on to the next file at each end, and queues it.
    // A next file that yields nothing ends the stream. Nothing is queued when nothing was read.
    void fillAndQueue(uint32_t buffer);
    void deleteBuffers();

    SoundManager& m_manager;
    cMutex m_mutex;
    uint32_t m_source = 0;
    std::array<uint32_t, 2> m_buffers{};
    std::unique_ptr<iSoundDecoder> m_decoder;
    sSoundFormat m_format{};
    uint32_t m_bufferBytes = 0;
    int m_alFormat = 0;
};
