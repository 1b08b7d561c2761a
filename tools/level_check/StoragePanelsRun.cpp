/*
 * Puts a storage panel and a skill panel under the root, steps them for a few frames and prints
 * what they show. The constructor makes and updates both, so print() can be called at once and as
 * often as wanted, and the destructor takes them down. The helpers tell the parts of the storage
 * panel apart by dynamic type.
 */
#include "tools/level_check/StoragePanelsRun.h"

#include "engine/base/EnumRegistry.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Text.h"
#include "game/interface/SkillPanel.h"
#include "game/interface/SkillSlot.h"
#include "game/interface/StoragePanel.h"
#include "game/interface/StoragePanelPart.h"
#include "tools/level_check/EnumName.h"

#include <cstdio>
#include <string>

namespace {

// Updates run by the constructor, so that what is printed has already been through them.
constexpr int kFrames = 2;

// A part that is neither the score nor a slot is called "right", so a further kind of part would
// need its own test here.
std::string partName(const Game::StoragePanelPart& part)
{
    if (dynamic_cast<const Game::StorageScore*>(&part))
        return "score";
    const auto* slot = dynamic_cast<const Game::StorageSlot*>(&part);
    if (!slot)
        return "right";
    // A slot holds either a resource or an artifact, and the enum to take the name from depends on
    // which.
    return (slot->isResourceSlot() ? EnumRegistry<eResource>::get().toName(slot->getResource())
                                   : EnumRegistry<eArtifact>::get().toName(slot->getArtifact()))
        .toUtf8();
}

// Covers the same kinds as partName(). The part called "right" has no text to read and prints as
// an empty pair of quotes.
std::string partText(const Game::StoragePanelPart& part)
{
    if (const auto* score = dynamic_cast<const Game::StorageScore*>(&part))
        return score->getText()->getText().toUtf8();
    if (const auto* slot = dynamic_cast<const Game::StorageSlot*>(&part))
        return slot->getCounter()->getText().toUtf8();
    return std::string();
}

void printStorage(const Game::StoragePanel& panel)
{
    std::printf("storage panel at %.1f,%.1f:\n", double(panel.getWorldPosition().x),
                double(panel.getWorldPosition().y));
    for (const Game::StoragePanelPart* part : panel.getParts())
        std::printf("  %-7s x %.1f: \"%s\"\n", partName(*part).c_str(), double(part->getPosition().x),
                    partText(*part).c_str());
}

void printPanelSkills(const Game::SkillPanel& panel)
{
    std::printf("skill panel at %.1f,%.1f:\n", double(panel.getWorldPosition().x), double(panel.getWorldPosition().y));
    for (const Game::SkillSlot* slot : panel.getSlots())
    {
        std::printf("  %-7s %-8s at %.1f,%.1f%s\n",
                    EnumRegistry<eSkill>::get().toName(slot->getSkill()).toUtf8().c_str(),
                    skillStateName(slot->getState()), double(slot->getPosition().x), double(slot->getPosition().y),
                    slot->isVisible() ? "" : " (hidden)");
    }
}

// T needs an appear(bool) method. The panel hangs in the control tree, so the caller must free it
// with UI::deleteControl() and not with delete.
template <class T>
T* makePanel(UI::cControl& root)
{
    auto* panel = UI::createControl<T>(&root);
    panel->appear(false);
    return panel;
}

} // namespace

StoragePanelsRun::StoragePanelsRun(UI::cControl& root)
    : m_storage(makePanel<Game::StoragePanel>(root)), m_skills(makePanel<Game::SkillPanel>(root))
{
    // The update runs over the control tree and is not limited to the two panels, so other
    // controls in it are stepped as well.
    for (int frame = 0; frame < kFrames; ++frame)
        UI::updateAll([](UI::cControl* control) { control->update(); });
}

// The flush carries out both deletions before the destructor returns, so the root must still exist
// at this point.
StoragePanelsRun::~StoragePanelsRun()
{
    UI::deleteControl(m_storage);
    UI::deleteControl(m_skills);
    UI::flushDeletedControls();
}

void StoragePanelsRun::print() const
{
    printStorage(*m_storage);
    printPanelSkills(*m_skills);
}
