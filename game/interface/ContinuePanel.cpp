/*
 * Shows the results of a level: its medal, score and recent trophies, with buttons to continue or
 * restart. The constructor loads and checks the whole layout once and leaves the panel hidden.
 * Each appear then rebuilds the trophy row, picks the medal and resets the timers. From there
 * update drives two independent sequences, one that reveals the medal with its stars and one that
 * reveals the trophy icons one after another. Hiding removes the trophy controls again.
 */
#include "game/interface/ContinuePanel.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/PolygonArea.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/interface/TrophyPopup.h"
#include "game/world/Makers.h"
#include "game/world/iFxMedal.h"
#include "game/world/iLevel.h"
#include "game/world/iLevelLoop.h"
#include "game/world/iTips.h"
#include "game/world/iTrophyManager.h"

#include <algorithm>
#include <array>

namespace Game {

namespace {

const char* const kMedalArea = "MEDAL_POLY";
const char* const kMedalAreaKey = "polygon";
const char* const kTrophyTemplate = "TROPHY_TEMPLATE";
// MEDAL_NONE is counted as well, because it has a text and a picture slot of its own. The sum
// holds only while MEDAL_NONE is the last value: if it were 3, there would be 4 slots.
constexpr size_t kMedalCount = size_t(MEDAL_NONE) + 1;

using ContinueButtonDelegate = MethodDelegate1<ContinuePanel, void, UI::iButton*>;

RBS::String upperMedalName(size_t medal) { return EnumRegistry<eMedal>::get().toName(eMedal(medal)).toUpper(); }

} // namespace

// Plain pointers to the layout's controls, looked up by name once so that later code needs no
// search. Nothing is deleted through them.
struct ContinuePanel::sControls
{
    explicit sControls(const UI::cControlLayout& layout)
        : levelText(layout.getText("TEXT_LEVEL_NUM")),
          continueButton(layout.getButton("BUTTON_CONTINUE")),
          restartButton(layout.getButton("BUTTON_RESTART")),
          trophies(layout.getPicture("LAST_TROPHIES_PANEL")),
          trophiesText(layout.getText("TEXT_LAST_TROPHIES")),
          tip(layout.getText("TIP")),
          medals(layout.getPicture("PANEL_MEDALS")),
          score(layout.getText("TEXT_SCORE_CURRENT")),
          total(layout.getText("TEXT_SCORE_TOTAL"))
    {
        for (size_t medal = 0; medal < kMedalCount; ++medal)
        {
            // The registry name in capitals completes both names: "abc" gives
            // "TEXT_MESSAGE_MEDAL_ABC" and "MEDAL_ABC".
            medalTexts[medal] = layout.getText("TEXT_MESSAGE_MEDAL_" + upperMedalName(medal));
            medalPictures[medal] = layout.getPicture("MEDAL_" + upperMedalName(medal));
        }
    }

    UI::cText* levelText;
    UI::iButton* continueButton;
    UI::iButton* restartButton;
    UI::cPicture* trophies;
    UI::cText* trophiesText;
    UI::cText* tip;
    UI::cPicture* medals;
    UI::cText* score;
    UI::cText* total;
    std::array<UI::cText*, kMedalCount> medalTexts{};
    std::array<UI::cPicture*, kMedalCount> medalPictures{};
};

// A throw leaves the tree with the children made so far (the control base's destructor).
ContinuePanel::ContinuePanel(UI::cControl* parent) : cGamePanel(parent)
{
    // Kept as a member because the trophy icons and the medal stars are still made from it at each
    // appear.
    m_ini = iResourceManager::getInstance()->getIni(kFile);
    load(*m_ini, "COMMON");
    hide();
}

ContinuePanel::~ContinuePanel() = default;

// The section passed in is ignored; the panel's own keys come from "COMMON". The controls must
// exist before the button handlers are added and before the template is tried, so the layout is
// built first.
void ContinuePanel::load(const iIni& ini, const RBS::String&)
{
    cGamePanel::load(ini, "COMMON");
    requireTransitionCurves();
    m_layout = std::make_unique<UI::cControlLayout>(this, ini);
    m_controls = std::make_unique<sControls>(*m_layout);
    const RBS::String levelKey = ini.getValue("TEXT_LEVEL_NUM", "string");
    m_controls->levelText->setText(getLocalizedText(levelKey, currentLevel()));
    m_controls->continueButton->clicked.add(new ContinueButtonDelegate(this, &ContinuePanel::onContinue));
    m_controls->restartButton->clicked.add(new ContinueButtonDelegate(this, &ContinuePanel::onRestart));
    // The icons' template is tried now too, not first after a won level.
    UI::deleteControl(UI::iButton::create(m_controls->trophies, ini, kTrophyTemplate));
    readKeys(ini);
}

void ContinuePanel::readKeys(const iIni& ini)
{
    UI::readKey(ini, "LAST_TROPHIES_PANEL", "trophy_position_offset", m_trophyOffset);
    UI::readKey(ini, "LAST_TROPHIES_PANEL", "show_trophies_num", m_trophiesMaximum);
    // Score and total are kept as patterns and filled in by showResults at each appear, whereas
    // the level number above is put into its text once, at loading.
    m_scorePattern = getLocalizedText(ini.getValue("TEXT_SCORE_CURRENT", "string"));
    m_totalPattern = getLocalizedText(ini.getValue("TEXT_SCORE_TOTAL", "string"));
    UI::readKey(ini, "TROPHY_HINT", "position", m_hintPosition);
    UI::readKey(ini, "TROPHY_HINT", "deep", m_hintDepth);
    UI::readKey(ini, "TROPHY_APPEAR_EFFECT", "effect_delay", m_trophyDelay);
    UI::readKey(ini, "TROPHY_APPEAR_EFFECT", "curve", m_trophyCurve);
    UI::readKey(ini, "TROPHY_APPEAR_EFFECT", "folder", m_trophyFolder);
    UI::readKey(ini, "MEDAL_APPEAR_EFFECT", "effect_delay", m_medalDelay);
    UI::readKey(ini, "MEDAL_APPEAR_EFFECT", "curve", m_medalCurve);
    UI::readKey(ini, "MEDAL_APPEAR_EFFECT", "folder", m_medalFolder);
    // Their curve sets are asked for now: one that is not loaded fails the build, not a won level.
    requireCurveSet(m_trophyCurve);
    requireCurveSet(m_medalCurve);
    // An area without surface would give the stars the empty polygon's huge sentinel bounds.
    UI::readKey(ini, kMedalArea, kMedalAreaKey, m_medalArea);
    if (!hasArea(m_medalArea))
        throw Debug::Exception(
            RBS::format("The key \"%1%\" of [%2%] in '%3%' needs three points or more that enclose a surface.",
                        kMedalAreaKey, kMedalArea, ini.getName()));
}

// Can run again and again on the same panel: the two builders first remove the icons, popups and
// stars left from the time before.
void ContinuePanel::appear(bool withSound)
{
    cGamePanel::appear(withSound);
    buildTrophyRow();
    showResults();
}

void ContinuePanel::update()
{
    cGamePanel::update();
    // addTrophy appends one icon and one popup together, so the same index in both lists means the
    // same trophy.
    for (size_t i = 0; i < m_trophyIcons.size(); ++i)
        m_trophyPopups[i]->setHovered(m_trophyIcons[i]->isHovered());
    const float step = getAppDelta();
    stepMedal(step);
    stepTrophies(step);
}

void ContinuePanel::onHide()
{
    UI::cControl::onHide();
    removeTrophies();
}

void ContinuePanel::buildTrophyRow()
{
    m_pendingIcons.clear();
    m_trophyTimer = 0.0f;
    const iTrophyManager* manager = iTrophyManager::getInstance();
    const std::vector<eTrophy> none;
    // Without a manager the list is empty, which leads to the tip being shown in place of the
    // trophies.
    const std::vector<eTrophy>& recent = manager ? manager->getRecentTrophies() : none;
    const size_t count = std::min(recent.size(), size_t(m_trophiesMaximum));
    // Centred on the trophies' panel; count is not 0 wherever start is used.
    const Vector2 start = count == 0 ? Vector2() : m_trophyOffset * (-float(count - 1) / 2.0f);
    // The old row goes before the new one is added, or both would stand on the panel.
    removeTrophies();
    for (size_t i = 0; i < count; ++i)
        addTrophy(recent[i], start + m_trophyOffset * float(i));
    const bool anyTrophy = !m_trophyIcons.empty();
    m_controls->trophiesText->setVisible(anyTrophy);
    m_controls->tip->setVisible(!anyTrophy);
    if (!anyTrophy)
    {
        iTips* tips = iTips::getInstance();
        m_controls->tip->setText(tips ? tips->getTip(int(currentLevel())) : RBS::String());
    }
}

// Makes the icon and its popup together, but leaves the icon hidden and queued; stepTrophies shows
// it when its turn comes.
void ContinuePanel::addTrophy(eTrophy trophy, const Vector2& place)
{
    const iIni& trophies = *iResourceManager::getInstance()->getIni(iTrophyManager::kTrophiesIni);
    const RBS::String section = "TROPHY_" + EnumRegistry<eTrophy>::get().toName(trophy).toUpper();
    UI::iButton* icon = UI::iButton::create(m_controls->trophies, *m_ini, kTrophyTemplate);
    icon->hide();
    const RBS::String& picture = trophies.getValue(section, "picture_icon");
    // The template's pictures are replaced for all four button states, so the icon looks the same
    // when hovered or pressed.
    icon->setTextureNormal(picture);
    icon->setTexturePressed(picture);
    icon->setTextureHover(picture);
    icon->setTextureDisabled(picture);
    icon->setPosition(place);
    m_trophyIcons.push_back(icon);
    m_pendingIcons.push_back(icon);

    auto* popup = UI::createControl<TrophyPopup>(m_controls->trophies);
    // The manager needs no null check here: without one buildTrophyRow counts no trophies and
    // never calls this method.
    const unsigned actions = iTrophyManager::getInstance()->getActionCount(trophy);
    // The title and the earned text, the latter with the action count, are localized first and
    // then put into the common template.
    popup->setText(RBS::format(trophies.getValue("COMMON", "string_template_trophy_earned"),
                               getLocalizedText(trophies.getValue(section, "text_title")),
                               getLocalizedText(trophies.getValue(section, "text_earned"), actions)));
    popup->place(m_hintPosition + place);
    popup->setDepth(m_hintDepth);
    m_trophyPopups.push_back(popup);
}

// All three lists are emptied with the controls, since update and stepTrophies would otherwise use
// pointers to deleted icons. The pending list only repeats icons of the first list, so it deletes
// nothing itself.
void ContinuePanel::removeTrophies()
{
    for (UI::iButton* icon : m_trophyIcons)
        UI::deleteControl(icon);
    for (TrophyPopup* popup : m_trophyPopups)
        UI::deleteControl(popup);
    m_trophyIcons.clear();
    m_trophyPopups.clear();
    m_pendingIcons.clear();
}

// Puts the medal sequence back to its start. With no medal won, m_medalPicture stays null and
// stepMedal does nothing, while the text for MEDAL_NONE is shown.
void ContinuePanel::showResults()
{
    m_medalPicture = nullptr;
    // The stars of an earlier showing are told to go before their pointer is dropped.
    if (m_medalStars)
        m_medalStars->remove();
    m_medalStars = nullptr;
    m_medalTimer = 0.0f;
    m_medalTimeLeft = 0.0f;
    const iLevel* level = iLevel::getInstance();
    const eMedal won = level ? level->getMedal() : MEDAL_NONE;
    for (size_t medal = 0; medal < kMedalCount; ++medal)
    {
        m_controls->medalTexts[medal]->setVisible(medal == size_t(won));
        // Every picture starts hidden, the won one too; stepMedal shows it after the delay.
        m_controls->medalPictures[medal]->hide();
    }
    if (won != MEDAL_NONE)
    {
        m_medalPicture = m_controls->medalPictures[won];
        // The maker may be unset or may return null; the medal then appears without stars.
        if (const auto& makeStars = Makers::get().medalStars)
            m_medalStars = makeStars(m_controls->medals, *m_ini, "EFFECT_MEDAL_" + upperMedalName(won));
        if (m_medalStars)
            m_medalStars->setEmitRect(m_medalArea);
    }
    const iCampaigns* campaigns = iCampaigns::getInstance();
    m_controls->score->setText(RBS::format(m_scorePattern, level ? level->getScore() : 0u));
    m_controls->total->setText(RBS::format(m_totalPattern, campaigns ? campaigns->getTotalScore() : 0));
}

// Waits for the delay, shows the medal with its curves, and lets the stars emit for as long as the
// curves last.
void ContinuePanel::stepMedal(float step)
{
    if (!m_medalPicture)
        return;
    m_medalTimer += step;
    // The picture's visibility doubles as the mark that the animation has begun, so later steps do
    // not attach another controller.
    if (m_medalTimer > m_medalDelay && !m_medalPicture->isVisible())
    {
        m_medalPicture->show();
        auto* controller = UI::createControl<cCurveController>(m_medalPicture, cCurveController::FLAG_SET_END);
        controller->setCurves(m_medalCurve, m_medalFolder);
        m_medalTimeLeft = controller->getLength();
    }
    // Read before the step is subtracted, so the step that uses up the time still emits and the
    // next one switches the stars off. With 0.05 left and a step of 0.1, this step emits, and the
    // following one finds -0.05.
    const bool animating = m_medalTimeLeft > 0.0f;
    if (animating)
        m_medalTimeLeft -= step;
    if (!m_medalStars)
        return;
    // The stars follow the medal while the curves move it; the place is relative to the medals'
    // panel, which they were made in.
    if (animating)
        m_medalStars->place(m_medalPicture->getWorldPosition() - m_controls->medals->getWorldPosition());
    m_medalStars->setEmitting(animating);
}

// Shows at most one icon a step, in the order they were added, and each waits the full delay, the
// first included.
void ContinuePanel::stepTrophies(float step)
{
    if (m_pendingIcons.empty())
        return;
    m_trophyTimer += step;
    if (m_trophyTimer <= m_trophyDelay)
        return;
    // Restarts from zero and drops the excess: with a delay of 0.25 and steps of 0.1, an icon
    // appears on every third step.
    m_trophyTimer = 0.0f;
    UI::iButton* icon = m_pendingIcons.front();
    icon->show();
    auto* controller = UI::createControl<cCurveController>(icon, cCurveController::FLAG_SET_END |
                                                                     cCurveController::FLAG_USE_GAME_TIMER);
    controller->setCurves(m_trophyCurve, m_trophyFolder);
    // Only the queue entry goes; the icon stays in m_trophyIcons, which removeTrophies deletes
    // from.
    m_pendingIcons.erase(m_pendingIcons.begin());
}

void ContinuePanel::onContinue(UI::iButton*) { disappear(true); }

// Differs from onContinue only in asking for the restart before the panel leaves.
void ContinuePanel::onRestart(UI::iButton*)
{
    restartCurrentLevel();
    disappear(true);
}

} // namespace Game
