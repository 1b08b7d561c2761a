#include "engine/graphics/DecodeAhead.h"

#include "engine/base/Delegate.h"
#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/graphics/LogFromCallback.h"
#include "engine/os/Thread.h"

#include <algorithm>
#include <thread>

cDecodeAhead::cDecodeAhead(bool colorBits16, bool roundToPowerOfTwo)
    : m_colorBits16(colorBits16), m_roundToPowerOfTwo(roundToPowerOfTwo)
{}

cDecodeAhead::~cDecodeAhead() { stopWorkers(); }

void cDecodeAhead::start(const std::vector<RBS::String>& fileNames)
{
    stopWorkers();
    m_jobs.clear();
    m_queue.clear();
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        return;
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
        sJob& job = m_jobs[key];
        job.file = std::move(file);
        m_queue.push_back(&job);
    }
    m_next = 0;
    const unsigned processors = std::max(std::thread::hardware_concurrency(), 2u);
    const size_t workers = std::min<size_t>({kMaxWorkers, processors - 1, m_queue.size()});
    for (size_t i = 0; i < workers; ++i)
        m_workers.push_back(std::make_unique<cThread>(
            new MethodDelegate1<cDecodeAhead, void, void*>(this, &cDecodeAhead::work), nullptr));
}

bool cDecodeAhead::take(const RBS::String& fileName, eTextureLoadFormat format, cTexelBuffer& texels,
                        sTextureSize& imageSize, sTextureSize& textureSize)
{
    const auto found = m_jobs.find(normalizePath(fileName));
    if (found == m_jobs.end())
        return false;
    sJob& job = found->second;
    sDecoded result;
    {
        // Once done, its worker no longer touches the job.
        std::unique_lock<std::mutex> lock(m_lock);
        m_finished.wait(lock, [&job] { return job.done; });
        result = std::move(job.result);
    }
    m_jobs.erase(found);
    if (!result.decoded || format != TEXTURE_LOAD_FORMAT_AUTO)
        return false;
    texels = std::move(result.texels);
    imageSize = result.imageSize;
    textureSize = result.textureSize;
    return true;
}

void cDecodeAhead::work(void*)
{
    cImageDecoder decoder(m_colorBits16, m_roundToPowerOfTwo);
    for (size_t index = m_next++; index < m_queue.size(); index = m_next++)
    {
        sJob& job = *m_queue[index];
        sDecoded result = decode(decoder, *job.file);
        job.file.reset();
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            job.result = std::move(result);
            job.done = true;
        }
        m_finished.notify_all();
    }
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
    m_next = m_queue.size();
    for (const std::unique_ptr<cThread>& worker : m_workers)
        worker->join();
    m_workers.clear();
}
