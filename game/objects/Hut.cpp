/*
 * Keeps a building's residents and shows them through the figure at the door, the marks and the
 * alarm pictures. m_residents pairs each character with an inside flag, and m_insideCount must
 * equal the number of set flags, so entering, leaving and removal change both together.
 * m_levelResidents, indexed by level, holds the resident count and alarm pictures; loadParameters
 * must fill it before loadAppearance sizes the marks and adds the alarms. A change of the building
 * fills up or interrupts the residents, then refreshes what is shown. Resources collected under
 * the hut's name go to the storage.
 */
#include "game/objects/Hut.h"

#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/Picture.h"
#include "game/interface/HintDataResource.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Makers.h"
#include "game/world/Storage.h"
#include "game/world/iCharacter.h"

#include <algorithm>
#include <utility>

namespace Game {

void Hut::deinit()
{
    // m_subscribed records that loadPlacement really found a manager, so a hut that never
    // subscribed does not unsubscribe.
    if (EventManager* bus = EventManager::getInstance(); bus && m_subscribed)
        bus->unsubscribe(EVENT_RESOURCE_COLLECTED, getName(), makeEventListener(this, &Hut::onResourceCollected));
    m_subscribed = false;
    takeResidentsAlong();
    Building::deinit();
}

void Hut::takeResidentsAlong()
{
    Location* world = Location::getInstance();
    // In a closed location the residents are neither removed nor deleted here, and the list stays
    // as it is.
    if (world && world->isClosed())
        return;
    m_insideCount = 0;
    // The list is emptied before the first deletion: a release reported back through
    // onObjectReleased then finds no entry, so it can neither disturb this loop nor lower the
    // count already set to zero.
    for (const auto& resident : std::exchange(m_residents, {}))
    {
        Object& figure = resident.first->getObject();
        if (world)
            world->removeObject(&figure);
        UI::deleteControl(&figure);
    }
}

void Hut::loadParameters(const iIni& parameters, const RBS::String& section)
{
    Building::loadParameters(parameters, section);
    const std::vector<uint32_t> counts = readLevelCounts(parameters, section, "char_number");
    // Entry 0 stands for the unbuilt hut with no residents, so the index equals the level: counts
    // 2 and 3 give 0, 2, 3.
    m_levelResidents.assign(1, {0, nullptr});
    for (const uint32_t count : counts)
        m_levelResidents.emplace_back(count, nullptr);
}

void Hut::loadAppearance(const iIni& ini)
{
    Building::loadAppearance(ini);
    m_characterIni = ini.getValue("COMMON", "character_ini");
    const iIni& character = *iResourceManager::getInstance()->getIni(m_characterIni);
    fromString(m_housedKind, character.getValue("COMMON", "logic"));
    if (m_housedKind == CHARACTER_COUNT)
        raiseLoadError("Character type is not specified in the file '" + m_characterIni + "'.");
    fromString(m_leaveInterval, ini.getValue("COMMON", "leave_interval"));
    // Marks are made once for the most crowded level, and refreshMarks shows as many as the
    // current one needs. Counts 0, 2, 3 give three marks, placed by position_1 to position_3.
    uint32_t places = 0;
    for (const auto& level : m_levelResidents)
        places = std::max(places, level.first);
    for (uint32_t place = 1; place <= places; ++place)
    {
        UI::cPicture* mark = UI::createControl<UI::cPicture>(getOverlayLayer());
        mark->load(ini, "CHARACTER_MARKS");
        Vector2 position;
        fromString(position, ini.getValue("CHARACTER_MARKS", "position_" + toString(place)));
        mark->setPosition(position);
        mark->hide();
        m_residentMarks.push_back(mark);
    }
    m_markPictureInside = ini.getValue("CHARACTER_MARKS", "picture_inside");
    m_markPictureOutside = ini.getValue("CHARACTER_MARKS", "picture_outside");
    // Starts at 1, leaving the unbuilt level with a null alarm; users of getAlarmPictures must
    // allow for that.
    for (size_t level = 1; level < m_levelResidents.size(); ++level)
    {
        cPanelFX* alarm = createEffectPictures(getBodyLayer(), ini, RBS::format("LEVEL_%d_ALARM", level));
        alarm->hideAll();
        m_levelResidents[level].second = alarm;
    }
}

void Hut::loadPlacement(const iXml& element)
{
    Building::loadPlacement(element);
    m_doorNode = parseNodeIndex(element.getAttribute("door_node"), false, "door");
    if (EventManager* bus = EventManager::getInstance())
    {
        bus->subscribe(EVENT_RESOURCE_COLLECTED, getName(), makeEventListener(this, &Hut::onResourceCollected));
        m_subscribed = true;
    }
}

int32_t Hut::getDeliveryNode(eCharacter kind) const
{
    // Only a standing, built hut takes deliveries, and only from the kind it houses; -1 means no
    // node.
    return !isRuined() && getLevel() > 0 && kind == m_housedKind ? m_doorNode : -1;
}

bool Hut::housesCharacters(const CharacterList& kinds) const
{
    // The range test comes first because it guards the index: CHARACTER_COUNT stands for no housed
    // kind.
    return m_housedKind < CHARACTER_COUNT && kinds[size_t(m_housedKind)] != 0;
}

uint32_t Hut::getLevelResidents() const
{
    // A level beyond the table counts as having no residents instead of reading past its end.
    return getLevel() < m_levelResidents.size() ? m_levelResidents[getLevel()].first : 0;
}

void Hut::onBuildingChanged()
{
    Building::onBuildingChanged();
    // Residents are settled before the refreshes, which read the list and its inside flags. A ruin
    // interrupts its residents but does not itself strike them off the list.
    if (isRuined())
        interruptResidents();
    else
        fillResidents();
    refreshFigures();
    refreshMarks();
    refreshAlarm();
}

void Hut::composeHint(HintDataResource& hint) const
{
    Building::composeHint(hint);
    if (getOfferedLine() != kOrderBuild || m_housedKind >= CHARACTER_COUNT)
        return;
    // Repair brings back the current level, while building leads to the next. With counts 0, 2, 3,
    // a ruined level 1 hut promises 2 and a standing one 3, the full number and not the gain.
    const size_t level = isRuined() ? getLevel() : getLevel() + 1;
    CharacterList residents{};
    residents[size_t(m_housedKind)] = level < m_levelResidents.size() ? m_levelResidents[level].first : 0;
    hint.addLine(getLocalizedText("hint_will_give"), residents, ResourceList{}, 0);
}

void Hut::fillResidents()
{
    const auto& maker = Makers::get().resident;
    const uint32_t wanted = getLevelResidents();
    // Only adds: with 2 residents and 3 wanted, one is made, while a surplus is left alone. A
    // missing maker or a null result ends the filling early.
    while (maker && m_residents.size() < wanted)
    {
        iCharacter* resident = maker(*this, m_characterIni);
        if (!resident)
            return;
        if (Location* world = Location::getInstance())
            world->addObject(&resident->getObject());
        // Listed as outside before enterHome, because characterEntered counts only characters it
        // finds in the list.
        m_residents.emplace_back(resident, false);
        resident->enterHome();
    }
}

void Hut::interruptResidents()
{
    // An interrupted resident may leave the list at once.
    const auto residents = m_residents;
    // Walks the copy and checks each character against the live list, so one that dropped out
    // during an earlier interrupt is not touched.
    for (const auto& resident : residents)
        if (findResident(*resident.first))
            resident.first->interrupt();
}

std::pair<iCharacter*, bool>* Hut::findResident(const iCharacter& character)
{
    const auto found = std::find_if(m_residents.begin(), m_residents.end(),
                                    [&](const auto& resident) { return resident.first == &character; });
    // Points into the vector, so it is valid only until m_residents next grows or shrinks.
    return found == m_residents.end() ? nullptr : &*found;
}

void Hut::characterEntered(iCharacter& character)
{
    // Testing the flag makes a repeated report harmless to the count: a resident already inside is
    // not added twice.
    if (auto* resident = findResident(character); resident && !resident->second)
    {
        resident->second = true;
        ++m_insideCount;
    }
    refreshFigures();
    refreshMarks();
}

void Hut::characterLeft(iCharacter& character)
{
    if (auto* resident = findResident(character); resident && resident->second)
    {
        resident->second = false;
        --m_insideCount;
        // refreshFigures handles only those inside, so a figure hidden indoors has to be shown
        // again here.
        character.setFigureShown(true);
    }
    // Restarts the wait at each departure; update runs it down by the level's time step.
    m_leaveTimer = m_leaveInterval;
    refreshFigures();
    refreshMarks();
}

void Hut::removeResident(iCharacter& character)
{
    if (auto* resident = findResident(character))
    {
        // The count is corrected before the erase, which invalidates the resident pointer.
        if (resident->second)
            --m_insideCount;
        m_residents.erase(m_residents.begin() + (resident - m_residents.data()));
    }
    refreshFigures();
    refreshMarks();
}

void Hut::onObjectReleased(Object* object)
{
    Building::onObjectReleased(object);
    const auto gone = std::find_if(m_residents.begin(), m_residents.end(),
                                   [&](const auto& resident) { return &resident.first->getObject() == object; });
    // Drops a resident whose object is released elsewhere, so the list keeps no pointer to it.
    if (gone != m_residents.end())
        removeResident(*gone->first);
}

iCharacter* Hut::getResidentForPost() const
{
    // Prefers the first available resident; with none available the first in the list is returned
    // even if busy, and null only when the hut has no residents.
    for (const auto& resident : m_residents)
        if (resident.first->isAvailable())
            return resident.first;
    return m_residents.empty() ? nullptr : m_residents.front().first;
}

void Hut::update()
{
    Building::update();
    m_leaveTimer -= getLevelTimeStep();
    if (cPanelFX* alarm = getAlarmPictures())
        applyHighlight(*alarm);
    // Repeated every frame because enemies come and go without any call to the hut. The marks
    // depend only on the residents, the level and ruin, so they are refreshed where those change.
    refreshFigures();
    refreshAlarm();
}

void Hut::refreshFigures()
{
    // Only the first resident inside stands at the door; while enemies are about, none does unless
    // the hut houses warriors. The enemies are looked at only when someone is inside.
    const auto enemiesAbout = [this] {
        const Location* world = Location::getInstance();
        return m_housedKind != CHARACTER_WARRIOR && world && world->hasActiveEnemies();
    };
    // With the first resident out and the next two in, the second may stand at the door and the
    // third is hidden. The door counts as taken even when enemies keep that figure hidden, so the
    // enemies are checked at most once a call.
    bool doorTaken = false;
    for (const auto& [character, inside] : m_residents)
        if (inside)
        {
            character->setFigureShown(!doorTaken && !enemiesAbout());
            doorTaken = true;
        }
}

void Hut::refreshMarks()
{
    const uint32_t count = isRuined() ? 0 : getLevelResidents();
    for (uint32_t i = 0; i < m_residentMarks.size(); ++i)
    {
        UI::cPicture* mark = m_residentMarks[i];
        mark->setVisible(i < count);
        // Marks show how many are inside, not who: with three places and one resident inside, the
        // first mark gets the inside picture and the other two the outside one.
        if (i < count)
            mark->setPicture(i < m_insideCount ? m_markPictureInside : m_markPictureOutside);
    }
}

cPanelFX* Hut::getAlarmPictures() const
{
    return getLevel() < m_levelResidents.size() ? m_levelResidents[getLevel()].second : nullptr;
}

void Hut::refreshAlarm()
{
    cPanelFX* alarm = getAlarmPictures();
    const Location* world = Location::getInstance();
    if (!isOperational())
    {
        if (alarm)
            alarm->hideAll();
        // Resetting the flag lets the alarm start anew if enemies are still there when the hut
        // works again.
        m_alarmOn = false;
        return;
    }
    // Any listed enemy raises the alarm, whereas the door figure is hidden only by active ones.
    const bool enemies = world && !world->getEnemies().empty();
    // Acting only on a change keeps the animated show or hide from being started again every
    // frame.
    if (enemies == m_alarmOn)
        return;
    m_alarmOn = enemies;
    if (!alarm)
        return;
    if (enemies)
        alarm->showAllAnimated();
    else
        alarm->hideAllAnimated();
}

void Hut::onResourceCollected(eEvent, const RBS::String&, const ParamList& params)
{
    const ResourceList resources = params.getResources("resources");
    if (Storage* storage = Storage::getInstance())
        storage->addResources(resources);
    // The gain is shown even when there is no storage to receive it.
    showGainedResources(resources);
}

} // namespace Game
