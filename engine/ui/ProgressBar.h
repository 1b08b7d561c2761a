#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Control.h"

namespace UI {

class cPicture;

// The way a progress bar grows; named "leftward", "rightward", "upward", "downward" in ini files
// (EnumRegistry<eProgressDirection>, filled by the first progress bar made).
enum eProgressDirection : int
{
    PROGRESS_LEFTWARD = 0,
    PROGRESS_RIGHTWARD = 1,
    PROGRESS_UPWARD = 2,
    PROGRESS_DOWNWARD = 3,
};

// A fraction from 0 to 1 shown as a bar: a background picture and, above it, a bar picture cut
// out of its texture. rect is the part of the bar texture a full bar shows; the bar's fixed end
// stays where it lies in the whole picture and only the moving end follows the progress.
class cProgressBar : public cControl
{
public:
    explicit cProgressBar(cControl* parent);

    eControlType getControlType() const override { return CONTROL_TYPE_PROGRESS_BAR; }
    bool isControlType(eControlType type) const override;
    // Makes the background (shown) and the bar (hidden until a progress above 0 is set).
    void init() override;
    // The control keys, "pic_background", "pic_progress", "rect", "direction"; a direction
    // that is not one of the four names throws naming it.
    void load(const iIni& ini, const RBS::String& section) override;
    // Applies the stored progress again.
    void onShow() override;

    void setBackgroundPicture(const RBS::String& name);
    void setProgressPicture(const RBS::String& name);
    // Clamped to 0..1; 0 hides the bar.
    void setProgress(float progress);
    float getProgress() const { return m_progress; }
    // Where the moving end lies for a progress, in the progress bar's space.
    Vector2 getProgressPoint(float progress) const;

    cPicture* getBar() const { return m_bar; }
    // The bar picture's position for a full bar.
    Vector2 getCentre() const { return m_centre; }

private:
    // The centre from rect and the bar texture's size: (0, 0) without a texture.
    void computeCentre();

    cPicture* m_background = nullptr;
    cPicture* m_bar = nullptr;
    eProgressDirection m_direction = PROGRESS_RIGHTWARD;
    Rect m_rect;
    Vector2 m_centre;
    float m_progress = 0.0f;
};

} // namespace UI
