// Reads arbitrary bytes as a figure's ini and declares its animation sections in every direction
// mode, then plays each stored set a few frames in several facings. A malformed frame sequence
// raises Debug::Exception, which passes; anything else must hold: direction indices inside the
// mode, a group's cycle count never above its range, and every declared handler deleted with its
// set (the sanitizer watches).
#include "FuzzCheck.h"

#include "engine/base/Exception.h"
#include "engine/base/Random.h"
#include "engine/files/Ini.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "game/objects/AnimationPlayer.h"
#include "tests/common/RecordingLogManager.h"

#include <algorithm>
#include <cstdint>

namespace {

struct sDeclared
{
    const char* name;
    const char* section;
    Game::eDirectionMode mode;
};
const sDeclared kDeclared[] = {
    {"one", "ANIM", Game::DIRECTION_MODE_ONE},       {"two", "ANIM", Game::DIRECTION_MODE_TWO},
    {"four", "ANIM", Game::DIRECTION_MODE_FOUR},     {"eight", "ANIM", Game::DIRECTION_MODE_EIGHT},
    {"run", "ANIM_RUN", Game::DIRECTION_MODE_EIGHT},
};
const Vector2 kFacings[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {-0.7f, 0.7f}, {0.0f, -1.0f}, {-3.0f, -0.1f}};

// The most directions a mode has.
size_t directionsOf(Game::eDirectionMode mode)
{
    switch (mode)
    {
    case Game::DIRECTION_MODE_ONE:
        return 1;
    case Game::DIRECTION_MODE_TWO:
        return 2;
    case Game::DIRECTION_MODE_FOUR:
        return 4;
    case Game::DIRECTION_MODE_EIGHT:
        break;
    }
    return 8;
}

struct sActions
{
    void onAction(const RBS::String&) { ++heard; }
    int heard = 0;
};

void play(Game::AnimationPlayer& player, const char* name)
{
    player.setAnimation(name);
    for (const Vector2& facing : kFacings)
    {
        player.setDirection(facing);
        for (int frame = 0; frame < 4; ++frame)
            player.update(0.3f);
        const Game::AnimationSet& set = *player.getCurrentSet();
        const size_t index = player.getDirectionIndex();
        fuzz::check(index < directionsOf(set.getMode()));
        const Game::DirectionAnimation& record = set.getDirection(index);
        fuzz::check(record.cyclesLeft <= std::max(record.countCycles.min, record.countCycles.max));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    static UI::cControlTree tree;
    Math::seedRandom(1);
    cIni ini("figure.ini", false);
    try
    {
        ini.parse(reinterpret_cast<const char*>(data), uint32_t(size));
    }
    catch (const Debug::Exception&)
    {
        return 0;
    }
    UI::cControl* root = new UI::cControl(nullptr);
    UI::cPicture* body = new UI::cPicture(root);
    {
        Game::AnimationPlayer player(body);
        sActions actions;
        Game::AnimationActions kept;
        const auto handler = [&actions] {
            return new MethodDelegate1<sActions, void, const RBS::String&>(&actions, &sActions::onAction);
        };
        try
        {
            for (const sDeclared& declared : kDeclared)
                Game::declareAnimation(player, declared.name, declared.mode, ini, declared.section, kept, handler);
            for (const sDeclared& declared : kDeclared)
                play(player, declared.name);
        }
        catch (const Debug::Exception&)
        {}
    }
    UI::deleteControl(root);
    UI::flushDeletedControls();
    return 0;
}
