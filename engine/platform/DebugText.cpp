/*
 * Collects debugging text during a frame and shows it over a background sized to fit. printLine
 * and addLine append to a buffer and setFrameStatistics stores counts; update joins these with the
 * frame rate and mouse position, passes both controls to the caller's function, then empties the
 * buffer. A line therefore has to arrive before the update that is to show it. The key handlers
 * change flags, modes and visibility, and the next update rebuilds the text and extent from them.
 */
#include "engine/platform/DebugText.h"

#include "engine/base/Delegate.h"
#include "engine/base/Time.h"
#include "engine/base/iFontManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iInput.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Debug {

namespace {

constexpr const char* kIni = "config/common/debug_text.ini";
// Around the text, in game units.
constexpr float kMargin = 10.0f;

using KeyDelegate = MethodDelegate0<DebugText, void>;

} // namespace

DebugText::DebugText()
{
    // The ini comes first, because the names of the font files and the picture loaded below are
    // read from it.
    iResourceManager& resources = *iResourceManager::getInstance();
    resources.load(kIni);
    const iIni& ini = *resources.getIni(kIni);
    // Every style of the text's font: the text control measures with all of them.
    const iFontManager::sFontDesc& font = iFontManager::getInstance()->getFont(ini.getValue("TEXT", "font"));
    // A style may leave a name empty; it is skipped instead of being passed to load.
    for (int style = 0; style < kFontStyleCount; ++style)
        for (const RBS::String& file : {font.fontNames[style], font.textureNames[style]})
            if (!file.isEmpty())
                resources.load(file);
    resources.load(ini.getValue("BACK", "picture"));

    m_background = UI::createControl<UI::cPicture>(nullptr);
    m_text = UI::createControl<UI::cText>(nullptr);
    m_background->load(ini, "BACK");
    m_text->load(ini, "TEXT");
    m_background->hide();
    m_text->hide();
    m_backgroundColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    m_background->setColor(m_backgroundColor);
    for (UI::cControl* control : {static_cast<UI::cControl*>(m_background), static_cast<UI::cControl*>(m_text)})
    {
        control->deactivate();
        control->disable();
    }

    // Returning here leaves every show flag false and the keys unsubscribed, though both controls
    // exist and the other methods can use them.
    if (!readBoolSetting("Debug", "enable_debug_features"))
        return;
    m_showFps = readBoolSetting("Debug", "show_fps");
    m_showCursorPosition = readBoolSetting("Debug", "show_cursor_pos");
    m_showTriangles = readBoolSetting("Debug", "show_triangles");
    m_showCustomInfo = readBoolSetting("Debug", "show_custom_info");
    subscribeKeys();
}

DebugText::~DebugText()
{
    unsubscribeKeys();
    UI::deleteControl(m_background);
    UI::deleteControl(m_text);
}

void DebugText::subscribeKeys()
{
    if (iInput* input = iInput::getInstance())
    {
        input->addControlListener(eControl::MouseMiddleDown, new KeyDelegate(this, &DebugText::toggle));
        input->addControlListener(eControl::F1, new KeyDelegate(this, &DebugText::onKey));
    }
}

void DebugText::unsubscribeKeys()
{
    if (iInput* input = iInput::getInstance())
    {
        // No pointer to the subscribed delegates is kept, so new ones with the same object and
        // method name them. These pairs must mirror subscribeKeys.
        input->removeControlListener(eControl::MouseMiddleDown, new KeyDelegate(this, &DebugText::toggle));
        input->removeControlListener(eControl::F1, new KeyDelegate(this, &DebugText::onKey));
    }
}

void DebugText::update(UI::ControlFunction run)
{
    if (!m_shown)
        return;
    m_text->setText(buildText().trim());
    // The text runs first because the background is fitted to the size read from it afterwards.
    run(m_text);
    if (m_backgroundMode != kNoBackground)
    {
        const Vector2 size = m_text->getTextSize();
        // Keeping the maximum stops the background from changing width with the digits: text
        // widths of 200 and then 180 both give 210.
        m_backgroundExtent.x = std::max(m_backgroundExtent.x, size.x + kMargin);
        m_backgroundExtent.y = std::max(m_backgroundExtent.y, size.y + kMargin);
        m_background->setScale(m_backgroundExtent);
        run(m_background);
    }
    m_customText.clear();
}

RBS::String DebugText::buildText() const
{
    RBS::String text;
    if (m_showFps)
        if (const iTime* time = iTime::getInstance())
            text += RBS::String::printf("FPS: %d\n", int(time->getFps()));
    if (m_showCursorPosition)
        if (const iInput* input = iInput::getInstance())
        {
            const Vector2 mouse = input->getMousePosition();
            text += RBS::String::printf("X: %d\nY: %d\n", int(mouse.x), int(mouse.y));
        }
    // The statistics end in a blank line of their own. Without them one newline is added, so "FPS:
    // 60" is still set apart from the printed lines.
    if (m_showTriangles)
        text += RBS::String::printf("Triangles: %u\nChunks: %u\n\n", m_triangles, m_batches);
    else if (!text.isEmpty())
        text += "\n";
    return text + m_customText;
}

void DebugText::addLine(const RBS::String& text)
{
    // Lines are dropped while hidden, since update then returns before it would empty the buffer.
    if (!m_shown || !m_showCustomInfo)
        return;
    m_customText += text;
    m_customText += "\n";
}

void DebugText::toggle()
{
    m_shown = !m_shown;
    m_text->setVisible(m_shown);
    m_background->setVisible(m_shown);
    m_backgroundExtent = Vector2();
}

void DebugText::cycleBackground()
{
    // From the initial 1, presses give 2, 0 and 1 again.
    m_backgroundMode = (m_backgroundMode + 1) % 3;
    if (m_backgroundMode == kNoBackground)
    {
        m_background->hide();
        return;
    }
    m_backgroundExtent = Vector2();
    m_backgroundColor.a = m_backgroundMode == kOpaque ? 1.0f : 0.5f;
    m_background->setColor(m_backgroundColor);
    m_background->setVisible(m_shown);
}

// The tests are independent, so modifiers held together all act in this order: Alt with Ctrl on a
// hidden overlay shows it and then cycles the background.
void DebugText::onKey()
{
    const iInput& input = *iInput::getInstance();
    if (input.isControlDown(eControl::Alt))
        toggle();
    if (input.isControlDown(eControl::Ctrl) && m_shown)
        cycleBackground();
    if (input.isControlDown(eControl::Shift) && m_shown)
    {
        m_showCustomInfo = !m_showCustomInfo;
        m_backgroundExtent = Vector2();
    }
}

// Unlike the printed lines, the counts stay until the next call replaces them.
void DebugText::setFrameStatistics(uint32_t triangles, uint32_t batches)
{
    m_triangles = triangles;
    m_batches = batches;
}

void printLine(const RBS::String& text)
{
    if (DebugText* overlay = DebugText::getInstance())
        overlay->addLine(text);
}

} // namespace Debug
