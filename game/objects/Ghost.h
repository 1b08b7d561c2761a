#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>

class cPanelFX;

namespace Game {

class HintDataText;

// A blocker on the road network: it locks its lock nodes, shows a hover text and answers clicks
// with a message until its inflictor building is upgraded to the named level (or upgraded or
// repaired at all without one); then it fades away for good and frees the nodes. The player cannot
// order work at it.
class Ghost : public Workplace
{
public:
    enum eGhostState
    {
        STATE_PRESENT = 0,
        STATE_GONE = 1,
    };

    Ghost();
    ~Ghost() override;

    // Workplace update, then the highlight.
    void update() override;
    void init() override;
    // Unsubscribes the building's events.
    void deinit() override;
    eObjectType getType() const override { return OBJECT_TYPE_GHOST; }
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onResolveLinks() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    RBS::String getRefusalMessage() const override;
    iHintData* getHintData() override;
    // Gone.
    bool isCleared() const override { return m_ghostState == STATE_GONE; }

    // Present shows the pictures and locks the nodes, gone hides them and frees the nodes.
    void setState(int state);
    void onInflictorEvent(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_ghostState; }
    const RBS::String& getInflictorName() const { return m_inflictorName; }
    int32_t getInflictorLevel() const { return m_inflictorLevel; }
    cPanelFX* getPictures() const { return m_pictures; }

private:
    void subscribeInflictor(bool on);
    void composeHint();

    int m_ghostState = STATE_PRESENT;
    cPanelFX* m_pictures = nullptr;
    RBS::String m_inflictorName;
    // Only the inflictor's class is kept: the object may be gone before this one.
    bool m_inflictorIsBuilding = false;
    int32_t m_inflictorLevel = -1;
    Polygon m_clickArea;
    std::unique_ptr<HintDataText> m_hint;
    RBS::String m_hoverMessage;
    RBS::String m_clickMessage;
};

} // namespace Game
