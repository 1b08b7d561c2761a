/*
 * Runs a skill charger through its whole cycle in a small test level: it charges over play time,
 * stands full, is ordered, is taken by a worker, and then either charges again or stays full. The
 * fixture writes the ini files, replaces the global effect makers with recorders and lists the
 * charger's bus events. The tests then compare three records: effects in `made`, events in
 * `journal`, and scores and scripts in `gameLevel`. Time moves only through `play()`, so frames
 * run outside it count as paused. Load errors are checked by their exact text.
 */
#include "game/objects/SkillCharger.h"

#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "engine/ui/ProgressBar.h"
#include "game/interface/HintHolder.h"
#include "game/world/Makers.h"
#include "game/world/Skills.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::SkillCharger;

// A charger full after 30 s that one worker takes in 1 s; one that never charges.
const char* const kSkillChargerRules = "[CHARGER]\ncharge_time = 30\nneed_time = 1\nneed_worker = 1\n"
                                       "[DEAD_CHARGER]\ncharge_time = 0\n";
// Fight charges in 1 s, the others in 100 s.
const char* const kSkills = "[WORK]\ncharge_time = 100\n[FIGHT]\ncharge_time = 1\n[RUN]\ncharge_time = 100\n"
                            "[PRODUCE]\ncharge_time = 100\n";

// The kind serves as both name and string. The name also selects the rules section, which is how
// dead.ini ends up with the zero charge time of DEAD_CHARGER.
std::string chargerIni(const std::string& kind)
{
    return "[OBJECT]\ntype = skill_charger\nname = " + kind + "\nstring = " + kind +
           "\n[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\nwork_animation = pick\n"
           "[PICTURE_RACK_1]\npicture = intact\n[PICTURE_CHARGE_1]\npicture = ruined\n";
}

class SkillChargerTest : public test::BuildingFixture
{
protected:
    SkillChargerTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kSkillChargerRules);
        resources.addIni("charger.ini", chargerIni("CHARGER"));
        resources.addIni("dead.ini", chargerIni("DEAD_CHARGER"));
        resources.addIni("config/game/skills.ini", kSkills);
        // Every maker writes what it was asked for.
        m_saved = Game::Makers::get();
        // A reference to the global set, so the assignments below change what the charger calls.
        // The copy in `m_saved` has to be taken before them.
        Game::Makers& makers = Game::Makers::get();
        // Builds a recorder for one burst. An entry gets " ?" when the ini is not the charger's
        // own and " elsewhere" when the parent is not its body layer, so a plain "charged
        // FX_CHARGED" proves both arguments right. The charger is looked up when the burst is
        // made, which lets the makers be set before a level exists.
        const auto burst = [this](const char* name) {
            return [this, name](UI::cControl* parent, const iIni& ini, const RBS::String& section) {
                made.push_back(std::string(name) + " " + section.toUtf8() + (&ini == chargerIniFile() ? "" : " ?") +
                               (parent == charger().getBodyLayer() ? "" : " elsewhere"));
            };
        };
        makers.chargerCharged = burst("charged");
        makers.chargerTakenBoom = burst("boom");
        // The start point is cut to whole numbers, so the entry compares as plain text, such as
        // "fly FX_TAKEN_FLY from 200,200".
        makers.chargerTakenFly = [this](const Vector2& start, const iIni&, const RBS::String& section) {
            made.push_back("fly " + section.toUtf8() + " from " + std::to_string(int(start.x)) + "," +
                           std::to_string(int(start.y)));
        };
    }
    // The world closes first, while `made` and the recorders still exist. The makers must then be
    // put back, because they are global and their lambdas hold this fixture's pointer, which later
    // tests would otherwise call.
    ~SkillChargerTest() override
    {
        closeWorld();
        Game::Makers::get() = m_saved;
    }
    // Opens a level with one charger at 200,200 and puts the given script elements inside it.
    // Recording starts after the load, so the journal holds only what happens from then on. The
    // reference is good until the world closes.
    SkillCharger& open(const std::string& scripts = "")
    {
        openLevel(
            "<charger ini=\"charger.ini\" name=\"Charger\" position=\"200,200\" take_nodes=\"2\" lock_nodes=\"4\">" +
            scripts + "</charger>");
        record(EVENT_SKILL_CHARGER_CHARGED, "Charger", "bus");
        record(EVENT_SKILL_CHARGER_COLLECTED, "Charger", "bus");
        return charger();
    }
    SkillCharger& charger() { return object<SkillCharger>("Charger"); }
    const iIni* chargerIniFile() { return resources.getIni("charger.ini"); }
    // Seconds of unpaused play, a second a frame.
    void play(int seconds)
    {
        levelClock.step = 1.0f;
        frames(seconds);
        // Back to a zero step, so plain `frames()` calls that follow run as paused play.
        levelClock.step = 0.0f;
    }
    float hintProgress() { return charger().getHintHolder()->getProgressBar()->getProgress(); }
    bool chargeShown() { return charger().getChargePictures()->getPictures().front()->isVisible(); }
    // A worker takes the full charger.
    void take(SkillCharger& full)
    {
        // An ASSERT here leaves only this helper, not the calling test, so the test's own checks
        // still run after a failure.
        ASSERT_EQ(full.getWorkState(), Game::WORK_STATE_PREPARED);
        full.orderWork();
        ASSERT_EQ(full.getState(), SkillCharger::STATE_ORDERED);
        auto* worker = new test::FakeCharacter("Worker", CHARACTER_WORKER, 0);
        worker->init();
        world->addObject(worker);
        // The rules ask for one worker, so this single arrival is enough to move the charger from
        // ordered to taking.
        full.characterSent(1, *worker);
        full.characterArrived(1, *worker);
        ASSERT_EQ(full.getState(), SkillCharger::STATE_TAKING);
        // need_time is 1, so one frame of a second completes the taking. Callers see the state
        // after it.
        play(1);
    }

    std::vector<std::string> made;

private:
    Game::Makers m_saved;
};

TEST_F(SkillChargerTest, ItChargesOverUnpausedPlayAndOffersItsOrderOnceFull)
{
    SkillCharger& charger = open();
    EXPECT_EQ(charger.getType(), OBJECT_TYPE_SKILL_CHARGER);
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_CHARGING);
    EXPECT_EQ(charger.getWorkState(), Game::WORK_STATE_IDLE) << "a click while charging starts nothing";
    EXPECT_TRUE(charger.hitTest(Vector2(200, 200)));
    EXPECT_NE(charger.getHintData(), nullptr);
    // 15 s of the 30 s charge give a bar at 0.5.
    play(15);
    EXPECT_FLOAT_EQ(hintProgress(), 0.5f);
    EXPECT_TRUE(charger.getHintHolder()->getProgressBar()->isVisible());
    // Paused, nothing charges.
    frames(20);
    // The 20 frames had a zero step, so 30 - 15 = 15 s are still left.
    EXPECT_FLOAT_EQ(charger.getTimeLeft(), 15.0f);
    EXPECT_TRUE(journal.empty());
    // 29 s in total, one short of full. The next single second must tip it over.
    play(14);
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_CHARGING);
    play(1);
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_CHARGED);
    EXPECT_EQ(charger.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_TRUE(chargeShown());
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:skill_charger_charged:Charger"}));
    EXPECT_EQ(made, (std::vector<std::string>{"charged FX_CHARGED"}));
    // Full, it stays full: no second event, the bar hidden.
    play(40);
    // 40 s is longer than a whole charge, so a charger that silently started over would have fired
    // a second event by now.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_FALSE(charger.getHintHolder()->getProgressBar()->isVisible());
    EXPECT_FALSE(charger.areNodesLocked());
}

TEST_F(SkillChargerTest, TakenWhileNoSkillChargesItStaysFullAndGivesNothing)
{
    // The skills are never handed to the charger, yet their states decide what a taking does. With
    // all four disabled none is charging, so there is nothing to boost.
    Game::Skills skills;
    for (const eSkill skill : {SKILL_WORK, SKILL_FIGHT, SKILL_RUN, SKILL_PRODUCE})
        skills.disable(skill);
    SkillCharger& charger = open("<script event=\"collected\">on collected</script>");
    play(30);
    // Filling up has already recorded its own event and burst. Clearing both lists makes the empty
    // checks below speak of the taking alone.
    journal.clear();
    made.clear();
    take(charger);
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_CHARGED);
    EXPECT_EQ(charger.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_TRUE(chargeShown());
    EXPECT_TRUE(gameLevel.scoredAt.empty());
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(gameLevel.scripts.empty());
    // It can be ordered again at once.
    charger.orderWork();
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_ORDERED);
    // Cancelling the order keeps the charge: the charger goes back to full and offers its order
    // again.
    charger.cancelWork();
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_CHARGED);
    EXPECT_EQ(charger.getWorkState(), Game::WORK_STATE_PREPARED);
}

TEST_F(SkillChargerTest, CollectedWhileRunChargesItBoostsOnlyRunScoresBurstsAndChargesAgain)
{
    SkillCharger& charger = open("<script event=\"collected\">on collected</script>");
    // Made after the world, whose want of warriors would disable fight.
    Game::Skills skills;
    // One second fills fight, whose charge_time is 1, but brings run only to 1/100. With work and
    // produce disabled next, run is the only skill still charging.
    skills.update(1.0f);
    skills.disable(SKILL_WORK);
    skills.disable(SKILL_PRODUCE);
    ASSERT_EQ(skills.getState(SKILL_FIGHT), Game::Skills::STATE_READY);
    ASSERT_EQ(skills.getState(SKILL_RUN), Game::Skills::STATE_CHARGING);
    play(30);
    journal.clear();
    made.clear();
    take(charger);
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_CHARGING);
    EXPECT_EQ(charger.getWorkState(), Game::WORK_STATE_IDLE);
    // The frame that ends the taking also counts towards the next charge, so 29 s are left and not
    // 30.
    EXPECT_FLOAT_EQ(charger.getTimeLeft(), 30.0f - 1.0f) << "the next charge started at once";
    EXPECT_FALSE(chargeShown());
    // The score is 10 when the scoring file has no entry for the kind, and it appears at the
    // charger's x with 40 taken from its y.
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"10 at 200,160"}));
    EXPECT_EQ(made, (std::vector<std::string>{"boom FX_TAKEN_BOOM", "fly FX_TAKEN_FLY from 200,200"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:skill_charger_collected:Charger"}));
    EXPECT_EQ(gameLevel.scripts, (std::vector<std::string>{"on collected"}));
    // Run charges twice as fast now; fight stays ready.
    const float run = skills.getChargeProgress(SKILL_RUN);
    skills.update(1.0f);
    // At charge_time 100 a plain second adds 0.01. The boost doubles that to 0.02, and taking the
    // difference leaves out whatever run had gathered before.
    EXPECT_FLOAT_EQ(skills.getChargeProgress(SKILL_RUN) - run, 0.02f);
    EXPECT_EQ(skills.getState(SKILL_FIGHT), Game::Skills::STATE_READY);
}

TEST_F(SkillChargerTest, WithoutMakersItCollectsAllTheSame)
{
    Game::Makers& makers = Game::Makers::get();
    // Empty makers must only drop the effects. The state change and the collected event still have
    // to happen.
    makers.chargerCharged = nullptr;
    makers.chargerTakenBoom = nullptr;
    makers.chargerTakenFly = nullptr;
    Game::Skills skills;
    SkillCharger& charger = open();
    play(30);
    take(charger);
    EXPECT_EQ(charger.getState(), SkillCharger::STATE_CHARGING);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(journal.back(), "bus:skill_charger_collected:Charger");
}

TEST_F(SkillChargerTest, TheScoreComesFromTheScoringFileWhenItHasTheKind)
{
    // The key uses the kind from the ini, CHARGER, not the placed name. Its 25 replaces the usual
    // 10.
    gameLevel.scorings["OBJECTS/CHARGER"] = 25;
    EXPECT_EQ(open().getScore(), 25u);
}

TEST_F(SkillChargerTest, LoadErrorsSayWhatIsWrong)
{
    // Each case breaks one thing: a charge time of zero, no take nodes, and a take node 9 that the
    // level lacks.
    const std::pair<std::string, std::string> cases[] = {
        {"<charger ini=\"dead.ini\" name=\"Charger\" position=\"0,0\" take_nodes=\"2\"/>",
         "\"Charger\" has thrown an error:\nThe charge time must be greater than 0."},
        {"<charger ini=\"charger.ini\" name=\"Charger\" position=\"0,0\"/>",
         "\"Charger\" has thrown an error:\nThe take node list can't be empty."},
        {"<charger ini=\"charger.ini\" name=\"Charger\" position=\"0,0\" take_nodes=\"9\"/>",
         "\"Charger\" has thrown an error:\nThe take node 9 is not exist."},
    };
    for (const auto& [text, error] : cases)
    {
        EXPECT_EQ(test::messageOf([&] { openLevel(text); }), "The object " + error);
        // The cases share one fixture, so what the failed load left is closed before the next
        // level opens.
        closeWorld();
    }
}

} // namespace
