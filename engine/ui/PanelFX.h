#pragma once

#include "engine/ui/Control.h"

#include <vector>

class cPictureFX;

// A group of effect pictures that takes one operation for all of them, in the order they were
// added. The pictures live in the tree, not in the group; a picture scheduled for deletion leaves
// every group at once, and a group scheduled for deletion lets go of its pictures.
class cPanelFX : public UI::cControl
{
public:
    explicit cPanelFX(UI::cControl* parent) : UI::cControl(parent) {}

    // Shown, enabled and active.
    void init() override;
    // Lets go of its pictures.
    void deinit() override;

    void addPicture(cPictureFX* picture);
    // Nothing when the picture is not in the group.
    void removePicture(cPictureFX* picture);
    const std::vector<cPictureFX*>& getPictures() const { return m_pictures; }
    // Null for an empty group.
    cPictureFX* getFirstPicture() const { return m_pictures.empty() ? nullptr : m_pictures.front(); }

    void showAll();
    void hideAll();
    void showAllAnimated();
    void hideAllAnimated();
    void setHighlight(bool on);
    void setHighlightColor(float r, float g, float b, float a);
    void stopAnimations();
    void restartAnimations();
    // One random phase for the whole group, so it stays in step.
    void setRandomPhase();

private:
    // The function on every picture still in the group when its turn comes: a handler (of a hidden
    // event, say) may delete pictures or take them out while the walk runs.
    template <class Function>
    void forEachPicture(Function&& function);

    std::vector<cPictureFX*> m_pictures;
};
