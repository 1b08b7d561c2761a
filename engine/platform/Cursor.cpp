/*
 * Draws the mouse cursor either as a system cursor shape or as a picture child. Setters and mouse
 * moves only clear m_applied; the next update() follows the mouse, chooses a state and calls
 * apply() if that flag is clear or the state changed, so several changes in a frame cost one
 * switch. init() must run before loadModes(), which reads the ini that init() fetched. Confining
 * the mouse runs apart from this: updateClip() is called from init() and then by the device and
 * activation events until deinit().
 */
#include "engine/platform/Cursor.h"

#include "engine/base/ValueTypeText.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iInput.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/base/iTexture.h"
#include "engine/graphics/TextureCreator.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"

namespace {

constexpr const char* kCursorIni = "config/common/cursor.ini";
// Indexed by kNormalState, kActiveState and kPressedState, so the order must match their values 0,
// 1 and 2.
constexpr const char* kStateNames[] = {"normal", "active", "pressed"};
// Clockwise from up; the numbers in arrowIndexOf are indices into this order.
constexpr const char* kArrowNames[] = {"u", "ur", "r", "dr", "d", "dl", "l", "ul"};

using ClipDelegate = MethodDelegate0<cCursor, void>;

RBS::String stateKey(const char* prefix, const char* state) { return RBS::String(prefix) + state; }

// The difference of the two comparisons is 1, 0 or -1: 2.5 gives 1 - 0 = 1 and -2.5 gives 0 - 1 =
// -1.
int signOf(float value) { return (value > 0.0f) - (value < 0.0f); }

// The arrow of a direction, by the signs of its components: the mouse scrolls against the arrow.
int arrowIndexOf(const Vector2& direction)
{
    // [sign x + 1][sign y + 1]; -1 for (0, 0).
    static constexpr int kArrows[3][3] = {{3, 2, 1}, {4, -1, 0}, {5, 6, 7}};
    // The direction (1, 0) reads row 2, column 1, which is 6, the arrow "l"; (0, 1) reads row 1,
    // column 2, which is 0, the arrow "u".
    return kArrows[signOf(direction.x) + 1][signOf(direction.y) + 1];
}

// The states of the mode, or of the first mode when it has none; null without modes.
template <class States>
const States* findStates(const std::map<int, States>& modes, int mode)
{
    // Needed for the fallback below: begin() of an empty map must not be dereferenced.
    if (modes.empty())
        return nullptr;
    const auto found = modes.find(mode);
    return &(found != modes.end() ? found : modes.begin())->second;
}

} // namespace

cCursor::cCursor(UI::cControl* parent, os::iSystemCursor& system)
    : UI::cControl(parent), m_system(system), m_alphaCursors(system.drawsAlphaShapes())
{}

cCursor::~cCursor() = default;

void cCursor::init()
{
    setInheritTransform(false);
    m_picture = UI::createControl<UI::cPicture>(this);
    // showSoftware() places the picture at minus the hot spot, which puts the hot spot on the
    // mouse only if the picture is not centred on its position.
    m_picture->setTransformFlag(UI::TRANSFORM_CENTERED, false);
    // Kept in a member because loadModes() reads the sections of the modes from it later.
    m_ini = iResourceManager::getInstance()->getIni(kCursorIni);
    load(*m_ini, "COMMON");
    setHardware(readBoolSetting("Input", "hardware_cursor"));
    if (const iInput* input = iInput::getInstance())
        setPosition(input->getMousePosition());
    updateClip();
    subscribeClipUpdates();
}

void cCursor::deinit()
{
    // Fired first, so that whoever holds a pointer drops it while the cursor is still whole.
    deinitialised.fire();
    unsubscribeClipUpdates();
    m_system.release();
    // Hidden before the shapes are destroyed, as one of them may be the shape on show. The
    // software states hold just names and hot spots and can stay.
    m_system.hide();
    m_hardwareModes.clear();
    for (sHardwareState& arrow : m_hardwareArrows)
        arrow.shape.reset();
    UI::cControl::deinit();
}

void cCursor::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    // Without the section m_arrowsLoaded stays false, and chooseState() then ignores any arrow
    // direction.
    if (!ini.hasSection("ARROWS"))
        return;
    for (std::size_t i = 0; i < kArrowCount; ++i)
    {
        loadHardwareState(ini, "ARROWS", kArrowNames[i], m_hardwareArrows[i]);
        loadSoftwareState(ini, "ARROWS", kArrowNames[i], m_softwareArrows[i]);
    }
    m_arrowsLoaded = true;
}

void cCursor::loadModes(int mode, const RBS::String& name)
{
    const RBS::String section = name.toUpper();
    // Filled as locals and stored at the end: if a cursor file is missing and loading throws, the
    // mode keeps the states it had.
    HardwareStates hardware;
    SoftwareStates software;
    for (std::size_t i = 0; i < hardware.size(); ++i)
    {
        loadHardwareState(*m_ini, section, kStateNames[i], hardware[i]);
        loadSoftwareState(*m_ini, section, kStateNames[i], software[i]);
    }
    m_hardwareModes[mode] = std::move(hardware);
    m_softwareModes[mode] = std::move(software);
}

void cCursor::loadHardwareState(const iIni& ini, const RBS::String& section, const char* state, sHardwareState& out)
{
    Point hotSpot;
    fromString(hotSpot, ini.getValue(section, stateKey("hardware_hotspot_", state)));
    // Only the picture's key depends on alpha support; the hot spot comes from the hardware key in
    // both cases.
    const RBS::String& file =
        ini.getValue(section, stateKey(m_alphaCursors ? "software_picture_" : "hardware_picture_", state));
    out.shape = loadCursorFile(file, hotSpot);
    out.hotSpot = hotSpot;
}

void cCursor::loadSoftwareState(const iIni& ini, const RBS::String& section, const char* state, sSoftwareState& out)
{
    out.picture = ini.getValue(section, stateKey("software_picture_", state));
    const RBS::String& hotSpot = ini.getValue(section, stateKey("software_hotspot_", state));
    // A given hot spot wins. Without one the picture's texture must be fetched for its size, so a
    // state without a picture gets (0, 0) instead.
    if (!hotSpot.isEmpty())
    {
        out.hotSpot = Vector2();
        fromString(out.hotSpot, hotSpot);
    }
    else if (out.picture.isEmpty())
        out.hotSpot = Vector2();
    else
    {
        const sTextureRegion& region = iResourceManager::getInstance()->getTexture(out.picture)->getRegion();
        // Whole-number halves: a picture of 33 x 32 gets the hot spot (16, 16).
        out.hotSpot = Vector2(float(region.logicalWidth / 2), float(region.logicalHeight / 2));
    }
}

std::unique_ptr<os::iCursorShape> cCursor::loadCursorFile(const RBS::String& file, Point hotSpot)
{
    if (!iFileManager::getInstance()->exists(file))
        throw Debug::Exception("Can't load cursor from file " + file);
    return cTextureCreator::getInstance()->createCursor(file, hotSpot, m_alphaCursors, m_system);
}

void cCursor::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_applied = false;
}

void cCursor::setArrowDirection(const Vector2& direction)
{
    if (direction.x == m_arrowDirection.x && direction.y == m_arrowDirection.y)
        return;
    // Turning from one arrow to another leaves the state at kArrowState, so update() would see no
    // change; clearing the flag is what makes the new arrow show.
    m_arrowDirection = direction;
    m_applied = false;
}

void cCursor::setHardware(bool hardware)
{
    if (hardware == m_hardware)
        return;
    m_hardware = hardware;
    m_applied = false;
}

void cCursor::update()
{
    iInput* input = iInput::getInstance();
    if (isEnabledInTree() && isVisible())
    {
        setPosition(input->getMousePosition());
        const int state = chooseState();
        if (state != m_state)
        {
            m_state = state;
            m_applied = false;
        }
        if (!m_applied)
            apply();
    }
    else
    {
        // Both forms are hidden, since either may have been on show.
        m_system.hide();
        m_picture->hide();
        // Shown again, it shows its state anew.
        m_applied = false;
    }
    // Cleared after chooseState() and apply() have read them. Whoever wants the active state or an
    // arrow to last must ask for it again before each update.
    input->setCursorActive(false);
    m_arrowDirection = Vector2();
}

int cCursor::chooseState() const
{
    // The order sets the priority: an arrow hides a pressed button, and a pressed button hides the
    // active state.
    if (m_arrowsLoaded && (m_arrowDirection.x != 0.0f || m_arrowDirection.y != 0.0f))
        return kArrowState;
    if (m_pressed)
        return kPressedState;
    return iInput::getInstance()->isCursorActive() ? kActiveState : kNormalState;
}

void cCursor::apply()
{
    // A negative mode, the initial one included, shows the system's own arrow whatever the state
    // or form.
    if (m_mode < 0)
        showSystemArrow();
    else if (m_state == kArrowState)
        applyArrow();
    else if (m_hardware)
    {
        const HardwareStates* states = findStates(m_hardwareModes, m_mode);
        // kArrowState, which is -1, was handled above, so m_state is 0 to 2 here and a valid
        // index.
        states ? showHardware((*states)[std::size_t(m_state)]) : showSystemArrow();
    }
    else
    {
        const SoftwareStates* states = findStates(m_softwareModes, m_mode);
        states ? showSoftware((*states)[std::size_t(m_state)]) : showSystemArrow();
    }
    m_applied = true;
}

void cCursor::applyArrow()
{
    const int arrow = arrowIndexOf(m_arrowDirection);
    // Happens when onShow() applies after update() has zeroed the direction while m_state is still
    // kArrowState. What shows is left alone, and the next update() chooses a state again.
    if (arrow < 0)
        return;
    if (m_hardware)
        showHardware(m_hardwareArrows[std::size_t(arrow)]);
    else
        showSoftware(m_softwareArrows[std::size_t(arrow)]);
}

void cCursor::showSystemArrow()
{
    m_picture->hide();
    m_system.showArrow();
}

void cCursor::showHardware(const sHardwareState& state)
{
    m_picture->hide();
    m_system.show(*state.shape);
}

void cCursor::showSoftware(const sSoftwareState& state)
{
    m_system.hide();
    m_picture->show();
    m_picture->setPicture(state.picture);
    // With the hot spot (16, 16) the picture sits at (-16, -16), so its pixel (16, 16) lies on the
    // mouse position.
    m_picture->setPosition(Vector2() - state.hotSpot);
}

void cCursor::onShow()
{
    UI::cControl::onShow();
    // Shows the cursor at once instead of at the next update. It uses the picture child, so init()
    // must have run.
    apply();
}

void cCursor::onEnable()
{
    addKeyListener(eControl::MouseLeftDown, new MethodDelegate0<cCursor, void>(this, &cCursor::onLeftDown));
    addKeyListener(eControl::MouseLeftUp, new MethodDelegate0<cCursor, void>(this, &cCursor::onLeftUp));
    addKeyListener(eControl::MouseRightDown, new MethodDelegate0<cCursor, void>(this, &cCursor::onRightDown));
    addKeyListener(eControl::MouseRightUp, new MethodDelegate0<cCursor, void>(this, &cCursor::onRightUp));
}

void cCursor::onDisable()
{
    // Mirrors onEnable(): each fresh delegate names the key and method of one added there. A
    // listener added there needs its counterpart here, or it outlasts the disabling.
    removeKeyListener(eControl::MouseLeftDown, new MethodDelegate0<cCursor, void>(this, &cCursor::onLeftDown));
    removeKeyListener(eControl::MouseLeftUp, new MethodDelegate0<cCursor, void>(this, &cCursor::onLeftUp));
    removeKeyListener(eControl::MouseRightDown, new MethodDelegate0<cCursor, void>(this, &cCursor::onRightDown));
    removeKeyListener(eControl::MouseRightUp, new MethodDelegate0<cCursor, void>(this, &cCursor::onRightUp));
}

void cCursor::setMouseWireframe(int mode)
{
    iGraphics* graphics = iGraphics::getInstance();
    if (graphics && readBoolSetting("Debug", "enable_debug_features") && readBoolSetting("Debug", "mouse_wireframe"))
        graphics->setWireframeMode(mode);
}

void cCursor::onMouseMove()
{
    const iPlatform* platform = iPlatform::getInstance();
    // Over the active window the next update() sets the cursor anew; otherwise the system arrow
    // shows straight away.
    if (platform && platform->isActive())
        m_applied = false;
    else
        m_system.showArrow();
}

void cCursor::updateClip()
{
    const iPlatform* platform = iPlatform::getInstance();
    const iGraphics* graphics = iGraphics::getInstance();
    if (!graphics || !platform || !platform->isActive() || !readBoolSetting("Graphics", "fullscreen", true))
    {
        m_system.release();
        return;
    }
    const Vector2 offset = graphics->getOffset();
    const Point screen = graphics->getScreenSize();
    const int left = int(offset.x);
    const int top = int(offset.y);
    // The offset counts as a border on both sides: a 1920 x 1080 screen with offset (240, 0)
    // confines the mouse to 240 to 1680 across and 0 to 1080 down.
    m_system.confine(left, top, screen.x - left, screen.y - top);
}

void cCursor::subscribeClipUpdates()
{
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.add(new ClipDelegate(this, &cCursor::updateClip));
    if (iPlatform* platform = iPlatform::getInstance())
    {
        platform->onActivated.add(new ClipDelegate(this, &cCursor::updateClip));
        platform->onDeactivated.add(new ClipDelegate(this, &cCursor::updateClip));
    }
}

void cCursor::unsubscribeClipUpdates()
{
    // Must name the same events as subscribeClipUpdates(), or an event could call updateClip() on
    // a destroyed cursor.
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.remove(new ClipDelegate(this, &cCursor::updateClip));
    if (iPlatform* platform = iPlatform::getInstance())
    {
        platform->onActivated.remove(new ClipDelegate(this, &cCursor::updateClip));
        platform->onDeactivated.remove(new ClipDelegate(this, &cCursor::updateClip));
    }
}
