/*
 * Builds the level's stock bar and passes its button clicks to the level loop. init loads the
 * panel, creates the buttons and the parts, and then lays the parts out, which needs their
 * textures and borders already loaded. m_parts holds the whole bar from left to right, while
 * m_slots holds just the slots among them, so blinkSlots can pass over the score and the closing
 * part.
 */
#include "game/interface/StoragePanel.h"

#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/StoragePanelPart.h"
#include "game/world/Artifacts.h"
#include "game/world/iLevelLoop.h"

#include <cmath>

namespace Game {

namespace {

const char* const kGuideButtonIni = "ce/config/game/button_guide.ini";

} // namespace

void StoragePanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(StoragePanelPart::kPanelIni);
    load(ini, "PANEL");
    requireTransitionCurves();
    createButtons(ini);
    createParts(ini);
    layoutParts();
}

void StoragePanel::createButtons(const iIni& ini)
{
    m_menuButton = UI::iButton::create(this, ini, "BUTTON_MENU");
    m_menuButton->clicked.add(new MethodDelegate1<StoragePanel, void, UI::iButton*>(this, &StoragePanel::onMenu));
    const iLevelLoop* loop = iLevelLoop::getInstance();
    // Without a guide m_guideButton stays null, so getGuideButton may return null.
    if (!loop || !loop->hasGuide() || !iFileManager::getInstance()->exists(kGuideButtonIni))
        return;
    m_guideButton = UI::iButton::create(this, *iResourceManager::getInstance()->getIni(kGuideButtonIni), "BUTTON");
    m_guideButton->clicked.add(new MethodDelegate1<StoragePanel, void, UI::iButton*>(this, &StoragePanel::onGuide));
}

void StoragePanel::createParts(const iIni& ini)
{
    m_parts.push_back(UI::createControl<StorageScore>(this));
    for (int resource = 0; resource < RESOURCE_COUNT; ++resource)
        addSlot(UI::createControl<StorageSlot>(this, eResource(resource), ARTIFACT_COUNT));
    const Artifacts& artifacts = *Artifacts::getInstance();
    // Activity is read once, here: an artifact that becomes active later gets no slot.
    for (int artifact = 0; artifact < ARTIFACT_COUNT; ++artifact)
        if (artifacts.isActive(eArtifact(artifact)))
            addSlot(UI::createControl<StorageSlot>(this, RESOURCE_NONE, eArtifact(artifact)));
    auto* right = UI::createControl<StoragePanelPart>(this);
    right->load(ini, "PANEL_RIGHT");
    m_parts.push_back(right);
}

void StoragePanel::addSlot(StorageSlot* slot)
{
    m_parts.push_back(slot);
    m_slots.push_back(slot);
}

void StoragePanel::layoutParts()
{
    float total = 0.0f;
    for (const StoragePanelPart* part : m_parts)
        total += part->getBorders().max - part->getBorders().min;
    // Centres the bar and rounds its left end to a whole unit: a total of 301 gives floor(-150.5 +
    // 0.5) = -150.
    float x = std::floor(-total / 2.0f + 0.5f);
    for (StoragePanelPart* part : m_parts)
    {
        const sTextureRegion& region = part->getTexture()->getRegion();
        const Vector2 size(float(region.logicalWidth), float(region.logicalHeight));
        // Puts the left border, not the picture's edge, at x. With width 100, borders 10 to 90 and
        // x -150 the centre is 50 - 150 - 10 = -110, the picture starts at -160, its border at
        // -150, and the next part's x is -70.
        part->setPosition(Vector2(size.x / 2.0f + x - part->getBorders().min, size.y / 2.0f));
        x += part->getBorders().max - part->getBorders().min;
    }
}

bool StoragePanel::isMouseOver() const
{
    for (const StoragePanelPart* part : m_parts)
        if (part->isMouseOver())
            return true;
    return m_menuButton->isHovered() || m_menuButton->isPressed();
}

void StoragePanel::blinkSlots(const ResourceList& lacking)
{
    // The slot kind is tested first because an artifact slot holds RESOURCE_NONE, which is no
    // entry of the list.
    for (StorageSlot* slot : m_slots)
        if (slot->isResourceSlot() && lacking[size_t(slot->getResource())] != 0)
            slot->startBlink(BLINK_REASON_RESOURCE);
}

void StoragePanel::onMenu(UI::iButton*)
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->openEscPanel();
}

void StoragePanel::onGuide(UI::iButton*)
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->openGuidePanel();
}

} // namespace Game
