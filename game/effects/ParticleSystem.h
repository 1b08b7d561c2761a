#pragma once

#include "engine/base/Color.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Matrix3.h"
#include "engine/base/Sprite.h"
#include "engine/base/Vector2.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iTexture.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/IniKey.h"
#include "game/world/Vocabulary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Game {

// What every particle record begins with: the part of a particle that is drawn.
struct sParticleHead
{
    // The quad's centre in the particle system's own coordinates.
    Vector2 position;
    // 1 draws the texture at its pixel size.
    float scale = 1.0f;
    // Radians; 0 skips the rotation.
    float rotation = 0.0f;
    // Multiplied by the system's final colour.
    Color colour;
};

// What every particle record ends with: its sprite, the world matrix the sprite points to, and the
// links of the live or the free list. Only the particle system touches it.
template <class P>
struct sParticleLinks
{
    sSprite sprite;
    Matrix3 world;
    P* previous = nullptr;
    P* next = nullptr;
};

// The base of every particle effect: a control that owns a fixed pool of records of type P (an
// sParticleHead, the effect's own fields, then an sParticleLinks<P> named `links`), keeps them in a
// live list (oldest first) and a free list, emits by fractional counts and draws each live record
// as one quad of the control's texture, all in one batch.
//
// The pool is built by load (rebuildPool) and never resized while particles live; emitting,
// expiring and reusing a record are constant-time list moves, so a running system allocates
// nothing. Records are reused first in, first out. A frame runs update (the children, then one
// step: every live particle advanced, expired ones freed, then the emitter), then updateTransform
// (prepareDraw) and draw: a particle is drawn in the frame it is born, never in the frame it expires.
//
// An effect implements the four hooks; an effect that ends itself calls deleteWhenEmpty once its
// own stopped or done flag is set.
template <class P>
class ParticleSystem : public UI::cControl
{
public:
    static constexpr uint32_t kMinParticles = 1;
    static constexpr uint32_t kMaxParticles = 256;

    // No record until load: nothing can be emitted.
    explicit ParticleSystem(UI::cControl* parent) : UI::cControl(parent) {}

    void init() override { onInit(); }
    // The control keys ("picture" is the texture of every particle), then "max_particles"
    // (clamped to 1..256), "blend_mode" and "use_filtering" from their defaults, then the pool. A
    // second load rebuilds the pool, dropping the live particles.
    void load(const iIni& ini, const RBS::String& section) override
    {
        UI::cControl::load(ini, section);
        m_maxParticles = 0;
        m_blendMode = BLEND_MODE_NORMAL;
        m_useFiltering = true;
        UI::readKey(ini, section, "max_particles", m_maxParticles);
        m_maxParticles = std::clamp(m_maxParticles, kMinParticles, kMaxParticles);
        readBlendMode(ini, section);
        UI::readKey(ini, section, "use_filtering", m_useFiltering);
        rebuildPool();
    }
    // The children, then one step of the game time.
    void update() override
    {
        UI::cControl::update();
        warmUp(getGameDelta(), 1);
    }
    void updateTransform() override
    {
        UI::cControl::updateTransform();
        prepareDraw();
    }
    void draw() override { drawParticles(); }

    // Every record free, in pool order, each sprite set up for the control's texture.
    void rebuildPool()
    {
        m_pool.assign(m_maxParticles, P{});
        const unsigned flags = blendFlags();
        iTexture* texture = getTexture();
        const Rect rect = texture ? Rect(Vector2(), texture->getRegion().pixelSize()) : Rect();
        for (size_t i = 0; i < m_pool.size(); ++i)
        {
            sParticleLinks<P>& links = m_pool[i].links;
            links.sprite.world = &links.world;
            links.sprite.flags = flags;
            links.sprite.addressU = UI::TEXTURE_ADDRESS_CLAMP;
            links.sprite.addressV = UI::TEXTURE_ADDRESS_CLAMP;
            links.sprite.texture = texture;
            links.sprite.rect = rect;
            links.previous = i > 0 ? &m_pool[i - 1] : nullptr;
            links.next = i + 1 < m_pool.size() ? &m_pool[i + 1] : nullptr;
        }
        m_liveHead = m_liveTail = nullptr;
        m_liveCount = 0;
        m_freeHead = m_pool.empty() ? nullptr : &m_pool.front();
        m_freeTail = m_pool.empty() ? nullptr : &m_pool.back();
    }

    // Emits the whole part of count plus the carried fraction, as far as free records last; the
    // rest of that whole part is dropped, only the fraction is carried. A count that is not a
    // finite number above 0 adds nothing.
    void emit(float count)
    {
        if (!(count > 0.0f) || !std::isfinite(count))
            return;
        m_accumulator += count;
        const float whole = std::trunc(m_accumulator);
        m_accumulator -= whole;
        const uint32_t free = uint32_t(m_pool.size()) - m_liveCount;
        const uint32_t emitted = whole < float(free) ? uint32_t(whole) : free;
        for (uint32_t i = 0; i < emitted; ++i)
            initParticle(takeFree());
    }

    // count steps of dt, each the particles, then the emitter; stops once the effect has
    // scheduled its own deletion.
    void warmUp(float dt, unsigned count)
    {
        for (unsigned i = 0; i < count && !isClosed(); ++i)
        {
            updateParticles(dt);
            updateEmitter(dt);
        }
    }

    // Advances every live particle, oldest first, and frees the expired ones.
    void updateParticles(float dt)
    {
        for (P* particle = m_liveHead; particle;)
        {
            P* next = particle->links.next;
            if (updateParticle(*particle, dt))
                release(*particle);
            particle = next;
        }
    }

    // Each live particle's world matrix (its scale, rotation and position, then the control's
    // world transform) and sprite colour (its colour times the control's final colour). A particle
    // whose world matrix overflows is freed instead of drawn.
    void prepareDraw()
    {
        const Matrix3& world = getWorldMatrix();
        const Color tint = getFinalColor();
        for (P* particle = m_liveHead; particle;)
        {
            P* next = particle->links.next;
            if (placeInWorld(*particle, world))
                tintSprite(*particle, tint);
            else
                release(*particle);
            particle = next;
        }
    }

    // Every live particle's sprite, oldest first, so newer ones cover older ones.
    void drawParticles()
    {
        iGraphics* graphics = iGraphics::getInstance();
        if (!graphics)
            return;
        for (const P* particle = m_liveHead; particle; particle = particle->links.next)
            graphics->drawSprite(particle->links.sprite);
    }

    uint32_t getMaxParticles() const { return m_maxParticles; }
    uint32_t getLiveCount() const { return m_liveCount; }
    float getAccumulator() const { return m_accumulator; }
    eBlendMode getBlendMode() const { return m_blendMode; }
    bool isUsingFiltering() const { return m_useFiltering; }
    // The oldest live particle; the others follow through links.next.
    const P* getOldest() const { return m_liveHead; }
    // Every record, live or free, in pool order.
    const std::vector<P>& getPool() const { return m_pool; }

protected:
    // Called by init; every effect's is empty.
    virtual void onInit() = 0;
    // The emitter, once per step after the particles were advanced.
    virtual void updateEmitter(float dt) = 0;
    // Fills a record just taken from the free list.
    virtual void initParticle(P& particle) = 0;
    // Advances one live particle; true when it has expired.
    virtual bool updateParticle(P& /*particle*/, float /*dt*/) { return false; }

    // The end of an effect whose stopped or done flag is set: deferred deletion once no particle
    // lives.
    void deleteWhenEmpty()
    {
        if (m_liveCount == 0)
            UI::deleteControl(this);
    }
    // The emitter of an effect that bursts once: the amount in its first step (unless done is set
    // already), then deleteWhenEmpty.
    void burstThenEnd(float amount, bool& done)
    {
        if (done)
            deleteWhenEmpty();
        else
            emit(amount);
        done = true;
    }

private:
    void readBlendMode(const iIni& ini, const RBS::String& section)
    {
        const RBS::String& text = ini.getValue(section, "blend_mode");
        if (text.isEmpty())
            return;
        const EnumRegistry<eBlendMode>& names = EnumRegistry<eBlendMode>::get();
        const RBS::String name = text.trim();
        const eBlendMode mode = names.find(name, m_blendMode);
        if (names.toName(mode) == name)
            m_blendMode = mode;
        else
            writeLogLine("game", eLogLevel::Warning,
                         RBS::format("'%1%' [%2%]: unknown blend_mode '%3%'; the particles blend normally.",
                                     ini.getName(), section, text));
    }

    // The particle's world matrix: scale, then rotation, then its position, then the control's
    // world transform, as Matrix3's setScale, rotate and product would make it, written out for the
    // hot loop. False when an entry is not finite: finite factors can still overflow.
    static bool placeInWorld(P& particle, const Matrix3& world)
    {
        float a = particle.scale;
        float b = 0.0f;
        if (particle.rotation != 0.0f)
        {
            b = a * std::sin(particle.rotation);
            a *= std::cos(particle.rotation);
        }
        const Vector2& at = particle.position;
        Matrix3& out = particle.links.world;
        for (int column = 0; column < 3; ++column)
        {
            const float x = world.m[0][column];
            const float y = world.m[1][column];
            out.m[0][column] = a * x + b * y;
            out.m[1][column] = a * y - b * x;
            out.m[2][column] = at.x * x + at.y * y + world.m[2][column];
        }
        // Zero times an infinity or a NaN is a NaN, which the sum keeps.
        float probe = 0.0f;
        for (const auto& row : out.m)
            for (const float value : row)
                probe += value * 0.0f;
        return probe == 0.0f;
    }

    static void tintSprite(P& particle, const Color& tint)
    {
        const Color& colour = particle.colour;
        particle.links.sprite.color = Color(colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a);
    }

    unsigned blendFlags() const
    {
        unsigned flags = m_useFiltering ? unsigned(UI::BLEND_USE_FILTERING) : 0u;
        if (m_blendMode == BLEND_MODE_ADDITIVE)
            flags |= UI::BLEND_ADDITIVE;
        else if (m_blendMode == BLEND_MODE_OVERLAY)
            flags |= UI::BLEND_OVERLAY;
        return flags;
    }

    // The free head, moved to the live tail.
    P& takeFree()
    {
        P& particle = *m_freeHead;
        m_freeHead = particle.links.next;
        if (m_freeHead)
            m_freeHead->links.previous = nullptr;
        else
            m_freeTail = nullptr;
        particle.links.previous = m_liveTail;
        particle.links.next = nullptr;
        if (m_liveTail)
            m_liveTail->links.next = &particle;
        else
            m_liveHead = &particle;
        m_liveTail = &particle;
        ++m_liveCount;
        return particle;
    }

    // A live particle, moved to the free tail.
    void release(P& particle)
    {
        sParticleLinks<P>& links = particle.links;
        (links.previous ? links.previous->links.next : m_liveHead) = links.next;
        (links.next ? links.next->links.previous : m_liveTail) = links.previous;
        links.previous = m_freeTail;
        links.next = nullptr;
        (m_freeTail ? m_freeTail->links.next : m_freeHead) = &particle;
        m_freeTail = &particle;
        --m_liveCount;
    }

    uint32_t m_maxParticles = 0;
    uint32_t m_liveCount = 0;
    P* m_liveHead = nullptr;
    P* m_liveTail = nullptr;
    P* m_freeHead = nullptr;
    P* m_freeTail = nullptr;
    std::vector<P> m_pool;
    float m_accumulator = 0.0f;
    eBlendMode m_blendMode = BLEND_MODE_NORMAL;
    bool m_useFiltering = true;
};

// (cos a, sin a) * r.
inline Vector2 polar(float radius, float angle)
{
    return Vector2(Math::cos(angle) * radius, Math::sin(angle) * radius);
}

// The point at t (0 to 1) of the quadratic curve from p0 to p2 pulled towards p1.
inline Vector2 bezier(const Vector2& p0, const Vector2& p1, const Vector2& p2, float t)
{
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

} // namespace Game
