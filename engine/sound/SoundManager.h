#pragma once

#include "engine/base/DelegateList.h"
#include "engine/base/Mutex.h"
#include "engine/sound/SoundFormat.h"
#include "engine/sound/iSoundManager.h"

#include <AL/alc.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class cThread;
class iDataSource;
class iSoundDecoder;
class SoundStreamer;
struct sDataCursor;

// The one owner of OpenAL: device and context, sources, cached buffers, shared file data, and the
// sound thread that refills streams every 250 ms and notices ended sources, whose finished steps
// then run on the main thread in update. Messages go to the log "sound".
//
// Locks, always taken in this order (all re-entrant): source lock, a streamer's own mutex and the
// shared decode block's, then the data-source or the buffer lock, then the information lock. The
// deletion lock is taken alone or under the source lock.
//
// Hazards handled:
// - No output device: a warning, then silence: no source is made, so loadSound and the others give
//   null, and nothing reads an OpenAL string or state that a missing context leaves unset.
// - An exception on the sound thread (a stream moving on to a missing file) ends that stream and
//   is thrown again by the next update on the main thread.
// - A finished step may delete its own sound, or stop or delete others: the ended sources are
//   taken out before the steps run, and deleting a source takes it out of that walk too.
// - Sounds and musics still alive when the manager goes are detached from it: deleting them later
//   touches nothing.
class SoundManager : public iSoundManager
{
public:
    // File size up to which a file may be held in memory.
    static constexpr uint32_t kInMemoryLimit = 524288;
    // Budget of files held in memory, and of PCM ever loaded into cached buffers.
    static constexpr uint32_t kMemoryBudget = 4194304;
    static constexpr float kStreamedDuration = 3.0f;
    static constexpr uint32_t kThreadPeriodMs = 250;

    // Opens the default device and a context, logs what it found, starts the sound thread.
    SoundManager();
    // Ends the thread, deletes every source, buffer and data source still registered, closes the device.
    ~SoundManager() override;

    Sound* createSound(NameSource* nameSource) override;
    Sound* loadSound(const RBS::String& fileName) override;
    Music* createMusic(NameSource* nameSource) override;
    void setListenerPosition(const Vector3& position) override;
    Vector3 getListenerPosition() const override { return m_listenerPosition; }
    void setListenerOrientation(const Vector3& at, const Vector3& up) override;
    Vector3 getListenerAt() const override { return m_listenerAt; }
    Vector3 getListenerUp() const override { return m_listenerUp; }
    void setMasterVolume(float volume) override;
    float getMasterVolume() const override { return m_masterVolume; }
    void setDistanceModel(int model, bool clamped) override;
    int getDistanceModel() const override { return m_distanceModel; }
    bool isDistanceClamped() const override { return m_distanceClamped; }

    // Fired when the listener position or the distance model changes.
    DelegateList<iDelegate0<void>> onListenerChanged;

    // A new source with a record; 0 when the name is empty without a name source (which is then
    // deleted), or when OpenAL made no source. The record owns the name source.
    uint32_t createSource(const RBS::String& fileName, NameSource* nameSource);
    // Starts the source from a cached buffer or a new stream. False for a null source, a file
    // without a usable format or decoder, or an OpenAL error. The file's exceptions pass on.
    bool playSource(uint32_t source, bool reuseBuffer);
    bool stopSource(uint32_t source);
    void deleteSource(uint32_t source);
    // Moves the source's stream on to the next file of its name source; without one, or with an
    // empty name, a file that has no usable format or decoder, the stream ends after what is queued.
    void switchStream(uint32_t source);
    // 0 when the source has no file name yet.
    float getDuration(uint32_t source);
    void queueBufferDeletion(uint32_t buffer);
    // Read once per name; throws for more than two channels or more than 44100 Hz. A file without
    // a usable format or decoder gets an empty format.
    const sSoundInfo& getSoundInfo(const RBS::String& fileName);
    // The shared data source of the name, counted by use.
    iDataSource* acquireSource(const RBS::String& fileName);
    void releaseSource(const RBS::String& fileName);
    // By extension, exactly "ogg" or "wav"; any other logs "Can't create sound decoder." and gives
    // null (the cursor is then deleted). The decoder owns the cursor.
    iSoundDecoder* createDecoder(const RBS::String& fileName, sDataCursor* cursor);
    // Main thread, once per frame: the finished steps of the ended sources.
    void update();

    // Bytes of files held in memory by shared data sources.
    uint32_t getMemoryInUse();
    // PCM bytes ever loaded into cached buffers.
    uint32_t getBufferBytesLoaded();
    bool hasDevice() const { return m_context != nullptr; }
    // One pass of the sound thread's work (buffer deletions, refills, ended sources), at once on
    // the calling thread: tests use it to step the thread's logic.
    void runThreadPass();

private:
    struct sSourceRecord
    {
        std::unique_ptr<SoundStreamer> streamer;
        uint32_t buffer = 0;
        std::unique_ptr<NameSource> nameSource;
        RBS::String fileName;
        // The record holds one use of the shared data source of its file name.
        bool holdsDataSource = false;
    };
    struct sSharedSource
    {
        std::unique_ptr<iDataSource> source;
        uint32_t uses = 0;
    };

    // A new sound or music on the source, entered in the registry; null for source 0.
    template <class T>
    T* adopt(uint32_t source, std::map<uint32_t, T*>& registry);
    void openDevice();
    void logRenderer();
    void probeSources();
    sSoundInfo readSoundInfo(const RBS::String& fileName);
    // A cached buffer of the whole sound, or 0 when the buffer budget is spent.
    uint32_t acquireBuffer(const RBS::String& fileName, const sSoundInfo& info);
    void releaseBuffer(uint32_t buffer);
    // A decoder of the name over its shared data source, which the caller then holds one use of;
    // null (nothing held) when the file has no usable format or decoder.
    iSoundDecoder* createSharedDecoder(const RBS::String& fileName);
    // The shared data source of a name some record holds.
    iDataSource* findSharedSource(const RBS::String& fileName);
    void startStream(uint32_t source, sSourceRecord& record);
    void addFinished(uint32_t source);
    void threadLoop(void*);
    void deleteQueuedBuffers();
    void refillStreams();
    void endStream(uint32_t source, sSourceRecord& record);
    void rethrowThreadError();
    void deleteEverything();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    uint32_t m_memoryInUse = 0;
    uint32_t m_bufferBytesLoaded = 0;
    Vector3 m_listenerPosition{};
    Vector3 m_listenerAt{0.0f, 0.0f, -1.0f};
    Vector3 m_listenerUp{0.0f, 1.0f, 0.0f};
    float m_masterVolume = 1.0f;
    int m_distanceModel = 2;
    bool m_distanceClamped = true;

    std::map<uint32_t, Sound*> m_sounds;
    std::map<uint32_t, Music*> m_musics;
    std::map<RBS::String, sSoundInfo> m_soundInfo;
    std::map<RBS::String, uint32_t> m_bufferByName;
    std::map<uint32_t, uint32_t> m_bufferUses;
    std::map<uint32_t, sSourceRecord> m_sources;
    std::map<RBS::String, sSharedSource> m_dataSources;
    std::vector<uint32_t> m_finished;
    // Ended sources whose finished steps the update in progress has still to run.
    std::deque<uint32_t> m_finishing;
    std::vector<uint32_t> m_buffersToDelete;
    // The first exception of the sound thread, for the main thread.
    std::exception_ptr m_threadError;

    cMutex m_infoLock;
    cMutex m_bufferLock;
    cMutex m_sourceLock;
    cMutex m_dataSourceLock;
    cMutex m_deletionLock;

    std::unique_ptr<cThread> m_thread;
    std::atomic<bool> m_stop{false};
    // Wakes the thread's sleep early when the manager goes.
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
};
