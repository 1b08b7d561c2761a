#pragma once

#include "game/objects/Building.h"

#include <utility>
#include <vector>

namespace UI {
class cPicture;
}

namespace Game {

// The home of one character kind (workers, clerks or warriors). Each level houses a number of
// residents, made when the hut reaches the level or is repaired (never removed when a level needs
// fewer); it counts who is inside, lets them out at least leave_interval apart, takes the
// deliveries of its own kind at its door while it stands, shows a mark per resident place and
// alarm pictures while enemies are about. Residents are kept in the order they were made: the
// first inside is the figure at the door. A hut deleted while the world stands (a load that failed
// after its residents were made, a hut dropped before the world took it) takes its residents along.
class Hut : public Building
{
public:
    static constexpr float kDefaultLeaveInterval = 0.1f;

    eObjectType getType() const override { return OBJECT_TYPE_HUT; }
    void deinit() override;
    void update() override;
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onObjectReleased(Object* object) override;

    int32_t getDeliveryNode(eCharacter kind) const override;
    bool housesCharacters(const CharacterList& kinds) const override;

    // A resident came in (or went out): counted, figures and marks brought up to date; any
    // departure starts the pause before the next unforced one.
    void characterEntered(iCharacter& character);
    void characterLeft(iCharacter& character);
    // A resident that came home to the ruined hut: no longer one.
    void removeResident(iCharacter& character);
    // An unforced departure may happen now.
    bool mayLeave() const { return m_leaveTimer <= 0.0f; }
    // The first available resident, else the first one; null when there is none.
    iCharacter* getResidentForPost() const;
    uint32_t getLevelResidents() const;

    eCharacter getHousedKind() const { return m_housedKind; }
    int32_t getDoorNode() const { return m_doorNode; }
    uint32_t getInsideCount() const { return m_insideCount; }
    const RBS::String& getCharacterIni() const { return m_characterIni; }
    // In the order they were made, each with whether it is inside.
    const std::vector<std::pair<iCharacter*, bool>>& getResidents() const { return m_residents; }
    const std::vector<UI::cPicture*>& getResidentMarks() const { return m_residentMarks; }
    bool isAlarmOn() const { return m_alarmOn; }

protected:
    void onBuildingChanged() override;
    // The building's hint and, under its order, the residents that order leaves the hut with.
    void composeHint(HintDataResource& hint) const override;

private:
    void fillResidents();
    // Out of the world and deleted, unless the world is closing and takes every object down itself.
    void takeResidentsAlong();
    void interruptResidents();
    void refreshFigures();
    void refreshMarks();
    void refreshAlarm();
    cPanelFX* getAlarmPictures() const;
    void onResourceCollected(eEvent event, const RBS::String& key, const ParamList& params);
    std::pair<iCharacter*, bool>* findResident(const iCharacter& character);

    int32_t m_doorNode = -1;
    uint32_t m_insideCount = 0;
    RBS::String m_characterIni;
    eCharacter m_housedKind = CHARACTER_COUNT;
    std::vector<std::pair<iCharacter*, bool>> m_residents;
    std::vector<UI::cPicture*> m_residentMarks;
    RBS::String m_markPictureInside;
    RBS::String m_markPictureOutside;
    bool m_alarmOn = false;
    float m_leaveTimer = 0.0f;
    float m_leaveInterval = kDefaultLeaveInterval;
    // Per level from 0: the residents it houses and its alarm pictures (none for level 0).
    std::vector<std::pair<uint32_t, cPanelFX*>> m_levelResidents;
    bool m_subscribed = false;
};

} // namespace Game
