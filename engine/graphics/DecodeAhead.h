#pragma once

#include "engine/base/String.h"
#include "engine/base/iFile.h"
#include "engine/graphics/TexelBuffer.h"
#include "engine/graphics/iImageHelper.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class cImageDecoder;
class cThread;

// Picture files decoded in their default format (AUTO) on worker threads, ahead of the textures
// made of them. The files are opened on the calling thread; each worker reads and decodes them
// with a decoder of its own, inside a cQuietDecoding. A decode that failed or had anything to log
// is dropped: its texture decodes the file again on the main thread, which so writes the same lines
// and throws the same errors as a plain decode, in their place. The texels do not depend on the
// thread or the order, so a texture is the same either way. Files of the same bytes under other names
// are decoded once: each of them is handed a copy of those texels, the last one the texels.
class cDecodeAhead
{
public:
    // The decoders' settings (cImageDecoder).
    cDecodeAhead(bool colorBits16, bool roundToPowerOfTwo);
    // Waits for the workers.
    ~cDecodeAhead();
    cDecodeAhead(const cDecodeAhead&) = delete;
    cDecodeAhead& operator=(const cDecodeAhead&) = delete;

    // Drops what the last call decoded and nobody took, then starts decoding the files among the
    // names that exist (a name is compared as normalizePath makes it).
    void start(const std::vector<RBS::String>& fileNames);
    // Waits for the file's decode and hands its texels over when they are in the format asked for
    // (AUTO); false, taking nothing, when the file is not among those started, its decode was
    // dropped or another format is asked for. A file is handed over once.
    bool take(const RBS::String& fileName, eTextureLoadFormat format, cTexelBuffer& texels, sTextureSize& imageSize,
              sTextureSize& textureSize);
    // The normalized name of the first file among those started that holds the same bytes as this
    // one (its own when it is that first one); empty when the file is not among them or was handed
    // over already.
    RBS::String getContentName(const RBS::String& fileName) const;
    // Hands the file over without its texels, as take does, for a caller that needs them no more.
    void drop(const RBS::String& fileName);

    // At most this many workers, one less than the processors, at least one.
    static constexpr unsigned kMaxWorkers = 4;

    // The decodes the last start queued: one for each content among the files.
    size_t getDecodeCount() const { return m_queue.size(); }

private:
    struct sDecoded
    {
        bool decoded = false;
        cTexelBuffer texels;
        sTextureSize imageSize;
        sTextureSize textureSize;
    };
    struct sJob
    {
        RBS::String key;
        std::unique_ptr<iFile> file;
        bool done = false;
        sDecoded result;
        // The job that decodes these bytes when an earlier file holds them, else null.
        sJob* source = nullptr;
        // Of a decoding job: the files of its bytes not yet handed over, itself included.
        unsigned takers = 1;
        bool taken = false;
    };

    // Marks the file handed over and waits for the decode of its bytes; that decoding job, or null
    // when the file is not among those started or was handed over already.
    sJob* handOver(const RBS::String& fileName);
    void work(void*);
    static sDecoded decode(cImageDecoder& decoder, iFile& file);
    // The file's bytes; the file is left at its start.
    static std::string readAll(iFile& file);
    // Lets the workers stop at their current file and waits for them.
    void stopWorkers();

    bool m_colorBits16;
    bool m_roundToPowerOfTwo;
    // By normalized name; written by the calling thread before the workers start and after they
    // end, the jobs' results under m_lock while they run.
    std::map<RBS::String, sJob> m_jobs;
    std::vector<sJob*> m_queue;
    std::atomic<size_t> m_next{0};
    std::mutex m_lock;
    std::condition_variable m_finished;
    std::vector<std::unique_ptr<cThread>> m_workers;
};
