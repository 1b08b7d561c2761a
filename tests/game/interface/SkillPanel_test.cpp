/*
 * Checks the skill panel's layout, slot states, flash timing, clicks, hit testing, hints and ini
 * errors against in-memory configuration. The fixture registers ini text, curves, strings and a
 * score, and swaps in a maker that hands each slot two recording effects. A test may change the
 * panel ini or a skill first, then calls open(), which builds the panel and runs one frame. From
 * there it advances the skills by hand and runs another frame before it looks at the slots,
 * because skill time and frame time are driven separately. Controls have to go before the skills,
 * effects and event manager they work with.
 */
#include "game/interface/SkillPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "game/effects/FxFlyingScore.h"
#include "game/interface/HintDataText.h"
#include "game/interface/HintHolder.h"
#include "game/interface/HintPopup.h"
#include "game/interface/SkillSlot.h"
#include "game/world/EventManager.h"
#include "game/world/Makers.h"
#include "game/world/Skills.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeSkillSlotEffect.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/HintFiles.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kPanelIni = "config/game/interface/panel_skills.ini";

// Skills at level 1: work, run and produce charge (1 s, 1 s, 4 s), fight is locked until level 5;
// slots 60 x 60 in a row centred on (400, 550); flash and jump curves that run 10 s; "use_skill"
// scores 25; the effects of each slot record into the log.
class SkillPanelTest : public test::ButtonFixture
{
protected:
    SkillPanelTest()
    {
        test::addHintFiles(resources);
        resources.addIni("config/game/skills.ini", "[WORK]\ncharge_time = 1\neffect_time = 10\n"
                                                   "[FIGHT]\ncharge_time = 1\nstart_level = 5\n"
                                                   "[RUN]\ncharge_time = 1\neffect_time = 10\n"
                                                   "[PRODUCE]\ncharge_time = 4\n");
        skills = std::make_unique<Game::Skills>();
        resources.addIni("config/game/effects/flying_score.ini",
                         "[COMMON]\n[TEXT]\n[CURVE]\ncurve = skills.curve\nfolder = flash\n");
        resources.addCurveSet("skills.curve", test::curveFile({{"flash", {{"alpha", {{0.0f, 0.0f}, {10.0f, 1.0f}}}}},
                                                               {"jump", {{"pos_y", {{0.0f, 0.0f}, {10.0f, 1.0f}}}}}}));
        resources.addTexture("lock.png", 60, 60);
        putPanelIni("work,fight,run,produce", "");
        strings.strings["counter_add"] = "+%1%";
        strings.strings["hint_locked"] = "Locked";
        strings.strings["work_title"] = "Work";
        strings.strings["work_text"] = "Faster work";
        level.scorings["COMMON/use_skill"] = 25;
        // The maker set below captures this fixture, while the Makers object outlives it. The copy
        // kept here lets the destructor put the earlier makers back, so no later test calls into a
        // dead fixture.
        saved = Game::Makers::get();
        Game::Makers::get().skillSlotEffects = [this](UI::cControl* owner) {
            // The skill's enum number prefixes each log entry, for example "0 charged start". The
            // cast is to a reference, so an owner that is not a SkillSlot throws instead of
            // yielding null.
            const std::string skill = std::to_string(int(dynamic_cast<Game::SkillSlot&>(*owner).getSkill()));
            effects.push_back(std::make_unique<test::FakeSkillSlotEffect>(skill + " charged", log));
            effects.push_back(std::make_unique<test::FakeSkillSlotEffect>(skill + " active", log));
            // The fixture keeps ownership and the slot gets raw pointers: first the charged
            // effect, second to last in the vector, then the active one. Growing the vector moves
            // the unique_ptrs but not the effects, so pointers handed out earlier stay valid.
            return std::make_pair<Game::iSkillSlotEffect*, Game::iSkillSlotEffect*>(effects[effects.size() - 2].get(),
                                                                                    effects.back().get());
        };
    }
    ~SkillPanelTest() override
    {
        // Has to happen in this body: the members, including the effects the slots point to, are
        // destroyed right after it, before the base fixture's own destructor runs.
        deleteControls();
        Game::Makers::get() = saved;
    }

    // Writes the whole panel ini, so call it before open(). The order text is inserted as it is,
    // stray blanks and commas included. flashKeys lands inside [FX_AVAILABLE] and must be empty or
    // end in a newline, or the next section header would be glued to its last key.
    void putPanelIni(const std::string& order, const std::string& flashKeys)
    {
        std::string sections;
        // All four skills get a section, whatever the order names, so a test of the order cannot
        // fail for want of one. They share the same pictures and hint texts.
        for (const char* skill : {"WORK", "FIGHT", "RUN", "PRODUCE"})
            sections += std::string("[SKILL_") + skill +
                        "]\npicture_normal = face_normal.png\npicture_hover = face_hover.png\n"
                        "picture_pressed = face_pressed.png\npicture_disabled = face_disabled.png\n"
                        "picture_activated = face_pressed_checked.png\nhint_title = work_title\n"
                        "hint_text = work_text\n";
        resources.addIni(kPanelIni, "[PANEL]\n[SLOT_COMMON]\norder = " + order +
                                        "\ncenter_position = 400, 550\nsize = 60, 60\nhint_locked = hint_locked\n"
                                        "[FX_AVAILABLE]\ncurve_file = skills.curve\nfolder_flash = flash\n"
                                        "folder_jump = jump\n" +
                                        flashKeys +
                                        "[SLOT_PROGRESS_EFFECT]\n[SLOT_PROGRESS_CHARGE]\n"
                                        "[SLOT_CHARGE_LEVEL]\npicture = lock.png\n"
                                        "[SLOT_BUTTON_ACTIVATE]\nbutton_type = button\nsize = 60, 60\n"
                                        "[SLOT_PICTURE_HIGHLIGHT]\n[SLOT_PICTURE_ACTIVE]\n"
                                        "[SLOT_PICTURE_LOCK]\npicture = lock.png\n"
                                        "[FX_SCORE]\nposition = 0, -30\ndeep = 4900\n" +
                                        sections);
    }
    Game::SkillPanel& open()
    {
        // If creation throws, the assignment is not reached and the member keeps its old value.
        // After deleteControls() the pointer is stale until the next open().
        panel = UI::createControl<Game::SkillPanel>(root);
        panel->appear(false);
        frame();
        return *panel;
    }
    // The index is the place in the ini's order, not the skill's enum value: in the default order
    // 1 is fight, while the flash test puts produce there. A bad index throws from at().
    Game::SkillSlot& slot(size_t index) const { return *panel->getSlots().at(index); }
    // "shown" parts of the slot: effect bar, charge bar, charge level, button, active picture, lock.
    static std::string partsShown(const Game::SkillSlot& slot)
    {
        // One character per part, "1" for visible and "-" for hidden, so "-11---" means that just
        // the charge bar and the charge level show.
        std::string shown;
        const UI::cControl* parts[] = {slot.getEffectBar(), slot.getChargeBar(),     slot.getChargeLevel(),
                                       slot.getButton(),    slot.getActivePicture(), slot.getLockPicture()};
        for (const UI::cControl* part : parts)
            shown += part->isVisible() ? "1" : "-";
        return shown;
    }
    void ready()
    {
        // One second fills work and run, while produce reaches a quarter of its 4 s. The frame
        // after it lets the slots take over the new states.
        skills->update(1.0f);
        frame();
    }

    test::FakeUserData user{0, 1};
    test::FakeLevel level;
    std::unique_ptr<Game::EventManager> bus = std::make_unique<Game::EventManager>();
    // Created in the constructor body, so after the event manager above, and destroyed before it,
    // since members go in reverse order of declaration.
    std::unique_ptr<Game::Skills> skills;
    Game::Makers saved;
    std::vector<std::unique_ptr<test::FakeSkillSlotEffect>> effects;
    std::vector<std::string> log;
    Game::SkillPanel* panel = nullptr;
};

TEST_F(SkillPanelTest, ALockedSkillIsHiddenAndTakesNoRoomInTheCentredRow)
{
    open();
    // Three visible slots 60 wide around 400 give 340, 400 and 460. The hidden fight slot at index
    // 1 shares 400 with run, the next visible one.
    const float x[] = {340.0f, 400.0f, 400.0f, 460.0f};
    for (size_t index = 0; index < 4; ++index)
    {
        EXPECT_EQ(slot(index).getPosition().x, x[index]) << index;
        EXPECT_EQ(slot(index).getPosition().y, 550.0f) << index;
    }
    EXPECT_FALSE(slot(1).isVisible());
    // Starts with a junk entry: a size of 3 afterwards proves that the call replaces the contents,
    // as appending would give 4, and that it leaves out the locked slot.
    std::vector<Vector2> positions{Vector2(1.0f, 1.0f)};
    panel->getSlotPositions(positions);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[2].x, 460.0f);
    // A locked skill reports the zero vector, not the place where its hidden slot stands.
    EXPECT_EQ(panel->getSlotPosition(SKILL_FIGHT).x, 0.0f);
    EXPECT_EQ(panel->getSlotPosition(SKILL_FIGHT).y, 0.0f);
    EXPECT_EQ(panel->getSlotPosition(SKILL_RUN).x, 400.0f);
    // Unlocked, the fight skill takes its place and the row is centred as four.
    bus->fire(EVENT_SKILL_COLLECTED, "Hut", Game::ParamList().set("skill", "fight"));
    frame();
    frame();
    // Four slots start one and a half widths left of the centre: 400 - 90 = 310, then 370, 430 and
    // 490.
    EXPECT_EQ(slot(0).getPosition().x, 310.0f);
    EXPECT_EQ(slot(1).getPosition().x, 370.0f);
    EXPECT_EQ(slot(3).getPosition().x, 490.0f);
}

TEST_F(SkillPanelTest, EachStateShowsItsPartsAndDrivesTheEffects)
{
    open();
    Game::SkillSlot& work = slot(0);
    // The parts: effect bar, charge bar, charge level, button, active picture, lock.
    const struct
    {
        std::function<void()> change;
        int32_t state;
        const char* parts;
        // The exact log entries expected for the work slot, in order; an empty list means that the
        // change must not touch its effects.
        std::vector<std::string> effects;
    } rows[] = {
        {[] {}, Game::Skills::STATE_CHARGING, "-11---", {}},
        {[&] { skills->update(1.0f); }, Game::Skills::STATE_READY, "---1--", {"0 charged start", "0 active stop"}},
        {[&] { skills->activate(SKILL_WORK); }, Game::Skills::STATE_ACTIVE, "1---1-", {"0 active start"}},
        {[&] { skills->disable(SKILL_WORK); }, Game::Skills::STATE_DISABLED, "-1---1", {"0 active stop"}},
    };
    // The rows build on each other: each change starts from the state the row before left behind,
    // so they cannot be reordered or run alone.
    for (const auto& row : rows)
    {
        // Drops what earlier rows and the opening frame logged, so the comparison sees this row's
        // entries alone.
        log.clear();
        row.change();
        frame();
        EXPECT_EQ(work.getState(), row.state);
        EXPECT_EQ(partsShown(work), row.parts) << row.state;
        // Run turns ready in the same update as work and logs too, so entries are filtered by
        // their first character, which is '0' for work.
        std::vector<std::string> workEffects;
        for (const std::string& entry : log)
            if (entry[0] == '0')
                workEffects.push_back(entry);
        EXPECT_EQ(workEffects, row.effects) << row.state;
    }
    // The disabled slot still shows its charge bar, but empty.
    EXPECT_EQ(work.getChargeBar()->getProgress(), 0.0f);
    EXPECT_FALSE(slot(1).isVisible());
}

TEST_F(SkillPanelTest, AChargingSlotsBarAndMarkerFollowTheCharge)
{
    open();
    // Two of produce's 4 seconds make 0.5, and the marker must sit at the bar's own point for that
    // progress.
    skills->update(2.0f);
    frame();
    Game::SkillSlot& produce = slot(3);
    EXPECT_NEAR(produce.getChargeBar()->getProgress(), 0.5f, 1e-4f);
    const Vector2 point = produce.getChargeBar()->getProgressPoint(0.5f);
    EXPECT_EQ(produce.getChargeLevel()->getPosition().x, point.x);
    EXPECT_EQ(produce.getChargeLevel()->getPosition().y, point.y);
}

TEST_F(SkillPanelTest, ReadyButtonsFlashInTurnAndEveryJumpCyclesthRoundJumps)
{
    const struct
    {
        const char* keys;
        // The expected jump in each of three rounds: without the key every second round jumps,
        // starting with the second, while 1 and 0 both mean every round.
        std::vector<bool> jumps;
    } cases[] = {
        {"", {false, true, false}},
        {"jump_cycles = 1\n", {true, true, true}},
        {"jump_cycles = 0\n", {true, true, true}},
    };
    for (const auto& c : cases)
    {
        putPanelIni("work,produce,run,fight", c.keys);
        open();
        skills->update(1.0f); // work and run ready, produce charging
        std::vector<bool> jumps;
        // Counts frames over all rounds of a case, not per round, so steps / 20 is the time in
        // seconds since opening at 50 ms a frame.
        int steps = 0;
        float lastWorkFlash = 0.0f;
        for (int round = 0; round < 3; ++round)
        {
            for (Game::SkillSlot* each : panel->getSlots())
            {
                // The curves run 10 s, longer than the 3 s between flashes. Unless they are
                // stopped here, isActive() would still report the last round's flash or jump as a
                // new one.
                each->getFlashCurves()->deactivate();
                each->getJumpCurves()->deactivate();
            }
            float workFlash = -1.0f;
            float runFlash = -1.0f;
            // At most 68 frames, 3.4 s, which covers the 3 s wait plus the stagger. A flash that
            // never comes leaves -1, and the checks below fail instead of the loop hanging.
            for (int step = 1; step <= 68 && runFlash < 0.0f; ++step)
            {
                frame(50);
                ++steps;
                if (workFlash < 0.0f && slot(0).getFlashCurves()->isActive())
                    workFlash = float(steps) / 20.0f;
                if (runFlash < 0.0f && slot(2).getFlashCurves()->isActive())
                    runFlash = float(steps) / 20.0f;
            }
            // Produce charges: it does not flash, but counts in the stagger; fight is locked.
            EXPECT_FALSE(slot(1).getFlashCurves()->isActive());
            EXPECT_FALSE(slot(3).getFlashCurves()->isActive());
            // Every 3 s, the first one 3 s after the opening frame.
            EXPECT_NEAR(workFlash - lastWorkFlash, 3.0f, 0.11f) << c.keys << round;
            lastWorkFlash = workFlash;
            // Run waits two offsets of 0.1 s, work none, each at least a frame of 0.05 s: 0.15 s apart,
            // give or take a frame's rounding; one offset would be 0.05 s.
            EXPECT_GE(runFlash - workFlash, 0.125f) << c.keys << round;
            // Both times are multiples of 0.05 s, so the two bounds let through differences of
            // 0.15 and 0.2 and reject 0.1 and 0.25.
            EXPECT_LE(runFlash - workFlash, 0.225f) << c.keys << round;
            jumps.push_back(slot(0).getJumpCurves()->isActive());
            EXPECT_EQ(slot(2).getJumpCurves()->isActive(), jumps.back());
        }
        EXPECT_EQ(jumps, c.jumps) << c.keys;
        deleteControls();
        // Destroys the old object first; assigning the new one directly would construct it while
        // the old one was still alive.
        skills = nullptr;
        skills = std::make_unique<Game::Skills>();
    }
}

TEST_F(SkillPanelTest, AReadyClickActivatesScoresAndFliesTheScoreARefusedOneDoesNothing)
{
    open();
    ready();
    Game::SkillSlot& work = slot(0);
    work.getButton()->click();
    EXPECT_EQ(skills->getState(SKILL_WORK), Game::Skills::STATE_ACTIVE);
    EXPECT_EQ(level.score, 25u);
    std::vector<Game::FxFlyingScore*> flying;
    // The flying score is looked for among the slot's direct children, and its offset and depth
    // must match the ini's [FX_SCORE] section.
    for (UI::cControl* child : work.getChildren())
        if (auto* score = dynamic_cast<Game::FxFlyingScore*>(child))
            flying.push_back(score);
    // Has to stop the test on failure, since flying[0] is read next.
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->getPosition().y, -30.0f);
    EXPECT_EQ(flying[0]->getDepth(), 4900.0f);
    // The run slot still shows its button, but the skill fell back to charging.
    slot(2).getButton()->click();
    // No frame has run since work was activated, which is why the run button can still be clicked.
    // A second accepted use would have made the score 50.
    EXPECT_EQ(level.score, 25u);
    size_t children = 0;
    for (UI::cControl* child : slot(2).getChildren())
        children += dynamic_cast<Game::FxFlyingScore*>(child) ? 1 : 0;
    EXPECT_EQ(children, 0u);
}

TEST_F(SkillPanelTest, ThePointerOnTheSlotsEdgeIsNotOverIt)
{
    open();
    const Vector2 centre = slot(0).getWorldPosition();
    const struct
    {
        // Offset from the centre of a slot 60 wide: 29 is inside, while exactly 30 on either side
        // is already outside. The right edge, 340 + 30 = 370, is also the left edge of the slot at
        // 400, and the panel counts it as neither.
        float dx;
        bool over;
    } cases[] = {{0.0f, true}, {29.0f, true}, {30.0f, false}, {-30.0f, false}};
    for (const auto& c : cases)
    {
        moveTo(centre + Vector2(c.dx, 0.0f));
        EXPECT_EQ(slot(0).isMouseOver(), c.over) << c.dx;
        EXPECT_EQ(panel->isMouseOver(), c.over) << c.dx;
    }
    // The hidden fight slot at the run slot's place is never over.
    moveTo(slot(1).getWorldPosition());
    EXPECT_FALSE(slot(1).isMouseOver());
}

TEST_F(SkillPanelTest, ASkillDisabledAtTheStartKeepsTheLockedLine)
{
    // Disabled before the panel exists, so the slot meets this state when it is created and not
    // through a later change. Run has no start level, yet its hint must carry the locked line.
    skills->disable(SKILL_RUN);
    open();
    EXPECT_NE(slot(2).getHintData()->getText().toUtf8().find("Locked"), std::string::npos);
    EXPECT_EQ(slot(0).getHintData()->getText().toUtf8().find("Locked"), std::string::npos);
    EXPECT_NE(slot(0).getHintData()->getText().toUtf8().find("Faster work"), std::string::npos);
}

TEST_F(SkillPanelTest, AnOrderPieceThatNamesNoSkillIsALoadError)
{
    // One list has a valid name before the bad one, the other is a single word that is no skill;
    // the message must name the ini, the key and the offending piece in quotes.
    for (const char* order : {"work,jump", "all"})
    {
        putPanelIni(order, "");
        const std::string message = test::messageOf([&] { open(); });
        EXPECT_NE(message.find(kPanelIni), std::string::npos) << message;
        EXPECT_NE(message.find("order"), std::string::npos) << message;
        // Wrapped in std::string to compare the text; two char pointers would compare addresses.
        EXPECT_NE(message.find(order == std::string("all") ? "'all'" : "'jump'"), std::string::npos) << message;
        deleteControls();
    }
    // Blanks around a name are trimmed and empty pieces skipped, so this order gives two slots,
    // work and run.
    putPanelIni(" work ,, run,", "");
    open();
    EXPECT_EQ(panel->getSlots().size(), 2u);
}

TEST_F(SkillPanelTest, ASlotGoesWhileItsHintShows)
{
    open();
    moveTo(slot(0).getWorldPosition());
    // Hovers for ten frames of 100 ms, one second in all, so that the popup has time to appear.
    for (int i = 0; i < 10; ++i)
        frame(100);
    // Without a visible popup the deletion below would prove nothing, so the test stops here.
    ASSERT_TRUE(slot(0).getHintHolder()->getHoverPopup()->isVisible());
    deleteControls();
    // Nothing is asserted after this: the test passes if deleting the slot under its open hint,
    // and the frame that follows, run through without a crash.
    frame();
}

} // namespace
