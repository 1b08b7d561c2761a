/*
 * Plays sounds and music through OpenAL, short ones from shared, fully decoded buffers and long
 * ones as streams. Creating a sound makes an OpenAL source and a record; playing it settles the
 * file name, looks up the file's facts, and attaches a buffer or starts a streamer. A thread
 * refills the streams and notes ended sources in m_finished, and update runs their finished steps
 * on its caller's thread. The source lock guards the records and the ended sources, so it comes
 * before the other locks. Shared buffers and file data are counted by use and go with their last
 * user.
 */
#include "engine/sound/SoundManager.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/os/Clock.h"
#include "engine/os/Thread.h"
#include "engine/sound/AlFormat.h"
#include "engine/sound/DataCursor.h"
#include "engine/sound/DataSourceFile.h"
#include "engine/sound/DataSourceMemory.h"
#include "engine/sound/Music.h"
#include "engine/sound/OggVorbisDecoder.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundDriver.h"
#include "engine/sound/SoundStreamer.h"
#include "engine/sound/WavPcmDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr uint32_t kMaxProbedSources = 256;
constexpr uint32_t kMaxChannels = 2;
constexpr uint32_t kMaxSampleRate = 44100;

void logSound(eLogLevel level, const RBS::String& text) { writeLogLine("sound", level, text); }

void logFacts(const std::vector<sSoundDriverFact>& facts)
{
    for (const sSoundDriverFact& fact : facts)
        logSound(eLogLevel::Notice, RBS::String(fact.name) + ": " + fact.value);
}

// Any number but 1, 2 or 3 turns distance attenuation off, whatever clamped says. The clamped
// models keep a source nearer than its reference distance from growing louder than it is there.
ALenum alDistanceModelOf(int model, bool clamped)
{
    switch (model)
    {
    case 1: return clamped ? AL_LINEAR_DISTANCE_CLAMPED : AL_LINEAR_DISTANCE;
    case 2: return clamped ? AL_INVERSE_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE;
    case 3: return clamped ? AL_EXPONENT_DISTANCE_CLAMPED : AL_EXPONENT_DISTANCE;
    default: return AL_NONE;
    }
}

ALint sourceState(uint32_t source)
{
    // A source OpenAL no longer knows counts as ended.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Refuses by exception, so getSoundInfo stores nothing for such a file. Stereo at 44100 Hz passes,
// 48000 Hz throws. An all-zero format passes too and is left for callers to test with isEmpty.
void checkFormat(const RBS::String& fileName, const sSoundFormat& format)
{
    if (format.channels > kMaxChannels)
        throw Debug::Exception(RBS::format("Error while opening the sound \"%1%\":\nThe number of channels is too high "
                                           "(%2%). Only mono and stereo sounds are supported.",
                                           fileName, format.channels));
    if (format.sampleRate > kMaxSampleRate)
        throw Debug::Exception(RBS::format("Error while opening the sound \"%1%\":\nThe sample rate is too high (%2% "
                                           "Hz). The maximum sample rate is 44100 Hz.",
                                           fileName, format.sampleRate));
}

// A data source of the file for one reader alone: held in memory when the file is small enough.
iDataSource* newPrivateSource(const RBS::String& fileName, const sSoundInfo& info)
{
    if (info.isInMemory())
        return new DataSourceMemory(fileName);
    return new DataSourceFile(fileName);
}

} // namespace

SoundManager::SoundManager()
{
    if (iLogManager* logs = iLogManager::getInstance())
        logs->getLog("sound", true);
    openDevice();
    // OpenAL Soft buffers its log file (openal.log in the program): what the opening said goes out now.
    std::fflush(nullptr);
    if (m_context)
        logRenderer();
    // Without a device the probe finds no source and says so.
    probeSources();
    m_thread = std::make_unique<cThread>(
        new MethodDelegate1<SoundManager, void, void*>(this, &SoundManager::threadLoop), nullptr);
}

SoundManager::~SoundManager()
{
    {
        // The flag changes under the wake mutex, so it cannot slip in between the thread's test of
        // it and its sleep. The notify would then be missed and the join could wait out the rest
        // of the 250 ms.
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread->join();
    m_thread.reset();
    // Needs the thread gone and the context still current, because it deletes OpenAL objects. Only
    // then are the context and the device taken down.
    deleteEverything();
    alcMakeContextCurrent(nullptr);
    if (m_context)
        alcDestroyContext(m_context);
    if (m_device)
        alcCloseDevice(m_device);
}

void SoundManager::openDevice()
{
    logFacts(describeSoundDevices());
    m_device = alcOpenDevice(nullptr);
    if (!m_device)
    {
        writeLogLine("game", eLogLevel::Warning, "   No sound device specified.");
        return;
    }
    m_context = alcCreateContext(m_device, nullptr);
    if (m_context && alcMakeContextCurrent(m_context) != ALC_TRUE)
    {
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    alGetError();
}

void SoundManager::logRenderer() { logFacts(describeSoundContext()); }

void SoundManager::probeSources()
{
    ALuint sources[kMaxProbedSources] = {};
    uint32_t count = 0;
    alGetError();
    // Sources are made one by one until OpenAL refuses; if the 33rd call fails, count is 32. They
    // are given back below, or later sounds could find none left.
    while (count < kMaxProbedSources)
    {
        alGenSources(1, &sources[count]);
        if (alGetError() != AL_NO_ERROR)
            break;
        ++count;
    }
    alDeleteSources(ALsizei(count), sources);
    // alDeleteSources deletes nothing when one name in the list is bad, so after an error each
    // name is tried alone.
    if (alGetError() != AL_NO_ERROR)
        for (ALuint& source : sources)
            alDeleteSources(1, &source);
    alGetError();
    logSound(eLogLevel::Notice, "Max Sound Sources: " + toString(count));
}

template <class T>
T* SoundManager::adopt(uint32_t source, std::map<uint32_t, T*>& registry)
{
    if (!source)
        return nullptr;
    T* made = new T(this, source);
    cScopedLock lock(m_sourceLock);
    registry[source] = made;
    return made;
}

Sound* SoundManager::createSound(NameSource* nameSource)
{
    return adopt(createSource(RBS::String(), nameSource), m_sounds);
}

Sound* SoundManager::loadSound(const RBS::String& fileName) { return adopt(createSource(fileName, nullptr), m_sounds); }

Music* SoundManager::createMusic(NameSource* nameSource)
{
    return adopt(createSource(RBS::String(), nameSource), m_musics);
}

void SoundManager::setListenerPosition(const Vector3& position)
{
    if (position == m_listenerPosition)
        return;
    m_listenerPosition = position;
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    onListenerChanged.fire();
}

void SoundManager::setListenerOrientation(const Vector3& at, const Vector3& up)
{
    if (at == m_listenerAt && up == m_listenerUp)
        return;
    m_listenerAt = at;
    m_listenerUp = up;
    const ALfloat values[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, values);
}

void SoundManager::setMasterVolume(float volume)
{
    m_masterVolume = volume;
    alListenerf(AL_GAIN, volume);
}

void SoundManager::setDistanceModel(int model, bool clamped)
{
    // The starting values, model 2 and clamped, match OpenAL's own default
    // AL_INVERSE_DISTANCE_CLAMPED, so a first call with them can return here with OpenAL already
    // set right.
    if (model == m_distanceModel && clamped == m_distanceClamped)
        return;
    m_distanceModel = model;
    m_distanceClamped = clamped;
    alDistanceModel(alDistanceModelOf(model, clamped));
    onListenerChanged.fire();
}

uint32_t SoundManager::createSource(const RBS::String& fileName, NameSource* nameSource)
{
    // Takes ownership before any return, so the name source is also deleted on the paths that give
    // 0.
    std::unique_ptr<NameSource> ownedNameSource(nameSource);
    if ((fileName.isEmpty() && !nameSource) || !m_context)
        return 0;
    cScopedLock lock(m_sourceLock);
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || !source)
        return 0;
    sSourceRecord& record = m_sources[source];
    record.fileName = fileName;
    record.nameSource = std::move(ownedNameSource);
    return source;
}

bool SoundManager::playSource(uint32_t source, bool reuseBuffer)
{
    cScopedLock lock(m_sourceLock);
    const auto found = m_sources.find(source);
    if (found == m_sources.end())
        return false;
    sSourceRecord& record = found->second;
    // A name once given stays in the record, so a replay plays the same file until switchStream
    // changes it.
    if (record.fileName.isEmpty() && record.nameSource)
        record.fileName = record.nameSource->invoke();
    if (record.fileName.isEmpty())
        return false;
    const sSoundInfo& info = getSoundInfo(record.fileName);
    if (info.format.isEmpty())
        return false;
    // Buffers a stream left queued when it ended are let go first.
    alSourcei(source, AL_BUFFER, 0);
    // The buffer is detached by now, which a last release needs: OpenAL refuses to delete a buffer
    // that a source still holds. The sound is then decoded anew unless another source keeps the
    // cached buffer alive.
    if (!reuseBuffer && record.buffer)
    {
        releaseBuffer(record.buffer);
        record.buffer = 0;
    }
    if (!info.isStreamed())
    {
        const uint32_t buffer = record.buffer ? record.buffer : acquireBuffer(record.fileName, info);
        if (buffer)
        {
            record.buffer = buffer;
            alSourcei(source, AL_BUFFER, ALint(buffer));
        }
    }
    // Sounds of 3 s or more come here without a buffer, and so do short ones when acquireBuffer
    // gives 0, for instance with the budget spent. Both are streamed.
    if (!record.buffer)
    {
        startStream(source, record);
        if (!record.streamer)
            return false;
    }
    // OpenAL does not attenuate stereo buffers by distance, so a two-channel Sound is switched to
    // software attenuation. Musics are not in m_sounds and are passed over.
    const auto sound = m_sounds.find(source);
    if (sound != m_sounds.end())
        sound->second->setSoftwareAttenuation(info.channels > 1);
    alGetError();
    alSourcePlay(source);
    return alGetError() == AL_NO_ERROR;
}

void SoundManager::startStream(uint32_t source, sSourceRecord& record)
{
    iSoundDecoder* decoder = nullptr;
    // A record counts for one use of the shared source however often it plays. The first stream
    // acquires it; later ones look it up without counting, or the single release in deleteSource
    // would leave the count above zero.
    if (record.holdsDataSource)
        decoder = createDecoder(record.fileName, new sDataCursor(findSharedSource(record.fileName), false));
    else if ((decoder = createSharedDecoder(record.fileName)))
        record.holdsDataSource = true;
    if (!decoder)
        return;
    record.streamer = std::make_unique<SoundStreamer>(decoder, *this);
    record.streamer->setSource(source);
}

iSoundDecoder* SoundManager::createSharedDecoder(const RBS::String& fileName)
{
    // Tested before acquireSource, so a file that cannot be decoded leaves no use behind that
    // someone would have to release.
    if (getSoundInfo(fileName).format.isEmpty())
        return nullptr;
    return createDecoder(fileName, new sDataCursor(acquireSource(fileName), false));
}

iDataSource* SoundManager::findSharedSource(const RBS::String& fileName)
{
    cScopedLock lock(m_dataSourceLock);
    return m_dataSources.at(fileName).source.get();
}

bool SoundManager::stopSource(uint32_t source)
{
    cScopedLock lock(m_sourceLock);
    const auto found = m_sources.find(source);
    if (found != m_sources.end())
    {
        sSourceRecord& record = found->second;
        if (record.streamer)
        {
            record.streamer->release();
            addFinished(source);
            record.streamer.reset();
        }
        else if (record.buffer)
        {
            // The record keeps its use of the buffer, so a replay with reuseBuffer needs no
            // decoding. Detaching the buffer keeps refillStreams, which looks only at sources with
            // one attached, from noting the same end again.
            alSourceStop(source);
            addFinished(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    alGetError();
    alSourceStop(source);
    return alGetError() == AL_NO_ERROR;
}

void SoundManager::deleteSource(uint32_t source)
{
    if (!source)
        return;
    cScopedLock lock(m_sourceLock);
    alSourceStop(source);
    alGetError();
    alSourcei(source, AL_BUFFER, 0);
    const auto found = m_sources.find(source);
    if (found != m_sources.end())
    {
        sSourceRecord& record = found->second;
        // The streamer goes before releaseSource, which may delete the file data its decoder reads
        // from.
        record.streamer.reset();
        if (record.buffer)
            releaseBuffer(record.buffer);
        // A sound loaded by name but never played warns here: it holds no data source.
        if (record.holdsDataSource || (!record.buffer && !record.fileName.isEmpty()))
            releaseSource(record.fileName);
        m_sources.erase(found);
    }
    std::erase(m_finished, source);
    std::erase(m_finishing, source);
    m_sounds.erase(source);
    m_musics.erase(source);
    ALuint name = source;
    alDeleteSources(1, &name);
}

void SoundManager::switchStream(uint32_t source)
{
    cScopedLock lock(m_sourceLock);
    const auto found = m_sources.find(source);
    if (found == m_sources.end() || !found->second.streamer)
        return;
    sSourceRecord& record = found->second;
    const RBS::String oldName = record.fileName;
    const RBS::String newName = record.nameSource ? record.nameSource->invoke() : RBS::String();
    // The new decoder is made before the old name is released. When the name source gives the same
    // file again, its count goes from 1 to 2 and back to 1, and the shared data is not loaded a
    // second time.
    iSoundDecoder* decoder = newName.isEmpty() ? nullptr : createSharedDecoder(newName);
    if (!decoder)
    {
        record.streamer->setDecoder(nullptr);
        return;
    }
    record.fileName = newName;
    record.streamer->setDecoder(decoder);
    releaseSource(oldName);
}

float SoundManager::getDuration(uint32_t source)
{
    RBS::String fileName;
    {
        // The name is copied out so that this lock is free while getSoundInfo may read the file,
        // and the sound thread can go on refilling streams.
        cScopedLock lock(m_sourceLock);
        const auto found = m_sources.find(source);
        if (found == m_sources.end() || found->second.fileName.isEmpty())
            return 0.0f;
        fileName = found->second.fileName;
    }
    return getSoundInfo(fileName).duration;
}

void SoundManager::queueBufferDeletion(uint32_t buffer)
{
    cScopedLock lock(m_deletionLock);
    m_buffersToDelete.push_back(buffer);
}

const sSoundInfo& SoundManager::getSoundInfo(const RBS::String& fileName)
{
    // The lock is held through the read, so two threads asking for one name read it once. The
    // returned reference stays valid: std::map does not move its entries, and none is removed from
    // m_soundInfo.
    cScopedLock lock(m_infoLock);
    const auto found = m_soundInfo.find(fileName);
    if (found != m_soundInfo.end())
        return found->second;
    return m_soundInfo.emplace(fileName, readSoundInfo(fileName)).first->second;
}

sSoundInfo SoundManager::readSoundInfo(const RBS::String& fileName)
{
    sSoundInfo info;
    {
        const std::unique_ptr<iFile> file(iFileManager::getInstance()->open(fileName, FILE_MODE_READ));
        info.fileSize = file->getSize();
    }
    // A file of exactly 524288 bytes may still be held in memory, one of 524289 may not. Further
    // down, a duration of exactly 3 s is already streamed, 2.9 s is not.
    if (info.fileSize <= kInMemoryLimit)
        info.flags |= sSoundInfo::kInMemory;
    iDataSource* data = newPrivateSource(fileName, info);
    const std::unique_ptr<iSoundDecoder> decoder(createDecoder(fileName, new sDataCursor(data, true)));
    if (!decoder)
        return info;
    const sSoundFormat format = decoder->open();
    checkFormat(fileName, format);
    if (format.duration >= kStreamedDuration)
        info.flags |= sSoundInfo::kStreamed;
    info.duration = format.duration;
    info.pcmBytes = format.pcmBytes;
    info.channels = format.channels;
    info.format = format;
    return info;
}

iDataSource* SoundManager::acquireSource(const RBS::String& fileName)
{
    cScopedLock lock(m_dataSourceLock);
    const auto found = m_dataSources.find(fileName);
    if (found != m_dataSources.end())
    {
        ++found->second.uses;
        return found->second.source.get();
    }
    const sSoundInfo& info = getSoundInfo(fileName);
    std::unique_ptr<iDataSource> source;
    // The sum is made in 64 bits so it cannot wrap. With 3670016 bytes in use, a file of 524288
    // just reaches the budget of 4194304 and is held in memory; with one byte more in use it gets
    // a DataSourceFile.
    if (info.isInMemory() && uint64_t(m_memoryInUse) + info.fileSize <= kMemoryBudget)
    {
        source = std::make_unique<DataSourceMemory>(fileName);
        m_memoryInUse += source->getSize();
    }
    else
        source = std::make_unique<DataSourceFile>(fileName);
    sSharedSource& shared = m_dataSources[fileName];
    shared.source = std::move(source);
    shared.uses = 1;
    return shared.source.get();
}

void SoundManager::releaseSource(const RBS::String& fileName)
{
    cScopedLock lock(m_dataSourceLock);
    const auto found = m_dataSources.find(fileName);
    if (found == m_dataSources.end())
    {
        logSound(eLogLevel::Warning, "SoundManager::releaseSource() : remove unused sound source");
        return;
    }
    if (--found->second.uses > 0)
        return;
    if (found->second.source->isInMemory())
        m_memoryInUse -= found->second.source->getSize();
    m_dataSources.erase(found);
}

iSoundDecoder* SoundManager::createDecoder(const RBS::String& fileName, sDataCursor* cursor)
{
    const RBS::String extension = getPathExtension(fileName);
    if (extension == "ogg")
        return new OggVorbisDecoder(cursor, fileName);
    if (extension == "wav")
        return new WavPcmDecoder(cursor);
    delete cursor;
    logSound(eLogLevel::Error, "Can't create sound decoder.");
    return nullptr;
}

uint32_t SoundManager::acquireBuffer(const RBS::String& fileName, const sSoundInfo& info)
{
    cScopedLock lock(m_bufferLock);
    const auto found = m_bufferByName.find(fileName);
    if (found != m_bufferByName.end())
    {
        ++m_bufferUses[found->second];
        return found->second;
    }
    // Giving 0 makes playSource stream the sound instead. One second of 16-bit stereo at 44100 Hz
    // takes 176400 bytes, so 23 such sounds fit in the 4194304.
    if (uint64_t(m_bufferBytesLoaded) + info.pcmBytes > kMemoryBudget)
        return 0;
    m_bufferBytesLoaded += info.pcmBytes;
    iDataSource* data = newPrivateSource(fileName, info);
    const std::unique_ptr<iSoundDecoder> decoder(createDecoder(fileName, new sDataCursor(data, true)));
    if (!decoder)
        return 0;
    const sSoundFormat format = decoder->open();
    std::vector<uint8_t> pcm(info.pcmBytes);
    // A file that holds less than its header claims gives only what it holds.
    const uint32_t decoded = wholeFrameBytes(decoder->read(pcm.data(), info.pcmBytes), format.getFrameBytes());
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!buffer)
        return 0;
    // The count is cut to whole frames: with 4-byte frames, 1003 bytes read become 1000. OpenAL
    // copies the samples, so pcm may go at the return.
    alBufferData(buffer, getAlFormat(format), pcm.data(), ALsizei(decoded), ALsizei(format.sampleRate));
    m_bufferByName[fileName] = buffer;
    m_bufferUses[buffer] = 1;
    return buffer;
}

void SoundManager::releaseBuffer(uint32_t buffer)
{
    cScopedLock lock(m_bufferLock);
    const auto uses = m_bufferUses.find(buffer);
    if (uses == m_bufferUses.end() || --uses->second > 0)
        return;
    m_bufferUses.erase(uses);
    // The name entry must go with the last use, or acquireBuffer would hand out a deleted buffer.
    // The map is keyed by name, so the buffer is searched for by value.
    std::erase_if(m_bufferByName, [buffer](const auto& entry) { return entry.second == buffer; });
    ALuint name = buffer;
    alDeleteBuffers(1, &name);
}

void SoundManager::addFinished(uint32_t source)
{
    // A source may be noted more than once before update runs, say by two stops; listed once, it
    // gets one finished step.
    if (std::find(m_finished.begin(), m_finished.end(), source) == m_finished.end())
        m_finished.push_back(source);
}

void SoundManager::update()
{
    cScopedLock lock(m_sourceLock);
    rethrowThreadError();
    for (auto it = m_finished.begin(); it != m_finished.end();)
    {
        const ALint state = sourceState(*it);
        // A source that was started again after its end was noted stays listed until a later
        // update finds it stopped.
        if (state == AL_STOPPED || state == AL_INITIAL)
        {
            m_finishing.push_back(*it);
            it = m_finished.erase(it);
        }
        else
            ++it;
    }
    while (!m_finishing.empty())
    {
        const uint32_t source = m_finishing.front();
        // Removed before its step runs, because the step may delete sources and so change the
        // list. If a step throws, the rest stay in m_finishing for the next update.
        m_finishing.pop_front();
        if (const auto sound = m_sounds.find(source); sound != m_sounds.end())
            sound->second->onFinished();
        else if (const auto music = m_musics.find(source); music != m_musics.end())
            music->second->onFinished();
    }
}

void SoundManager::rethrowThreadError()
{
    if (!m_threadError)
        return;
    const std::exception_ptr error = m_threadError;
    // Cleared first, so one failure is thrown once and the thread can store the next.
    m_threadError = nullptr;
    std::rethrow_exception(error);
}

uint32_t SoundManager::getMemoryInUse()
{
    cScopedLock lock(m_dataSourceLock);
    return m_memoryInUse;
}

uint32_t SoundManager::getBufferBytesLoaded()
{
    cScopedLock lock(m_bufferLock);
    return m_bufferBytesLoaded;
}

void SoundManager::threadLoop(void*)
{
    while (!m_stop)
    {
        const uint32_t start = os::getTickCount();
        runThreadPass();
        // Unsigned subtraction gives the right span even when the tick count wraps between the
        // calls. A pass of 40 ms leaves a sleep of 210 ms.
        const uint32_t elapsed = os::getTickCount() - start;
        if (elapsed >= kThreadPeriodMs)
            continue;
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(kThreadPeriodMs - elapsed), [this] { return m_stop.load(); });
    }
}

void SoundManager::runThreadPass()
{
    cScopedLock lock(m_sourceLock);
    deleteQueuedBuffers();
    refillStreams();
}

void SoundManager::deleteQueuedBuffers()
{
    cScopedLock lock(m_deletionLock);
    std::erase_if(m_buffersToDelete, [](uint32_t buffer) {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
        // OpenAL refuses to delete a buffer still attached to or queued on a source; alIsBuffer
        // then stays true and the buffer is kept for a later pass.
        return !alIsBuffer(name);
    });
}

void SoundManager::refillStreams()
{
    for (auto& [source, record] : m_sources)
    {
        if (record.streamer)
        {
            // The catch stands inside the loop, so one failing stream does not keep the others
            // from being refilled. endStream erases no record, so the walk over m_sources stays
            // valid.
            try
            {
                if (record.streamer->update())
                    endStream(source, record);
            }
            catch (...)
            {
                if (!m_threadError)
                    m_threadError = std::current_exception();
                endStream(source, record);
            }
        }
        else if (record.buffer)
        {
            ALint attached = 0;
            alGetSourcei(source, AL_BUFFER, &attached);
            // An attached buffer on a stopped source is an end not yet noted. Detaching it marks
            // the end, or the next pass would add the source again after update has handled it.
            if (attached && sourceState(source) == AL_STOPPED)
            {
                addFinished(source);
                alSourcei(source, AL_BUFFER, 0);
            }
        }
    }
}

void SoundManager::endStream(uint32_t source, sSourceRecord& record)
{
    addFinished(source);
    // The file name and holdsDataSource stay in the record, so the next play opens a new stream
    // over the same shared data.
    record.streamer.reset();
}

void SoundManager::deleteEverything()
{
    cScopedLock lock(m_sourceLock);
    for (auto& [source, sound] : m_sounds)
        sound->detachFromManager();
    for (auto& [source, music] : m_musics)
        music->detachFromManager();
    m_sounds.clear();
    m_musics.clear();
    for (auto& [source, record] : m_sources)
    {
        ALuint name = source;
        alSourceStop(name);
        alSourcei(name, AL_BUFFER, 0);
        record.streamer.reset();
        alDeleteSources(1, &name);
    }
    m_sources.clear();
    // Buffers can go only after the sources that held them, the queued ones included. The shared
    // file data goes after the streamers, whose decoders read from it.
    for (const auto& [buffer, uses] : m_bufferUses)
    {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }
    m_bufferUses.clear();
    m_bufferByName.clear();
    deleteQueuedBuffers();
    m_dataSources.clear();
    m_finished.clear();
    m_finishing.clear();
}
