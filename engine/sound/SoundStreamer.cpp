/*
 * Turns a decoder's output into a continuous queue of OpenAL buffers on one source. Attaching the
 * source fills both buffers; after that each update unqueues the played ones, refills them and
 * queues them again. When a decoder runs dry in the middle of a fill, the manager is asked to
 * switch files and the same buffer is filled further, so files join without a gap. A null decoder
 * marks the end of the stream in every method.
 */
#include "engine/sound/SoundStreamer.h"

#include "engine/base/iLogManager.h"
#include "engine/sound/AlFormat.h"
#include "engine/sound/SoundManager.h"

#include <AL/al.h>

#include <vector>

namespace {

// The decode block every streamer shares, made with the first streamer and kept until the end.
struct sSharedBlock
{
    cMutex mutex;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(SoundStreamer::kBlockBytes);
};

sSharedBlock& sharedBlock()
{
    static sSharedBlock block;
    return block;
}

} // namespace

SoundStreamer::SoundStreamer(iSoundDecoder* decoder, SoundManager& manager) : m_manager(manager), m_decoder(decoder)
{
    sharedBlock();
    alGenBuffers(2, m_buffers.data());
    configure();
}

SoundStreamer::~SoundStreamer()
{
    // Waits for a refill in progress before the buffers and the decoder go away.
    cScopedLock lock(m_mutex);
    deleteBuffers();
    m_decoder.reset();
}

void SoundStreamer::setSource(uint32_t source)
{
    cScopedLock lock(m_mutex);
    // Set before the fills, which queue on this source and name it to the manager.
    m_source = source;
    for (const uint32_t buffer : m_buffers)
        fillAndQueue(buffer);
}

bool SoundStreamer::update()
{
    cScopedLock lock(m_mutex);
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && m_decoder; --processed)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        // The handle stays 0 when the unqueue fails, and there is then nothing to refill.
        if (buffer)
            fillAndQueue(buffer);
    }
    // These starting values keep a failed query from restarting the source.
    ALint state = AL_PLAYING;
    ALint queued = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0 && m_decoder)
        alSourcePlay(m_source);
    return !m_decoder;
}

void SoundStreamer::setDecoder(iSoundDecoder* decoder)
{
    cScopedLock lock(m_mutex);
    m_decoder.reset(decoder);
    if (m_decoder)
        configure();
}

void SoundStreamer::release()
{
    cScopedLock lock(m_mutex);
    if (m_source)
    {
        alSourceStop(m_source);
        // Detaching needs a stopped source, and OpenAL refuses to delete a buffer that is still
        // queued, hence stop, detach, delete.
        alSourcei(m_source, AL_BUFFER, 0);
    }
    deleteBuffers();
}

void SoundStreamer::configure()
{
    const sSoundFormat format = m_decoder->open();
    const uint32_t frameBytes = format.getFrameBytes();
    // Computed in 64 bits so that a huge sample rate cannot wrap to a small size. 44100 Hz with
    // 4-byte frames gives 176400 and fits the block; 48000 Hz gives 192000 and the decoder is
    // dropped.
    const uint64_t second = uint64_t(format.sampleRate) * frameBytes;
    if (format.isEmpty() || second > kBlockBytes)
    {
        m_decoder.reset();
        return;
    }
    const uint32_t bufferBytes = uint32_t(second);
    const int alFormat = getAlFormat(format);
    // m_bufferBytes is 0 until a first format was accepted, so that one is not reported as a
    // change.
    if (m_bufferBytes && (bufferBytes != m_bufferBytes || format.sampleRate != m_format.sampleRate || alFormat != m_alFormat))
        writeLogLine("sound", eLogLevel::Error, "Incorrect sound stream change");
    m_format = format;
    m_bufferBytes = bufferBytes;
    m_alFormat = alFormat;
}

// Callers hold m_mutex; the block's mutex is taken second, and both stay held during the switch to
// the next file.
void SoundStreamer::fillAndQueue(uint32_t buffer)
{
    sSharedBlock& block = sharedBlock();
    cScopedLock lock(block.mutex);
    uint32_t gathered = 0;
    bool justSwitched = false;
    while (m_decoder && gathered < m_bufferBytes)
    {
        const uint32_t got = m_decoder->read(block.bytes.data() + gathered, m_bufferBytes - gathered);
        if (got)
        {
            gathered += got;
            justSwitched = false;
        }
        else if (justSwitched)
            // The next file gave nothing: an empty file named again would loop here for ever.
            m_decoder.reset();
        else
        {
            m_manager.switchStream(m_source);
            justSwitched = true;
        }
    }
    const uint32_t bytes = wholeFrameBytes(gathered, m_format.getFrameBytes());
    if (bytes == 0)
        return;
    // OpenAL copies the samples, so the shared block is free for another streamer once the lock is
    // released.
    alBufferData(buffer, m_alFormat, block.bytes.data(), ALsizei(bytes), ALsizei(m_format.sampleRate));
    alSourceQueueBuffers(m_source, 1, &buffer);
}

void SoundStreamer::deleteBuffers()
{
    for (uint32_t& buffer : m_buffers)
    {
        if (!buffer)
            continue;
        alDeleteBuffers(1, &buffer);
        // A deletion that failed leaves the name valid, so the manager gets it to try again.
        if (alIsBuffer(buffer))
            m_manager.queueBufferDeletion(buffer);
        // Zeroed so that the destructor skips what release already handled.
        buffer = 0;
    }
}
