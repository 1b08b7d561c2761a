#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>
#include <vector>

class cPanelFX;

namespace Game {

class ActionIcon;
class HintDataResource;

// A site the player researches once: its only order sends the needed characters for the level
// file's time at its cost. Until then it shows the research icon, blocks its lock nodes and offers
// its hint; researched, it fades away, frees the nodes, scores and fires object_researched under
// its name, which reveals the buildings and obstacles naming it in "research" and the objects whose
// inflictor it is. It may itself wait for an inflictor and may name a goal that starts inactive.
class ResearchPlace : public Workplace
{
public:
    static constexpr int kOrderResearch = 5;

    enum eResearchState
    {
        STATE_READY = 0,
        STATE_ORDERED = 1,
        STATE_RESEARCHING = 2,
        STATE_RESEARCHED = 3,
    };

    ResearchPlace();
    ~ResearchPlace() override;

    // Workplace update, the highlight, then the action icon.
    void update() override;
    void init() override;
    // Unsubscribes the inflictor's events.
    void deinit() override;
    eObjectType getType() const override { return OBJECT_TYPE_RESEARCH_PLACE; }
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void onResolveLinks() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    iHintData* getHintData() override;

    // Enters the state: ready prepares the order and locks the nodes, researched frees them.
    void setState(int state);
    void onInflictorEvent(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_researchState; }
    const WorkParams& getResearchOrder() const { return m_researchOrder; }
    uint32_t getScore() const { return m_score; }
    const RBS::String& getGoalName() const { return m_goalName; }
    const RBS::String& getInflictorName() const { return m_inflictorName; }
    int32_t getInflictorLevel() const { return m_inflictorLevel; }
    // The inflictor's events this place listens to, chosen by its class at link time.
    const std::vector<eEvent>& getInflictorEvents() const { return m_inflictorEvents; }
    cPanelFX* getPictures() const { return m_pictures; }
    ActionIcon* getActionIcon() const { return m_actionIcon; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;

private:
    void updateActionIcon();
    void composeHint();
    void subscribeInflictor(bool on);

    int m_researchState = STATE_READY;
    cPanelFX* m_pictures = nullptr;
    ActionIcon* m_actionIcon = nullptr;
    RBS::String m_goalName;
    RBS::String m_inflictorName;
    int32_t m_inflictorLevel = -1;
    std::vector<eEvent> m_inflictorEvents;
    Polygon m_clickArea;
    std::unique_ptr<HintDataResource> m_hint;
    WorkParams m_researchOrder;
    uint32_t m_score = 0;
};

} // namespace Game
