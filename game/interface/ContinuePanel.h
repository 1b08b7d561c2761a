#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/GamePanel.h"
#include "game/world/Vocabulary.h"

#include <memory>
#include <vector>

namespace UI {
class cControlLayout;
class cPicture;
class iButton;
} // namespace UI

namespace Game {

class TrophyPopup;
class iFxMedal;

// The panel that closes a won level, built from config/game/interface/panel_continue.ini: the level
// number, the medal won with its message, appear animation and stars, the level's and the player's
// total score, and the trophies earned in this run (icons appearing one after another, each with a
// popup while hovered) or, without any, a tip. Continue disappears; restart asks the level loop to
// restart, then disappears. It sets no result of its own. Every named control is looked up while
// the panel is built, so a damaged ini fails then and not after a won level.
class ContinuePanel : public cGamePanel
{
public:
    static constexpr const char* kFile = "config/game/interface/panel_continue.ini";

    // Builds the panel from its ini under the parent, hidden. When the build throws, the panel has
    // left the tree (its children go at the next deletion pass) before the error goes on.
    explicit ContinuePanel(UI::cControl* parent);
    ~ContinuePanel() override;

    // The panel keys of COMMON, the layout and the panel's own keys; the section is not used. A
    // "polygon" of MEDAL_POLY without area throws naming the file, section and key; an appear
    // curve set that is not loaded throws the resource manager's error.
    void load(const iIni& ini, const RBS::String& section) override;
    // The panel's update, then the popups' hover step, the medal's and the trophies' steps.
    void update() override;
    // Hiding removes the trophy icons and popups.
    void onHide() override;
    // The panel appears, then builds the trophy row and shows the results.
    void appear(bool withSound) override;

    const std::vector<UI::iButton*>& getTrophyIcons() const { return m_trophyIcons; }
    const std::vector<TrophyPopup*>& getTrophyPopups() const { return m_trophyPopups; }
    UI::cPicture* getMedalPicture() const { return m_medalPicture; }
    iFxMedal* getMedalStars() const { return m_medalStars; }
    const UI::cControlLayout& getLayout() const { return *m_layout; }

private:
    // The layout's controls the panel uses, looked up once.
    struct sControls;

    void readKeys(const iIni& ini);
    void buildTrophyRow();
    void addTrophy(eTrophy trophy, const Vector2& place);
    void removeTrophies();
    void showResults();
    void stepMedal(float step);
    void stepTrophies(float step);
    void onContinue(UI::iButton* button);
    void onRestart(UI::iButton* button);

    std::unique_ptr<UI::cControlLayout> m_layout;
    std::unique_ptr<sControls> m_controls;
    const iIni* m_ini = nullptr;
    std::vector<UI::iButton*> m_trophyIcons;
    std::vector<TrophyPopup*> m_trophyPopups;
    std::vector<UI::iButton*> m_pendingIcons;
    Vector2 m_trophyOffset;
    unsigned m_trophiesMaximum = 0;
    RBS::String m_scorePattern;
    RBS::String m_totalPattern;
    Vector2 m_hintPosition;
    float m_hintDepth = 0.0f;
    float m_trophyDelay = 0.0f;
    float m_trophyTimer = 0.0f;
    RBS::String m_trophyCurve;
    RBS::String m_trophyFolder;
    float m_medalDelay = 0.0f;
    float m_medalTimer = 0.0f;
    RBS::String m_medalCurve;
    RBS::String m_medalFolder;
    Polygon m_medalArea;
    UI::cPicture* m_medalPicture = nullptr;
    iFxMedal* m_medalStars = nullptr;
    float m_medalTimeLeft = 0.0f;
};

} // namespace Game
