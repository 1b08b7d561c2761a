#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>
#include <vector>

class cPanelFX;
class iIni;

namespace Game {

class HintDataResource;
class iFxObstacle;

// A thing that lies on the map until characters take it: an artifact piece or a skill. One order
// (kind 1) sends the needed characters to its take nodes; when their work is done it vanishes, its
// picture flies to the first character there, and that character carries the thing home. It may
// wait hidden for another object's clearing. The kinds differ only by their sHolderRules.
class Holder : public Workplace
{
public:
    static constexpr int kOrderTake = 1;

    enum eState
    {
        STATE_HIDDEN = 0,
        STATE_AVAILABLE = 1,
        STATE_ORDERED = 2,
        STATE_TAKING = 3,
    };

    struct sHolderRules
    {
        eObjectType type;
        // The rules key naming what it gives and the start of the load error without it.
        const char* givesKey;
        const char* missingMessage;
        // The value of "nothing given", and of the name (that value when it names nothing to give).
        int32_t none;
        int32_t (*parseGiven)(const RBS::String& name);
        // The level file's "visible" sets the first state.
        bool readsVisible;
        // An inflictor hides it until cleared, and each clearing makes it available; otherwise
        // each clearing toggles available and hidden.
        bool inflictorReveals;
    };

    explicit Holder(const sHolderRules& rules);
    ~Holder() override;

    void update() override;
    void init() override;
    // Unsubscribes from the inflictor and deletes a running take effect.
    void deinit() override;
    eObjectType getType() const override { return m_rules.type; }
    void loadParameters(const iIni& rules, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    // An inflictor that is no object of the level is a load error.
    void onResolveLinks() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    iHintData* getHintData() override;
    int32_t getCollectedId() const override { return m_given; }
    RBS::String getCollectedIcon() const override { return m_icon; }

    // Enters the state: pictures, order and node locks, also when it does not change.
    void setState(int state);
    void onInflictorCleared(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_state; }
    uint32_t getScore() const { return m_score; }
    const WorkParams& getTakeOrder() const { return m_takeOrder; }
    const RBS::String& getInflictorName() const { return m_inflictor; }
    cPanelFX* getPictures() const { return m_pictures; }
    iFxObstacle* getTakeEffect() const { return m_takeEffect; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;

private:
    void take();
    // The picture (or the icon) flies to the first arrived character; without a picture or a
    // character nothing flies. The pictures hide at once either way.
    void startTakeEffect();
    void onTakeEffectFinished(iFxObstacle* effect);
    void deleteTakeEffect();
    void subscribeInflictor(bool on);

    const sHolderRules& m_rules;
    int m_state = STATE_AVAILABLE;
    cPanelFX* m_pictures = nullptr;
    iFxObstacle* m_takeEffect = nullptr;
    RBS::String m_icon;
    const iIni* m_effectsIni = nullptr;
    RBS::String m_inflictor;
    int32_t m_given;
    Polygon m_clickArea;
    std::unique_ptr<HintDataResource> m_hint;
    WorkParams m_takeOrder;
    uint32_t m_score = 0;
    RBS::String m_collectedSound;
};

// An artifact piece ("gives_artifact"): hidden behind its inflictor until that is cleared.
class Artifact : public Holder
{
public:
    Artifact();
    eArtifact getArtifactId() const { return eArtifact(getCollectedId()); }
};

// A skill ("gives_skill"): "visible" sets its first state; each clearing of its inflictor toggles it.
class SkillHolder : public Holder
{
public:
    SkillHolder();
    eSkill getSkillId() const { return eSkill(getCollectedId()); }
};

} // namespace Game
