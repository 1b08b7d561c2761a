#pragma once

#include "engine/base/Color.h"
#include "engine/base/Delegate.h"
#include "engine/base/Polygon.h"
#include "engine/base/Rect.h"
#include "engine/base/Singleton.h"
#include "engine/base/Vector2.h"
#include "engine/ui/AlignedPanel.h"

#include <array>
#include <vector>

class Caustics;
class iIni;
class iXml;

namespace Game {

// The level's ground and the control every level object hangs under: level coordinates are its
// local coordinates, and its own placement (config/game/terrain.ini [COMMON], an aligned panel)
// moves the whole level on the screen. Two pictures of the level's texture: the ground, below
// everything and drawn without alpha, and the overlay, between the ground band of objects and the
// others. It keeps the enemy alarm rectangle and chase zone of both screen modes (normal, wide)
// and lays the level's caustics over the water.
//
// init reads terrain.ini and the current level file's `terrain` (required) and `environment`;
// the cheat code "DE" draws the chase zone of the current mode.
class Terrain : public Singleton<Terrain>, public cAlignedPanel
{
public:
    enum eScreenMode
    {
        SCREEN_NORMAL = 0,
        SCREEN_WIDE = 1,
    };
    // A game area wider than this (width / height) is wide.
    static constexpr float kWideRatio = 1.334f;

    explicit Terrain(UI::cControl* parent);

    // The panel's update, then the chase zone's outline while "DE" is on.
    void update() override;
    void init() override;
    void deinit() override;

    Vector2 worldToScreen(const Vector2& point) const;
    Vector2 screenToWorld(const Vector2& point) const;
    Vector2 cursorToWorld() const;
    // The centre of the game area in level coordinates.
    Vector2 screenCentreToWorld() const;

    const Vector2& getSize() const { return m_size; }
    int getScreenMode() const { return m_screenMode; }
    const Rect& getAlarmRect() const { return m_alarmRects[size_t(m_screenMode)]; }
    const Polygon& getChaseZone() const { return m_chaseZones[size_t(m_screenMode)]; }
    const Rect& getAlarmRect(int mode) const { return m_alarmRects[size_t(mode)]; }
    const Polygon& getChaseZone(int mode) const { return m_chaseZones[size_t(mode)]; }
    bool isChaseZoneFromLevel() const { return m_chaseZoneFromLevel; }
    const std::vector<Caustics*>& getCaustics() const { return m_caustics; }
    UI::cPicture* getGroundPicture() const { return m_groundPicture; }
    UI::cPicture* getOverlayPicture() const { return m_overlayPicture; }
    bool isDrawingDebugZones() const { return m_drawDebugZones; }
    void toggleDebugZones() { m_drawDebugZones = !m_drawDebugZones; }
    // From the game area's shape (the terrain size while there is no renderer).
    void updateScreenMode();

private:
    void readSize();
    void loadConfiguration(const iIni& ini);
    void readZones(const iIni& ini, const char* section, int mode);
    void loadLevel(const iXml& level);
    void loadCaustics(const iXml& environment);
    iDelegate0<void>* newZonesCheat();
    iDelegate0<void>* newScreenModeDelegate();

    UI::cPicture* m_groundPicture = nullptr;
    UI::cPicture* m_overlayPicture = nullptr;
    std::vector<Caustics*> m_caustics;
    Vector2 m_size{1024.0f, 768.0f};
    int m_screenMode = SCREEN_NORMAL;
    std::array<Rect, 2> m_alarmRects;
    std::array<Polygon, 2> m_chaseZones;
    bool m_chaseZoneFromLevel = false;
    bool m_drawDebugZones = false;
};

// Debug lines and points in level coordinates (drawn when the renderer's debug graphics are on).
void debugDrawLine(const Vector2& from, const Vector2& to, const Color& colour);
void debugDrawPoint(const Vector2& point, const Color& colour);
// Each vertex joined to the next, the last to the first, all moved by the offset.
void debugDrawPolygon(const Polygon& polygon, const Vector2& offset, const Color& colour);
// A step of speed x time towards the target; the target itself once the step reaches it.
Vector2 moveTowards(const Vector2& from, const Vector2& to, float speed, float timeStep);

} // namespace Game
