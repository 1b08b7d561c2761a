// Our MD5 beside OpenSSL's (EVP_Digest with EVP_md5) over messages of the sizes the engine
// digests: a short pack key, user-data bodies of a few kilobytes, and larger blocks.
//
// Measured (Release, g++ 12, OpenSSL 3.0, one core of a 2.6 GHz 8-core VM, medians of 5):
//   16 B: ours ~145 MB/s, OpenSSL ~44 MB/s (EVP_Digest sets up a context on every call)
//   1 KiB: ~600-660 vs ~550 MB/s; 16 KiB: ~700 vs ~640-690 MB/s; 1 MiB: ~700 vs ~590-690 MB/s
// so on long messages ours runs at about 1.0-1.05 times OpenSSL's assembly.
#include "engine/base/Md5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> makeMessage(size_t size)
{
    std::vector<uint8_t> message(size);
    uint32_t x = 0x12345678u;
    for (uint8_t& b : message)
    {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return message;
}

void Md5_Ours(benchmark::State& state)
{
    const std::vector<uint8_t> message = makeMessage(size_t(state.range(0)));
    uint8_t digest[kMd5DigestSize];
    for (auto _ : state)
    {
        md5Digest(message.data(), message.size(), digest);
        benchmark::DoNotOptimize(digest);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Md5_OpenSSL(benchmark::State& state)
{
    const std::vector<uint8_t> message = makeMessage(size_t(state.range(0)));
    const EVP_MD* md5 = EVP_md5();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;

    // Both must agree before their speeds are worth comparing.
    uint8_t ours[kMd5DigestSize];
    md5Digest(message.data(), message.size(), ours);
    if (EVP_Digest(message.data(), message.size(), digest, &length, md5, nullptr) != 1 || length != kMd5DigestSize
        || std::memcmp(digest, ours, kMd5DigestSize) != 0)
    {
        state.SkipWithError("OpenSSL and our MD5 disagree");
        return;
    }

    for (auto _ : state)
    {
        EVP_Digest(message.data(), message.size(), digest, &length, md5, nullptr);
        benchmark::DoNotOptimize(digest);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(Md5_Ours)->Arg(16)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
BENCHMARK(Md5_OpenSSL)->Arg(16)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);

BENCHMARK_MAIN();
