#pragma once

#include "engine/ui/GamePanel.h"

class cPictureFX;

namespace Game {

// What the tutorial's arrow and circle share: a panel holding a plain control (turned or scaled by
// the kind) that holds the animated picture; a count of the targets that still refer to it; and
// its way off screen. Markers appear without sound; release hides one when its last target is met
// (it stays a child until removed); remove takes it down and deletes it, at once when hidden, else
// at the end of its disappear animation.
class TutorialMarker : public cGamePanel
{
public:
    // The ini file with its holder and picture sections; the panel section is "COMMON".
    struct sLook
    {
        const char* file;
        const char* holderSection;
        const char* pictureSection;
    };

    TutorialMarker(UI::cControl* parent, const sLook& look) : cGamePanel(parent), m_look(look) {}

    // The panel's init, the holder and its picture, the three sections loaded, the picture shown.
    void init() override;
    // The count falls by one; at 0 or below the marker disappears without sound (a running appear
    // ends first).
    void release();
    // Deleted: at once when not shown, else after its disappear animation (a running appear ends
    // first).
    void remove();
    // Deleted when a remove asked for it.
    void onDisappeared() override;

    int getReferences() const { return m_references; }
    UI::cControl* getHolder() const { return m_holder; }
    cPictureFX* getPicture() const { return m_picture; }

protected:
    // The base position (taken on the next appear) and the count of referring targets.
    void place(const Vector2& position, int references);

private:
    // finishAnimation, then disappear without sound.
    void disappearNow();

    const sLook m_look;
    UI::cControl* m_holder = nullptr;
    cPictureFX* m_picture = nullptr;
    int m_references = 0;
    bool m_deleteWhenHidden = false;
};

} // namespace Game
