/*
 * Builds the level's background from an ini file and the level XML, and converts between level and
 * screen coordinates. init fixes the order: the size first, then the settings of pictures and
 * zones, then the level, which may replace the chase zones and adds the caustics. updateScreenMode
 * then selects which of the stored zones counts, with no reloading. The free debug functions
 * convert their points through the Terrain singleton; moveTowards is plain vector arithmetic and
 * needs no Terrain.
 */
#include "game/world/Terrain.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/base/iXml.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "game/effects/Caustics.h"

namespace Game {

namespace {

const char* const kZonesCheat = "DE";
const char* const kTerrainIni = "config/game/terrain.ini";
const char* const kCausticsIni = "config/game/environment/caustics.ini";
// Indexed by eScreenMode, so the order must stay normal, then wide.
const char* const kZoneSections[] = {"ENEMY_SAFETY_ZONES_NORMAL", "ENEMY_SAFETY_ZONES_WIDE"};
constexpr float kGroundDepth = -1000.0f;
// Lies between the ground at -1000 and the overlay at 0, so the caustics show above the ground
// picture and under the overlay.
constexpr float kCausticsDepth = -1.0f;
constexpr unsigned kZoneColour = 0xFFFF0000u;

// The rectangle's corners: top-left, top-right, bottom-right, bottom-left.
Polygon cornersOf(const Rect& rect)
{
    Polygon polygon;
    polygon.addPoint(rect.min);
    polygon.addPoint(Vector2(rect.max.x, rect.min.y));
    polygon.addPoint(rect.max);
    polygon.addPoint(Vector2(rect.min.x, rect.max.y));
    return polygon;
}

void logGame(const char* text) { writeLogLine("game", eLogLevel::Notice, text); }

iGraphics* graphics() { return iGraphics::getInstance(); }

} // namespace

Terrain::Terrain(UI::cControl* parent) : cAlignedPanel(parent) {}

void Terrain::init()
{
    cAlignedPanel::init();
    logGame("Terain start creation.");
    // Both pictures must exist before the loading calls below, which use them unchecked.
    m_groundPicture = UI::createControl<UI::cPicture>(this);
    m_overlayPicture = UI::createControl<UI::cPicture>(this);
    // Has to come before the loading, because the zone offsets, the picture positions and the
    // caustics area are all worked out from m_size.
    readSize();
    const Rect whole(Vector2(0.0f, 0.0f), m_size);
    m_alarmRects = {whole, whole};
    m_chaseZones = {cornersOf(whole), cornersOf(whole)};
    loadConfiguration(*iResourceManager::getInstance()->getIni(kTerrainIni));
    loadLevel(*iResourceManager::getInstance()->getXml(campaignContentPath("levels/%02d/level.xml")));
    // A restored device may have another size, so the screen mode is worked out again each time.
    if (iGraphics* renderer = graphics())
        renderer->onDeviceRestored.add(newScreenModeDelegate());
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kZonesCheat, newZonesCheat());
    logGame("Terrain created.");
}

void Terrain::deinit()
{
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kZonesCheat, newZonesCheat());
    if (iGraphics* renderer = graphics())
        renderer->onDeviceRestored.remove(newScreenModeDelegate());
    cAlignedPanel::deinit();
    logGame("Terrain destroyed.");
}

// Makes a new delegate on each call. init and deinit therefore pass different objects for the same
// target and method, and both should go through this helper to stay alike.
iDelegate0<void>* Terrain::newZonesCheat()
{
    return new MethodDelegate0<Terrain, void>(this, &Terrain::toggleDebugZones);
}

iDelegate0<void>* Terrain::newScreenModeDelegate()
{
    return new MethodDelegate0<Terrain, void>(this, &Terrain::updateScreenMode);
}

void Terrain::update()
{
    cAlignedPanel::update();
    if (m_drawDebugZones)
        debugDrawPolygon(getChaseZone(), Vector2(0.0f, 0.0f), Color(kZoneColour));
}

// Without settings the default size from the class stays in force.
void Terrain::readSize()
{
    if (const iSettings* settings = iSettings::getInstance())
    {
        fromString(m_size.x, settings->get("Graphics", "width"));
        fromString(m_size.y, settings->get("Graphics", "height"));
    }
}

void Terrain::loadConfiguration(const iIni& ini)
{
    load(ini, "COMMON");
    m_groundPicture->load(ini, "PICTURE");
    m_groundPicture->setDepth(kGroundDepth);
    m_groundPicture->setBlendFlag(UI::BLEND_IGNORE_ALPHA, true);
    // Reads the same section as the ground picture, so the depth and the blend flag set here are
    // what tell the two apart.
    m_overlayPicture->load(ini, "PICTURE");
    m_overlayPicture->setDepth(0.0f);
    for (int mode = SCREEN_NORMAL; mode <= SCREEN_WIDE; ++mode)
        readZones(ini, kZoneSections[mode], mode);
    const Vector2 half = m_size * 0.5f;
    for (int mode = SCREEN_NORMAL; mode <= SCREEN_WIDE; ++mode)
    {
        // Rectangles in the file are relative to the terrain's centre. Adding half the size counts
        // them from the corner instead: on 1024 by 768, the point (-100, 50) becomes (412, 434).
        m_alarmRects[size_t(mode)].translate(half);
        m_chaseZones[size_t(mode)].translate(half);
    }
}

void Terrain::readZones(const iIni& ini, const char* section, int mode)
{
    fromString(m_alarmRects[size_t(mode)], ini.getValue(section, "alarm_rect"));
    if (!ini.hasValue(section, "chase_rect"))
        return;
    Rect chase;
    fromString(chase, ini.getValue(section, "chase_rect"));
    // Kept as a polygon because a level may put an outline of another shape in its place.
    m_chaseZones[size_t(mode)] = cornersOf(chase);
}

void Terrain::loadLevel(const iXml& level)
{
    const iXml* terrain = level.getChild("terrain");
    // The exception names the file and line, so that a broken level can be found from the message.
    if (!terrain)
        throw Debug::Exception(
            RBS::format("'%1%', line %2%: the level has no terrain.", level.getName(), level.getLine()));
    const Vector2 half = m_size * 0.5f;
    for (UI::cPicture* picture : {m_groundPicture, m_overlayPicture})
    {
        picture->setPicture(terrain->getAttribute("texture"));
        picture->setPosition(half);
    }
    if (terrain->hasAttribute("enemy_chase_zone"))
    {
        Polygon zone;
        fromString(zone, terrain->getAttribute("enemy_chase_zone"));
        // The level's zone is centre-based like those of the ini file and needs the same shift.
        zone.translate(half);
        // One outline serves both screen modes and replaces what loadConfiguration stored, which
        // is why init loads the level second.
        m_chaseZones = {zone, zone};
        m_chaseZoneFromLevel = true;
    }
    updateScreenMode();
    if (const iXml* environment = level.getChild("environment"))
        loadCaustics(*environment);
}

void Terrain::loadCaustics(const iXml& environment)
{
    std::vector<iXml*> elements;
    environment.getChildren("caustics", elements);
    // Read after loadLevel has set the texture, so the extent is that of this level's picture.
    const Rect ground = m_groundPicture->getTextureRect();
    for (const iXml* element : elements)
    {
        const RBS::String& type = element->getAttribute("type");
        if (type.isEmpty())
            throw Debug::Exception("Caustics type is not specified.");
        Caustics* caustics = UI::createControl<Caustics>(this);
        m_caustics.push_back(caustics);
        caustics->setArea(m_size, ground.max - ground.min);
        // The settings shared by the type come first and the level's own element second, so the
        // element has the last word on a value that both set.
        caustics->load(*iResourceManager::getInstance()->getIni(kCausticsIni), type);
        caustics->load(*element);
        caustics->setDepth(kCausticsDepth);
    }
}

void Terrain::updateScreenMode()
{
    const iGraphics* renderer = graphics();
    const Vector2 area = renderer ? Vector2(float(renderer->getWidth()), float(renderer->getHeight())) : m_size;
    // 1024 by 768 gives 1.3333, just under the limit, and stays normal; 1280 by 720 gives 1.78 and
    // is wide. The height is tested first to avoid a division by zero, and a height of 0 counts as
    // normal.
    m_screenMode = area.y > 0.0f && area.x / area.y > kWideRatio ? SCREEN_WIDE : SCREEN_NORMAL;
}

Vector2 Terrain::worldToScreen(const Vector2& point) const { return point * getWorldMatrix(); }

// Undoes worldToScreen. The matrix is inverted anew on each call, so the result follows the panel
// when it moves.
Vector2 Terrain::screenToWorld(const Vector2& point) const
{
    Matrix3 inverse;
    getWorldMatrix().getInverse(inverse);
    return point * inverse;
}

Vector2 Terrain::cursorToWorld() const { return screenToWorld(getMousePosition()); }

Vector2 Terrain::screenCentreToWorld() const
{
    const iGraphics* renderer = graphics();
    const Point size = renderer ? renderer->getSize() : Point();
    // Converted to float before halving, so an odd size keeps its half: 1025 gives 512.5.
    return screenToWorld(Vector2(float(size.x), float(size.y)) * 0.5f);
}

// Draws nothing while the renderer or the Terrain is absent, so callers need no check of their
// own.
void debugDrawLine(const Vector2& from, const Vector2& to, const Color& colour)
{
    iGraphics* renderer = graphics();
    const Terrain* terrain = Terrain::getInstance();
    if (renderer && terrain)
        renderer->addDebugLine(terrain->worldToScreen(from), terrain->worldToScreen(to), colour.toARGB());
}

void debugDrawPoint(const Vector2& point, const Color& colour)
{
    iGraphics* renderer = graphics();
    const Terrain* terrain = Terrain::getInstance();
    if (renderer && terrain)
        renderer->addDebugPoint(terrain->worldToScreen(point), colour.toARGB());
}

void debugDrawPolygon(const Polygon& polygon, const Vector2& offset, const Color& colour)
{
    // With four points the last pass has i = 3 and asks for point 4, which wraps to point 0. An
    // empty polygon draws nothing.
    for (size_t i = 0; i < polygon.size(); ++i)
        debugDrawLine(polygon[i] + offset, polygon.wrappedPoint(i + 1) + offset, colour);
}

Vector2 moveTowards(const Vector2& from, const Vector2& to, float speed, float timeStep)
{
    const float step = speed * timeStep;
    const Vector2 between = to - from;
    const float distance = Math::sqrt(between.x * between.x + between.y * between.y);
    // Prevents overshooting, and with a step of 0 or more it also returns before the division when
    // both points are the same.
    if (step >= distance)
        return to;
    // From (0, 0) to (30, 40) at speed 20 for 0.5, the step is 10 and the distance 50, so a fifth
    // of the way gives (6, 8).
    return from + between * (step / distance);
}

} // namespace Game
