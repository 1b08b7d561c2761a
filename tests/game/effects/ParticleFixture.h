#pragma once

#include "engine/base/Random.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/ParticleSystem.h"
#include "tests/common/CurveFile.h"
#include "tests/common/WorldFixture.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The particle pictures and the curve set of the effect tests: "fx.curve" holds constant curves
// (density 40, scale 100, alpha 255, speed 100, negative -40) in the folder "flat", and colour
// curves rising from 0 to 255 over the life in the folder "glow".
inline const char* const kParticleCurves = "fx.curve";
inline const char* const kParticleIni = "fx.ini";

// Particle effects on the sample world's terrain: the random source seeded with 1, the pictures
// and curves above, and helpers that make, load and step an effect. Effects step with warmUp, so
// that the time steps are exact; an effect that deletes itself is closed at once and destroyed by
// the next flush.
class ParticleFixture : public WorldFixture
{
protected:
    ParticleFixture()
    {
        Math::seedRandom(1);
        resources.addTexture("dust", 16, 8);
        resources.addTexture("spark", 8, 8);
        resources.addCurveSet(kParticleCurves, curveFile({{"flat",
                                                           {{"density", {{0.0f, 40.0f}}},
                                                            {"scale", {{0.0f, 100.0f}}},
                                                            {"alpha", {{0.0f, 255.0f}}},
                                                            {"speed", {{0.0f, 100.0f}}},
                                                            {"negative", {{0.0f, -40.0f}}}}},
                                                          {"glow",
                                                           {{"red", {{0.0f, 0.0f}, {1.0f, 255.0f}}},
                                                            {"green", {{0.0f, 0.0f}, {1.0f, 255.0f}}},
                                                            {"blue", {{0.0f, 0.0f}, {1.0f, 255.0f}}},
                                                            {"alpha", {{0.0f, 0.0f}, {1.0f, 255.0f}}}}}}));
        openWorld(kThreeNodes);
        logs.clear();
    }

    // The key lines given, then those of the defaults whose keys they do not set.
    static std::string withDefaults(const std::string& keys, const std::string& defaults)
    {
        std::string merged = keys.empty() || keys.back() == '\n' ? keys : keys + "\n";
        std::istringstream lines(defaults);
        for (std::string line; std::getline(lines, line);)
        {
            const std::string key = line.substr(0, line.find(" ="));
            if (merged.find(key + " =") != 0 && merged.find("\n" + key + " =") == std::string::npos)
                merged += line + "\n";
        }
        return merged;
    }
    // The ini "fx.ini" of one section: the keys given, with the picture "dust" and the curve set
    // unless they set them.
    const iIni& sectionIni(const std::string& section, const std::string& keys)
    {
        resources.addIni(kParticleIni,
                         "[" + section + "]\n" +
                             withDefaults(keys, std::string("picture = dust\ncurve_file = ") + kParticleCurves + "\n"));
        return *resources.getIni(kParticleIni);
    }
    // An effect made under the root with the arguments after the parent, then loaded.
    template <class Effect, class... Arguments>
    Effect* make(const std::string& keys, Arguments&&... arguments)
    {
        Effect* effect = UI::createControl<Effect>(root, std::forward<Arguments>(arguments)...);
        effect->load(sectionIni("FX", keys), "FX");
        return effect;
    }
    // An effect that finds its own parent (the terrain), made from the arguments, then loaded.
    template <class Effect, class... Arguments>
    Effect* makeOnTerrain(const std::string& keys, Arguments&&... arguments)
    {
        Effect* effect = new Effect(std::forward<Arguments>(arguments)...);
        effect->init();
        effect->load(sectionIni("FX", keys), "FX");
        return effect;
    }
    // The live count after each of the steps of dt.
    template <class P>
    static std::vector<uint32_t> liveCounts(Game::ParticleSystem<P>& effect, int steps, float dt = 0.25f)
    {
        std::vector<uint32_t> counts;
        for (int i = 0; i < steps; ++i)
        {
            effect.warmUp(dt, 1);
            counts.push_back(effect.getLiveCount());
        }
        return counts;
    }
    // The sprites of one draw pass with the particle picture "dust" (not the terrain's).
    std::vector<RecordingGraphics::sDrawnSprite> particleSprites()
    {
        std::vector<RecordingGraphics::sDrawnSprite> sprites = drawSprites();
        iTexture* dust = resources.getTexture("dust");
        std::erase_if(sprites,
                      [dust](const RecordingGraphics::sDrawnSprite& sprite) { return sprite.texture != dust; });
        return sprites;
    }
    // Whether the effect is destroyed by the next flush: it has scheduled its own deletion.
    static bool isGone(const UI::cControl& effect) { return effect.isClosed(); }
};

} // namespace test
