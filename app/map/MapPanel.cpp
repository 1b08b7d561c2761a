/*
 * Builds the map's buttons, paths and popup from the ini and turns clicks and hovering into stage
 * results and popup text. Level n sits at index n - 1 of m_buttons, the list that selection, paths
 * and hover work on. Selecting a level stores it in the user data, so play only has to end the
 * loop with a result. Each update advances a small hover state machine kept in m_hoveredIndex and
 * m_hoverTime.
 */
#include "app/map/MapPanel.h"

#include "app/LevelManager.h"
#include "app/UserData.h"
#include "app/map/LevelButton.h"
#include "app/map/LevelButtonPopup.h"
#include "app/map/MapLoop.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"

#include <algorithm>

namespace Map {

namespace {

using ButtonDelegate = MethodDelegate1<MapPanel, void, UI::iButton*>;

const LevelManager& levels() { return *LevelManager::getInstance(); }

} // namespace

MapPanel::MapPanel(UI::cControl* parent) : cGamePanel(parent) {}

MapPanel::~MapPanel() = default;

void MapPanel::init()
{
    cGamePanel::init();
    const iIni& ini = getMapIni();
    // Made before load, which looks up the play and menu buttons in it.
    m_layout = std::make_unique<UI::cControlLayout>(this, ini);
    load(ini, "COMMON");
    // Play goes off before the first selection, because selectLevel is what turns it on; the other
    // way round it would stay off with a level selected.
    playButton()->disable();
    playButton()->deactivate();
    selectInitialLevel();
    hide();
    disable();
    deactivate();
    showPaths();
    m_popup = UI::createControl<LevelButtonPopup>(this);
    m_popup->hide();
}

void MapPanel::load(const iIni& ini, const RBS::String& section)
{
    cGamePanel::load(ini, section);
    m_layout->getButton("BUTTON_PLAY")->clicked.add(new ButtonDelegate(this, &MapPanel::onPlayClicked));
    m_layout->getButton("BUTTON_MENU")->clicked.add(new ButtonDelegate(this, &MapPanel::onMenuClicked));
    createButtons(ini);
    readPopupKeys(ini);
    UI::readKey(ini, "PATH_LOCKED", "alpha", m_lockedPathAlpha);
}

void MapPanel::createButtons(const iIni& ini)
{
    const int count = levels().getLevelCount();
    m_buttons.reserve(size_t(std::max(count, 0)));
    for (int level = 1; level <= count; ++level)
    {
        Vector2 position;
        UI::readKey(ini, "LEVEL_POSITIONS", RBS::format("level_%02d", level), position);
        auto* button = UI::createControl<LevelButton>(this, level);
        button->setPosition(position);
        button->clicked.add(new ButtonDelegate(this, &MapPanel::selectLevel));
        m_buttons.push_back(button);
    }
}

void MapPanel::readPopupKeys(const iIni& ini)
{
    UI::readKey(ini, "POPUP_PANEL", "show_delay", m_showDelay);
    m_titleKeyPattern = readTitleKeyPattern(ini);
    UI::readKey(ini, "POPUP_PANEL", "string_title_locked", m_lockedTitleKey);
    UI::readKey(ini, "POPUP_PANEL", "string_medal", m_medalKeyPattern);
    UI::readKey(ini, "POPUP_PANEL", "string_template_level_open", m_openTemplate);
    UI::readKey(ini, "POPUP_PANEL", "string_template_level_locked", m_lockedTemplate);
    UI::readKey(ini, "LEVEL_BUTTON", "popup_offset", m_popupOffset);
    // The medal's enum value is the index, so these three must fall in 0 to 2; popupText tests for
    // MEDAL_NONE before it indexes.
    for (const eMedal medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE})
        UI::readKey(ini, "LEVEL_BUTTON_MEDAL", "medal_" + toString(medal), m_medalTexts[size_t(medal)]);
}

RBS::String MapPanel::readTitleKeyPattern(const iIni& ini)
{
    RBS::String pattern;
    UI::readKey(ini, "POPUP_PANEL", "string_title", pattern);
    return pattern;
}

void MapPanel::selectInitialLevel()
{
    if (m_buttons.empty())
    {
        // A campaign without levels: nothing to select, play stays off, the menu button still works.
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The campaign '%1%' has no levels; the map has nothing to play.",
                                 levels().getCampaignName(currentCampaign())));
        return;
    }
    // std::clamp needs a low bound no greater than the high one, which the empty check above
    // guarantees. With 8 buttons a stored level 12 becomes 8 and picks index 7, and 0 becomes 1;
    // selectLevel then stores the corrected number.
    const auto current =
        std::clamp<unsigned>(UserData::getInstance()->getCurrentLevel(), 1, unsigned(m_buttons.size()));
    selectLevel(m_buttons[current - 1]);
}

UI::iButton* MapPanel::playButton() const { return m_layout->getButton("BUTTON_PLAY"); }

void MapPanel::update()
{
    cGamePanel::update();
    updatePopup();
}

void MapPanel::selectLevel(UI::iButton* button)
{
    if (button == m_selected)
        return;
    // The cast requires a LevelButton; the click delegates from createButtons and the initial
    // selection pass nothing else.
    auto* levelButton = static_cast<LevelButton*>(button);
    if (m_selected)
        m_selected->setSelected(false);
    m_selected = levelButton;
    m_selected->setSelected(true);
    UserData::getInstance()->setCurrentLevel(m_selected->getLevel());
    playButton()->enable();
    playButton()->activate();
}

void MapPanel::showPaths()
{
    for (const LevelButton* button : m_buttons)
    {
        UI::cPicture* path = m_layout->getPicture(RBS::format("path%02d", button->getLevel()));
        // The state comes from the level manager, not from the button, and unlockAllLevels does
        // not run this again.
        path->setAlpha(levels().getLevelState(button->getLevel()) == LEVEL_STATE_LOCKED ? m_lockedPathAlpha : 1.0f);
        path->show();
    }
}

void MapPanel::unlockAllLevels()
{
    for (LevelButton* button : m_buttons)
        button->unlock();
}

void MapPanel::onPlayClicked(UI::iButton*)
{
    if (m_selected)
        play();
}

void MapPanel::onMenuClicked(UI::iButton*)
{
    Loop* loop = Loop::getInstance();
    loop->setResult(1);
    loop->setFinished(true);
}

void MapPanel::play()
{
    Loop* loop = Loop::getInstance();
    loop->setResult(0);
    loop->setFinished(true);
}

bool MapPanel::isPopupShown() const { return m_popup->isVisibleInTree(); }

void MapPanel::hidePopup()
{
    m_hoverTime = 0.0f;
    m_popup->disappear(false);
}

// While the index is -1, a button is looked for only once the popup is gone. A tracked button
// gathers time: with a delay of 0.5 and frames of 0.2 the sums are 0.2, 0.4 and 0.6, so the third
// frame shows the popup. When the mouse leaves, a popup that is ready is told to hide first and
// the index is dropped in a later frame; one still in transition loses the index at once, and the
// first branch hides it when it is ready.
void MapPanel::updatePopup()
{
    if (m_hoveredIndex < 0)
    {
        if (!isPopupShown())
            hoverFirstButtonUnderMouse();
        else if (m_popup->isReady())
            hidePopup();
        return;
    }
    LevelButton& hovered = *m_buttons[size_t(m_hoveredIndex)];
    if (!hovered.containsMouse())
    {
        if (isPopupShown() && m_popup->isReady())
            hidePopup();
        else
            m_hoveredIndex = -1;
        return;
    }
    m_hoverTime += getAppDelta();
    if (m_hoverTime < m_showDelay)
        return;
    m_hoverTime = m_showDelay;
    if (!isPopupShown())
        showPopup(hovered);
}

void MapPanel::hoverFirstButtonUnderMouse()
{
    // Where buttons overlap, the lowest level wins.
    const auto hit =
        std::find_if(m_buttons.begin(), m_buttons.end(), [](LevelButton* button) { return button->containsMouse(); });
    if (hit != m_buttons.end())
        m_hoveredIndex = int(hit - m_buttons.begin());
}

// An open level's number goes into the key before the lookup, so a pattern TITLE_%02d asks for
// TITLE_07 at level 7. Locked levels share one key, and the number goes into the localized text
// instead.
RBS::String MapPanel::popupText(const LevelButton& button) const
{
    const int level = button.getLevel();
    if (!button.isOpen())
        return RBS::format(m_lockedTemplate, RBS::format(getLocalizedText(m_lockedTitleKey), level));
    const RBS::String title = getLocalizedText(RBS::format(m_titleKeyPattern, level));
    const int medal = levels().getBestMedal(level);
    const RBS::String medalLine =
        medal == MEDAL_NONE ? RBS::String()
                            : "<br>" + getLocalizedText(RBS::format(m_medalKeyPattern, m_medalTexts[size_t(medal)]));
    return RBS::format(m_openTemplate, title) + medalLine;
}

void MapPanel::showPopup(const LevelButton& button)
{
    m_popup->setBasePosition(button.getPosition());
    // The text comes before the placing, since placeAt works with the cloud size that setText has
    // just fitted.
    m_popup->setText(popupText(button));
    m_popup->placeAt(button.getPosition(), m_popupOffset, windowArea());
    m_popup->appear(false);
}

Rect MapPanel::windowArea() const
{
    const iGraphics* graphics = iGraphics::getInstance();
    const Vector2 size = graphics ? Vector2(graphics->getSize()) : Vector2();
    const Vector2 origin = getWorldPosition();
    // The window's corners minus the panel's world position: a panel at (100, 50) in an 800 by 600
    // window gives (-100, -50) to (700, 550). Without graphics both corners fall on -origin.
    return Rect(-origin, size - origin);
}

} // namespace Map
