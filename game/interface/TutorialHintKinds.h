#pragma once

#include "game/interface/TutorialHint.h"
#include "game/world/EventManager.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"
#include "game/world/iWorkplace.h"

#include <set>

namespace Game {

class iEnemy;

// A hint of a given file and section, with arrows at its fixed positions only.
class TutorialHintSimple : public TutorialHintStatic
{
public:
    TutorialHintSimple(UI::cControl* parent, const RBS::String& file, const RBS::String& section)
        : TutorialHintStatic(parent), m_file(file), m_section(section)
    {}

    RBS::String getHintsFile() const override { return m_file; }
    RBS::String getSection() const override { return m_section; }
    bool isTarget(iWorkplace&) const override { return false; }

private:
    const RBS::String m_file;
    const RBS::String m_section;
};

// A hint pointing at one workplace (the level's file when the file is empty); a click on the
// workplace closes it.
class TutorialHintWorkplace : public TutorialHintSimple
{
public:
    TutorialHintWorkplace(UI::cControl* parent, iWorkplace& workplace, const RBS::String& file,
                          const RBS::String& section);

    void init() override;
    void deinit() override;
    bool isTarget(iWorkplace& workplace) const override { return &workplace == m_workplace; }

private:
    void onClicked(eEvent event, const RBS::String& key, const ParamList& params);
    void listen(bool subscribe);
    void onObjectRemoved(Object* object) override;

    iWorkplace* m_workplace;
    const RBS::String m_name;
};

// The level's "HINT_SKILLS" about one skill (or all): its text key takes the skill's name for
// "%1%", an arrow points at its slot; any skill activation closes it.
class TutorialHintSkill : public TutorialHintStatic
{
public:
    TutorialHintSkill(UI::cControl* parent, eSkill skill) : TutorialHintStatic(parent), m_skill(skill) {}

    void init() override;
    void deinit() override;
    // The static keys, then "window_offset" and "arrow_offset" from the skill's slot.
    void load(const iIni& ini, const RBS::String& section) override;
    RBS::String getSection() const override { return "HINT_SKILLS"; }
    bool isTarget(iWorkplace&) const override { return false; }
    bool pausesTimer() const override { return false; }
    RBS::String formatText(const RBS::String& key) const override;

    void onEvent(eEvent event, const RBS::String& key, const ParamList& params);
    // A skill was activated while it was shown.
    bool wasActivated() const { return m_activated; }
    eSkill getSkill() const { return m_skill; }

private:
    void listen(bool subscribe);

    const eSkill m_skill;
    bool m_activated = false;
};

// The level's "HINT_" + character kind: arrows on every home of that kind; stops the level timer.
class TutorialHintCharacters : public TutorialHintStatic
{
public:
    TutorialHintCharacters(UI::cControl* parent, eCharacter kind);

    RBS::String getSection() const override;
    bool isTarget(iWorkplace& workplace) const override { return workplace.housesCharacters(m_kinds); }
    bool pausesTimer() const override { return true; }

private:
    const eCharacter m_kind;
    CharacterList m_kinds{};
};

// The level's "HINT_" + resource: arrows on the workplaces that give the resource now, or only on
// its "custom_objects" until its "stop_object" gives it.
class TutorialHintResource : public TutorialHintStatic
{
public:
    TutorialHintResource(UI::cControl* parent, eResource resource);

    void load(const iIni& ini, const RBS::String& section) override;
    RBS::String getSection() const override;
    bool isTarget(iWorkplace& workplace) const override;

private:
    const eResource m_resource;
    ResourceList m_resources{};
    std::set<RBS::String> m_customObjects;
    bool m_stopped = false;
};

// The level's "HINT_ENEMY" over one enemy, its arrow following it; it closes when the enemy can no
// longer be attacked, an attack is ordered on it, it leaves, or (with a button) after its display
// time. It sets no click filter and holds the tutorial and the periodic hints back.
class TutorialHintEnemy : public TutorialHint
{
public:
    TutorialHintEnemy(UI::cControl* parent, iEnemy& enemy) : TutorialHint(parent), m_enemy(&enemy) {}

    void init() override;
    void deinit() override;
    // The control keys, then "window_position", "window_text", "window_button", "display_time".
    void load(const iIni& ini, const RBS::String& section) override;
    void update() override;
    // Only lets the enemy go and hides: deletion stays with update.
    void close() override;
    bool pausesTimer() const override { return m_windowButton; }
    bool isInterruptible() const override { return false; }
    bool allowsTutorial() const override { return false; }

    // Level coordinates of the arrow over the enemy; far off screen without one.
    Vector2 getArrowPosition() const;
    iEnemy* getEnemy() const { return m_enemy; }
    TutorialArrow* getArrow() const { return m_arrow; }

private:
    void forgetEnemy();
    void onEnemyLeaves() { close(); }
    void onObjectRemoved(Object* object) override;

    iEnemy* m_enemy;
    Vector2 m_windowPosition;
    RBS::String m_windowText;
    bool m_windowButton = false;
    float m_displayTime = 5.0f;
    TutorialArrow* m_arrow = nullptr;
};

} // namespace Game
