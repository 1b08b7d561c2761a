#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Polygon.h"
#include "engine/base/Range.h"
#include "engine/ui/Picture.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <array>

class iCurve;

namespace UI {
class cText;
}

namespace Game {

class HintDataText;
class HintHolder;

// A piece of the storage bar: a picture with a hit polygon and the horizontal stretch of the
// picture ("borders") that counts as its width, the rest overlapping its neighbours. The cheat "DI"
// outlines the hit polygon.
class StoragePanelPart : public UI::cPicture
{
public:
    // The storage panel's file, its parts' sections included.
    static constexpr const char* kPanelIni = "config/game/interface/panel_storage.ini";

    explicit StoragePanelPart(UI::cControl* parent) : UI::cPicture(parent) {}
    // The picture keys, "borders" and "hit_poly". A part without a picture has no width to lay out:
    // an error naming the file and the section.
    void load(const iIni& ini, const RBS::String& section) override;
    void update() override;
    void init() override;
    void deinit() override;
    // The pointer relative to the part lies inside the hit polygon (an edge is outside).
    bool isMouseOver() const;
    const Range<float>& getBorders() const { return m_borders; }
    bool isOutlined() const { return m_outlined; }

private:
    iDelegate0<void>* newOutlineCheat();
    void toggleOutline() { m_outlined = !m_outlined; }

    Polygon m_hitPolygon;
    Range<float> m_borders{0.0f, 0.0f};
    bool m_outlined = false;
};

// The score part: the level score in the pattern of "SLOT_SCORE_TEXT", rebuilt only after
// score_changed or a re-activation.
class StorageScore : public StoragePanelPart
{
public:
    explicit StorageScore(UI::cControl* parent) : StoragePanelPart(parent) {}
    void update() override;
    void init() override;
    void deinit() override;
    void onActivate() override { m_dirty = true; }
    UI::cText* getText() const { return m_text; }

private:
    void onScoreChanged(eEvent event, const RBS::String& key, const ParamList& params);

    UI::cText* m_text = nullptr;
    RBS::String m_pattern;
    bool m_dirty = true;
};

// A slot of one resource (artifact ARTIFACT_COUNT) or one artifact (resource RESOURCE_NONE): its
// icon and amount, a blinker that flashes along a blink curve of config/game/objects/common.ini,
// and a hint cloud over it naming what it counts ("SLOT_HINT" "title_" and "text_" + the slot's
// name; the cloud's places from "PANEL_SLOT"; no cloud without that section).
class StorageSlot : public StoragePanelPart
{
public:
    StorageSlot(UI::cControl* parent, eResource resource, eArtifact artifact)
        : StoragePanelPart(parent), m_resource(resource), m_artifact(artifact)
    {}
    void update() override;
    // Also takes the five blink curves: a curve set that is not loaded is an error naming it; a
    // curve the set lacks means no blink for that reason.
    void init() override;
    void deinit() override;
    void onActivate() override { m_dirty = true; }
    // Runs the reason's curve once from its start, restarting a running blink.
    void startBlink(eBlinkReason reason);

    bool isResourceSlot() const { return m_resource != RESOURCE_NONE; }
    eResource getResource() const { return m_resource; }
    eArtifact getArtifact() const { return m_artifact; }
    bool isBlinking() const { return m_blinking; }
    UI::cPicture* getIcon() const { return m_icon; }
    UI::cText* getCounter() const { return m_counter; }
    UI::cPicture* getBlinker() const { return m_blinker; }
    // Null when the layout has no "SLOT_HINT".
    HintHolder* getHintHolder() const { return m_hintHolder; }
    HintDataText* getHintData() const { return m_hintData; }

private:
    static constexpr size_t kBlinkReasonCount = 5;

    void loadHint(const iIni& ini, const RBS::String& name);

    void readBlinkCurves();
    RBS::String counterText() const;
    void blinkStep(float step);
    void stopBlink();
    void onStockChanged(eEvent event, const RBS::String& key, const ParamList& params);
    eEvent listenedEvent() const;
    const RBS::String& listenedKey() const;

    UI::cPicture* m_icon = nullptr;
    UI::cText* m_counter = nullptr;
    UI::cPicture* m_blinker = nullptr;
    HintHolder* m_hintHolder = nullptr;
    HintDataText* m_hintData = nullptr;
    eResource m_resource;
    eArtifact m_artifact;
    bool m_dirty = true;
    bool m_blinking = false;
    std::array<iCurve*, kBlinkReasonCount> m_blinkCurves{};
    iCurve* m_blinkCurve = nullptr;
    float m_blinkTime = 0.0f;
    float m_blinkAlpha = 0.0f;
};

} // namespace Game
