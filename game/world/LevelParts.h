/*
 * Holds the parts of one level behind the LoopParts interface, so that the loop can drive them
 * without knowing their classes. Owned parts sit in unique_ptr members, while controls are raw
 * pointers to children of the loop and are not deleted here. build() has to come before the calls
 * that use the parts.
 */
#pragma once

#include "game/world/LoopParts.h"

#include <memory>

namespace Game {

class Artifacts;
class BoostCalculator;
class ClickTextPanel;
class CustomScenes;
class EventManager;
class GuidePanel;
class Input;
class Level;
class Location;
class ObjectLoader;
class Skills;
class SoundQueue;
class Storage;
class StoragePanel;
class iTutorial;
class iTutorialHints;

// The level's real parts: the bus, the level, the managers, the world and its input, the tutorial
// and the hints (through their makers), the custom scenes and the panels. The controls are the
// loop's children; the rest is owned here, the bus dying last.
class LevelParts : public LoopParts
{
public:
    // Used as it stands, whereas kStartMessage goes through campaignContentPath before it is
    // looked up.
    static constexpr const char* kGuideIni = "ce/config/game/panel_guide.ini";
    static constexpr const char* kStartMessage = "levels/%02d/start_message.ini";

    // Defined in the .cpp, as is the destructor, because the unique_ptr members need the complete
    // types that are only declared here.
    LevelParts();
    ~LevelParts() override;
    LevelParts(const LevelParts&) = delete;
    LevelParts& operator=(const LevelParts&) = delete;

    void build(UI::cControl& loop) override;
    void buildStartTutorialPanel(UI::cControl& loop) override;
    void deleteManagers() override;

    iLevel& getLevel() const override;
    bool isLevelReady() const override;
    // The argument must be a value below PANEL_COUNT. Null means that this panel was not made.
    cGamePanel* getPanel(ePanel panel) const override { return m_panels[panel]; }
    GoalPanel* getGoalPanel() const override { return m_goalPanel; }
    SkillPanel* getSkillPanel() const override { return m_skillPanel; }
    Terrain* getTerrain() const override;

    void showPlayPanels() override;
    void hideClickText() override;
    void celebrate() override;
    void step(float frameTime) override;
    void setPaused(bool paused) override;
    bool isMouseOverPanels() const override;
    void click() override;
    void undoLastOrder() override;
    void blinkStorageSlots(const ResourceList& resources) override;
    bool hasGuidePages() const override;
    bool isTutorialPanelShown() const override;
    void showRestartTutorialPanel() override;

private:
    void buildManagers();
    void buildPanels(UI::cControl& loop);

    // First, so that it dies last.
    std::unique_ptr<EventManager> m_bus;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<Skills> m_skills;
    std::unique_ptr<Artifacts> m_artifacts;
    std::unique_ptr<ObjectLoader> m_objectLoader;
    std::unique_ptr<BoostCalculator> m_boosts;
    std::unique_ptr<SoundQueue> m_soundQueue;
    std::unique_ptr<iTutorial> m_tutorial;
    std::unique_ptr<iTutorialHints> m_hints;
    std::unique_ptr<CustomScenes> m_customScenes;
    // These pointers are null until build() sets them, and they are valid only as long as the loop
    // keeps its children.
    Level* m_level = nullptr;
    Location* m_location = nullptr;
    Input* m_input = nullptr;
    cGamePanel* m_panels[PANEL_COUNT] = {};
    // The same object as m_panels[PANEL_GUIDE]; null without the guide file.
    GuidePanel* m_guidePanel = nullptr;
    StoragePanel* m_storagePanel = nullptr;
    GoalPanel* m_goalPanel = nullptr;
    SkillPanel* m_skillPanel = nullptr;
    // This panel and the next are null when Makers has no maker for them.
    cGamePanel* m_skipTutorialPanel = nullptr;
    cGamePanel* m_restartTutorialPanel = nullptr;
    ClickTextPanel* m_clickTextPanel = nullptr;
};

} // namespace Game
