/*
 * Runs picture decodes on worker threads while one calling thread starts them and collects the
 * results. start groups the files by content and queues one job per content; workers claim jobs
 * through an atomic index and publish each result under m_lock. take and drop both go through
 * handOver, which waits for the job, and the count of takers decides when its texels are moved out
 * or freed.
 */
#include "engine/graphics/DecodeAhead.h"

#include "engine/base/Delegate.h"
#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/graphics/LogFromCallback.h"
#include "engine/os/Thread.h"

#include <algorithm>
#include <thread>
#include <unordered_map>

cDecodeAhead::cDecodeAhead(bool colorBits16, bool roundToPowerOfTwo)
    : m_colorBits16(colorBits16), m_roundToPowerOfTwo(roundToPowerOfTwo)
{}

cDecodeAhead::~cDecodeAhead() { stopWorkers(); }

void cDecodeAhead::start(const std::vector<RBS::String>& fileNames)
{
    // Workers hold pointers into m_jobs and m_queue, so they must have ended before either is
    // cleared.
    stopWorkers();
    m_jobs.clear();
    m_queue.clear();
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        return;
    // The decoding job of each content met so far.
    std::unordered_map<std::string, sJob*> byContent;
    for (const RBS::String& name : fileNames)
    {
        const RBS::String key = normalizePath(name);
        if (m_jobs.count(key) || !files->exists(name))
            continue;
        // A file that cannot be opened is left to its plain decode, which reports it in its place.
        std::unique_ptr<iFile> file;
        try
        {
            const Debug::UnloggedScope unlogged;
            file.reset(files->open(name, FILE_MODE_READ));
        }
        catch (const Debug::Exception&)
        {
            continue;
        }
        // Map entries stay at their address when others are added, so the queue and the source
        // links can keep plain pointers to them.
        sJob& job = m_jobs[key];
        job.key = key;
        // The map is keyed by the complete bytes, so only identical files share a job.
        sJob*& source = byContent[readAll(*file)];
        if (source)
        {
            job.source = source;
            ++source->takers;
            continue;
        }
        source = &job;
        job.file = std::move(file);
        m_queue.push_back(&job);
    }
    m_next = 0;
    // hardware_concurrency may return 0; raising it to 2 leaves one worker after the subtraction.
    // With 8 processors and 3 queued jobs the minimum of 4, 7 and 3 gives 3 workers.
    const unsigned processors = std::max(std::thread::hardware_concurrency(), 2u);
    const size_t workers = std::min<size_t>({kMaxWorkers, processors - 1, m_queue.size()});
    for (size_t i = 0; i < workers; ++i)
        m_workers.push_back(std::make_unique<cThread>(
            new MethodDelegate1<cDecodeAhead, void, void*>(this, &cDecodeAhead::work), nullptr));
}

bool cDecodeAhead::take(const RBS::String& fileName, eTextureLoadFormat format, cTexelBuffer& texels,
                        sTextureSize& imageSize, sTextureSize& textureSize)
{
    sJob* const source = handOver(fileName);
    if (!source)
        return false;
    // The last file of these bytes takes the texels, the others a copy.
    sDecoded result;
    // With three files of the same bytes takers starts at 3: the first two calls copy and the
    // third moves. A request in another format copies nothing but still counts as a taker.
    if (--source->takers == 0)
        result = std::move(source->result);
    else if (source->result.decoded && format == TEXTURE_LOAD_FORMAT_AUTO)
        result = source->result;
    if (!result.decoded || format != TEXTURE_LOAD_FORMAT_AUTO)
        return false;
    texels = std::move(result.texels);
    imageSize = result.imageSize;
    textureSize = result.textureSize;
    return true;
}

RBS::String cDecodeAhead::getContentName(const RBS::String& fileName) const
{
    const auto found = m_jobs.find(normalizePath(fileName));
    if (found == m_jobs.end() || found->second.taken)
        return {};
    return found->second.source ? found->second.source->key : found->first;
}

void cDecodeAhead::drop(const RBS::String& fileName)
{
    sJob* const source = handOver(fileName);
    if (source && --source->takers == 0)
        source->result = sDecoded();
}

cDecodeAhead::sJob* cDecodeAhead::handOver(const RBS::String& fileName)
{
    const auto found = m_jobs.find(normalizePath(fileName));
    if (found == m_jobs.end() || found->second.taken)
        return nullptr;
    sJob& job = found->second;
    job.taken = true;
    sJob& source = job.source ? *job.source : job;
    // Once done, its worker no longer touches the job.
    std::unique_lock<std::mutex> lock(m_lock);
    // Only done and the result are shared with the worker; taken and takers stay with the calling
    // thread and need no lock.
    m_finished.wait(lock, [&source] { return source.done; });
    return &source;
}

void cDecodeAhead::work(void*)
{
    cImageDecoder decoder(m_colorBits16, m_roundToPowerOfTwo);
    // Each increment yields a different index, so no two workers get the same job; an index past
    // the end finishes the worker.
    for (size_t index = m_next++; index < m_queue.size(); index = m_next++)
    {
        sJob& job = *m_queue[index];
        sDecoded result = decode(decoder, *job.file);
        job.file.reset();
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            // The result is stored before done is set, both under the lock, so a waiter that sees
            // done finds the result complete.
            job.result = std::move(result);
            job.done = true;
        }
        m_finished.notify_all();
    }
}

std::string cDecodeAhead::readAll(iFile& file)
{
    std::string bytes(file.getSize(), '\0');
    file.seek(0, 0);
    // Cut to the count that read returned, so a short read leaves no padding zeros in the content
    // key.
    bytes.resize(file.read(bytes.data(), uint32_t(bytes.size())));
    file.seek(0, 0);
    return bytes;
}

cDecodeAhead::sDecoded cDecodeAhead::decode(cImageDecoder& decoder, iFile& file)
{
    sDecoded result;
    const cQuietDecoding quiet;
    try
    {
        result.decoded =
            decoder.decode(&file, TEXTURE_LOAD_FORMAT_AUTO, result.imageSize, result.textureSize) && !quiet.hasSpoken();
    }
    catch (...)
    {
        result.decoded = false;
    }
    if (result.decoded)
        result.texels = decoder.takeTexels();
    decoder.releaseTexels();
    return result;
}

void cDecodeAhead::stopWorkers()
{
    // Moves the index past the last job, so each worker ends after its current one; later
    // increments only take it further.
    m_next = m_queue.size();
    for (const std::unique_ptr<cThread>& worker : m_workers)
        worker->join();
    m_workers.clear();
}
