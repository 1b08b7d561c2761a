#pragma once

#include "engine/base/Md5.h"
#include "game/effects/ParticleSystem.h"

#include <cstdint>

namespace Game {

// A fingerprint of a particle system's live records: the first eight bytes of the MD5 digest of
// each live particle's head (position, scale, rotation, colour), oldest first. Equal systems give
// equal values; determinism tests and the level check print it.
template <class P>
uint64_t particleChecksum(const ParticleSystem<P>& system)
{
    sMd5Context context;
    md5Init(context);
    for (const P* particle = system.getOldest(); particle; particle = particle->links.next)
    {
        const float head[] = {particle->position.x, particle->position.y, particle->scale,    particle->rotation,
                              particle->colour.r,   particle->colour.g,   particle->colour.b, particle->colour.a};
        md5Update(context, head, sizeof head);
    }
    uint8_t digest[kMd5DigestSize];
    md5Final(digest, context);
    uint64_t checksum = 0;
    for (int i = 0; i < 8; ++i)
        checksum = checksum << 8 | digest[i];
    return checksum;
}

} // namespace Game
