#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/EventManager.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"
#include "game/world/iTutorialHints.h"

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

class iIni;

namespace Game {

class NpcTrader;
class Object;
class TutorialHint;
class iEnemy;
class iWorkplace;

// Decides when a contextual hint shows during play, outside the tutorial's steps: build, trader,
// skill, enemy and timer hints from periodic checks; ruin, missing characters or resources and
// custom hints from game events. One hint shows at a time; a new one closes the current one.
// Reads config/game/hints.ini and levels/NN/hints.ini at construction. Workplaces, the trader
// and enemies are held only while they are in the world.
class TutorialHintManager : public iTutorialHints, public Singleton<TutorialHintManager>
{
public:
    struct sKindEntry
    {
        bool exists = false;
        bool armed = false;
        float lastShown = 0.0f;
        float period = 10.0f;
    };
    struct sCustomEntry
    {
        RBS::String section;
        iWorkplace* object = nullptr;
        unsigned counter = 0;
        unsigned period = 1;
        bool showOnce = false;
    };
    using CustomKey = std::pair<eEvent, RBS::String>;
    struct CustomOrder
    {
        bool operator()(const CustomKey& a, const CustomKey& b) const
        {
            return a.first != b.first ? a.first < b.first : a.second.compare(b.second) < 0;
        }
    };
    using CustomMap = std::map<CustomKey, sCustomEntry, CustomOrder>;

    static constexpr const char* kCommonFile = "config/game/hints.ini";

    // Loads both files (unless "-no-tutorial" or not the first campaign), subscribes, registers
    // the cheat code "Q". Data errors are logged as warnings and kept (getErrors).
    TutorialHintManager();
    // Unsubscribes everything; the current hint no longer calls back.
    ~TutorialHintManager() override;
    TutorialHintManager(const TutorialHintManager&) = delete;
    TutorialHintManager& operator=(const TutorialHintManager&) = delete;

    using Singleton<TutorialHintManager>::getInstance;

    // iTutorialHints
    bool isTimerAllowed() const override;
    bool isMouseOver() const override;
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    void update(float timeStep) override;
    void closeCurrentHint() override;
    bool locksTutorial() const override;
    void skipHints() override;

    // The current hint closes first; then the hint (made and shown) becomes current.
    void showHint(TutorialHint* hint);
    void showSimpleHint(const RBS::String& file, const RBS::String& section);
    void showWorkplaceHint(iWorkplace& workplace, const RBS::String& file, const RBS::String& section);
    void showSkillHint(eSkill skill);
    void showEnemyHint(iEnemy& enemy);
    void showCharactersHint(eCharacter kind);
    void showResourceHint(eResource resource);

    TutorialHint* getCurrentHint() const { return m_current; }
    const std::vector<RBS::String>& getErrors() const { return m_errors; }
    const std::vector<iWorkplace*>& getBuildList() const { return m_buildList; }
    const RBS::String& getBuildSection(iWorkplace* workplace) const;
    float getBuildPeriod() const { return m_buildPeriod; }
    const NpcTrader* getTrader() const { return m_trader; }
    float getTraderPeriod() const { return m_traderPeriod; }
    const ResourceList& getTraderResources() const { return m_traderResources; }
    const std::vector<eSkill>& getSkills() const { return m_skills; }
    float getDelayCharged() const { return m_delayCharged; }
    float getDelayNext() const { return m_delayNext; }
    bool isEnemyHintArmed() const { return m_enemyArmed; }
    bool isEnemyShowOnce() const { return m_enemyShowOnce; }
    float getEnemyDelay() const { return m_enemyDelay; }
    bool isTimerHintArmed() const { return m_timerArmed; }
    bool isRuinHintArmed() const { return m_ruinArmed; }
    const std::array<sKindEntry, CHARACTER_COUNT>& getCharacterEntries() const { return m_characters; }
    const std::array<sKindEntry, RESOURCE_COUNT>& getResourceEntries() const { return m_resources; }
    const CustomMap& getCustomHints() const { return m_custom; }

private:
    void load();
    void loadCommonHints(const iIni& ini);
    void loadLevelHints(const iIni& ini);
    void loadBuildHints(const iIni& ini);
    void loadTrader(const iIni& ini);
    void loadSkills(const iIni& ini);
    void loadCustomHints(const iIni& ini);
    // The workplace the key names; none, with an error, when it names none.
    iWorkplace* findWorkplace(const iIni& ini, const RBS::String& section, const RBS::String& key);
    void error(const iIni& ini, const RBS::String& section, const RBS::String& key, const RBS::String& problem);
    void subscribe(bool on);
    void watchWorld(bool on);
    void onObjectRemoved(Object* object);
    void onHintFinished(TutorialHint* hint);

    bool tutorialBusy() const;
    bool tutorialFinished() const;
    void checkBuildHints(float timeStep);
    void checkTraderHint(float timeStep);
    void checkSkillHint(float timeStep);
    void checkEnemyHint(float timeStep);
    void checkTimerHint();
    bool isResourceShort(const ResourceList& given) const;
    bool isSkillReady(eSkill skill) const;
    bool isSkillUseful(eSkill skill) const;
    // Seconds the enemy has been seen on the map by the manager.
    float timeOnMap(iEnemy* enemy);

    void onBuildingUpgraded(eEvent event, const RBS::String& key, const ParamList& params);
    void onNotEnoughCharacters(eEvent event, const RBS::String& key, const ParamList& params);
    void onNotEnoughResource(eEvent event, const RBS::String& key, const ParamList& params);
    void onRuined(eEvent event, const RBS::String& key, const ParamList& params);
    void onCustomEvent(eEvent event, const RBS::String& key, const ParamList& params);
    // Steps 3 and 4 of a refused click: whether the kind's hint is due now.
    bool isKindHintDue(sKindEntry& entry);

    bool m_enabled = true;
    RBS::String m_levelFile;
    std::vector<iWorkplace*> m_buildList;
    std::set<RBS::String> m_buildNames;
    std::map<iWorkplace*, RBS::String> m_buildSections;
    float m_buildCountdown = 0.0f;
    float m_buildPeriod = 10.0f;
    NpcTrader* m_trader = nullptr;
    float m_traderCountdown = 0.0f;
    float m_traderPeriod = 10.0f;
    ResourceList m_traderResources{};
    std::array<sKindEntry, CHARACTER_COUNT> m_characters{};
    std::array<sKindEntry, RESOURCE_COUNT> m_resources{};
    bool m_anyCharacterHint = false;
    bool m_anyResourceHint = false;
    float m_skillCountdown = 0.0f;
    float m_delayCharged = 10.0f;
    float m_delayNext = 10.0f;
    std::vector<eSkill> m_skills;
    bool m_enemyArmed = false;
    bool m_enemyShowOnce = false;
    float m_enemyDelay = 0.0f;
    float m_enemyCountdown = 0.0f;
    // Each enemy with the manager's clock when it was first seen.
    std::vector<std::pair<iEnemy*, float>> m_enemiesSeen;
    float m_clock = 0.0f;
    bool m_timerArmed = false;
    bool m_ruinArmed = false;
    bool m_ruinShown = false;
    CustomMap m_custom;
    TutorialHint* m_current = nullptr;
    // The hints shown whose finished has not come yet.
    std::vector<TutorialHint*> m_watched;
    std::vector<RBS::String> m_errors;
};

} // namespace Game
