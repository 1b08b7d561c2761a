/*
 * Fills the level's opening panel from its ini file for the current campaign and level. init loads
 * the panel, then its layout, and fills the controls the layout made: texts by string key, the
 * goals as one text, the tip and the picture. The goals text and its bullets share one count, so
 * both must come from the same pass over the goals. Pressing play makes the panel disappear.
 */
#include "game/interface/StartPanel.h"

#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/world/iLevel.h"
#include "game/world/iTips.h"

namespace Game {

namespace {

const char* const kBullets = "GOAL_BULLETS";

// The start forms of the active goals' lines joined by "<br>", and how many there are.
RBS::String activeGoalsText(size_t& count)
{
    RBS::String text;
    count = 0;
    if (iLevel* level = iLevel::getInstance())
        for (const Goal* goal : level->getGoals().getGoals())
        {
            // Skipped before the count grows, so the count equals the goal lines in the text and
            // thus the bullets.
            if (!goal->isActive())
                continue;
            // The break goes before each line but the first: three active goals give two breaks
            // and a count of 3, while no level gives an empty text and 0.
            if (count++ > 0)
                text += "<br>";
            text += goal->getText(false);
        }
    return text;
}

// A bullet beside each goal line: the first at the top of the goals text plus "position", the
// others a "step" further each.
void placeBullets(UI::cControl& panel, const iIni& ini, UI::cText& goals, size_t count)
{
    Vector2 offset;
    Vector2 step;
    UI::readKey(ini, kBullets, "position", offset);
    UI::readKey(ini, kBullets, "step", step);
    // The text's position is its middle, so half its scaled height leads up to the top: y 300,
    // height 80 and scale 0.5 give 300 - 40 * 0.5 = 280. With "position" y 12 and "step" y 40 the
    // bullets then stand at 292, 332 and 372.
    const Vector2 top(goals.getPosition().x, goals.getPosition().y - goals.getTextSize().y / 2.0f * goals.getScale().y);
    for (size_t k = 0; k < count; ++k)
    {
        auto* bullet = UI::createControl<UI::cPicture>(&panel);
        bullet->load(ini, kBullets);
        bullet->setPosition(top + offset + step * float(k));
    }
}

// The level's start picture: path 1 when that file exists, else path 2 when it exists, else none
// with a warning naming both.
void setStartPicture(UI::cPicture& picture, const iIni& ini, unsigned campaign, unsigned level)
{
    const auto [first, second] = StartPanel::getStartPicturePaths(ini, campaign, level);
    iFileManager& files = *iFileManager::getInstance();
    if (files.exists(first))
        picture.setPicture(first);
    else if (files.exists(second))
        picture.setPicture(second);
    else
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The start panel has no picture: neither \"%1%\" nor \"%2%\" exists.", first, second));
}

} // namespace

RBS::String StartPanel::getTextKey(const iIni& ini, const RBS::String& section, unsigned campaign, unsigned level)
{
    // Any campaign but 0 takes "ce_string". A pattern "LEVEL_%1%_TITLE" with level 7 gives the key
    // "LEVEL_7_TITLE".
    return RBS::format(ini.getValue(section, campaign == 0 ? "string" : "ce_string"), level);
}

std::array<RBS::String, 2> StartPanel::getStartPicturePaths(const iIni& ini, unsigned campaign, unsigned level)
{
    const RBS::String prefix = contentPrefix(campaign);
    return {prefix + RBS::format(ini.getValue("PICTURE", "path_1"), level),
            prefix + RBS::format(ini.getValue("PICTURE", "path_2"), level, level)};
}

void StartPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kPanelIni);
    load(ini, "COMMON");
    requireTransitionCurves();
    const UI::cControlLayout layout(this, ini);
    const unsigned campaign = currentCampaign();
    const unsigned level = currentLevel();
    for (const char* section : {"TITLE", "INTRO"})
        layout.getText(section)->setTextByKey(getTextKey(ini, section, campaign, level));
    size_t goalCount = 0;
    UI::cText& goals = *layout.getText("GOALS");
    // Set before the bullets are placed: placeBullets measures the text, and activeGoalsText fills
    // goalCount.
    goals.setText(activeGoalsText(goalCount));
    placeBullets(*this, ini, goals, goalCount);
    iTips* tips = iTips::getInstance();
    layout.getText("TIP")->setText(tips ? tips->getTip(int(level)) : RBS::String());
    setStartPicture(*layout.getPicture("PICTURE"), ini, campaign, level);
    layout.getButton("BUTTON_PLAY")
        ->clicked.add(new MethodDelegate1<StartPanel, void, UI::iButton*>(this, &StartPanel::onPlay));
}

void StartPanel::onPlay(UI::iButton*) { disappear(true); }

} // namespace Game
