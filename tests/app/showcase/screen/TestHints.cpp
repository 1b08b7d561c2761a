/*
 * Shows three plates with hint clouds and drives one of them from a small demo store. cTestHints
 * makes the store first, then the owners, each of which keeps its hint data and lends it to its
 * holder. Each frame the wood count and the storehouse's progress are brought up to date before
 * the base update, and each owner works out its own hover from the mouse. A button sends the
 * storehouse a separate message.
 */
#include "tests/app/showcase/screen/TestHints.h"

#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "game/interface/HintDataResource.h"
#include "game/interface/HintDataText.h"
#include "game/interface/HintDataTrade.h"
#include "game/interface/HintHolder.h"
#include "game/world/Storage.h"

#include <cmath>
#include <utility>

namespace {

constexpr const char* kHintsLayout = "config/test_hints.ini";
// The highest wood count of the demo store. It sets the wrap in update, the full mark of the
// progress bar and the amount in the message.
constexpr uint32_t kMostWood = 9;

const iIni& hintsIni() { return *iResourceManager::getInstance()->getIni(kHintsLayout); }

std::unique_ptr<Game::iHintData> makeStorehouseHint()
{
    auto hint = std::make_unique<Game::HintDataResource>();
    hint->setTitle(getLocalizedText("test_hint_storehouse"));
    // This line carries the flag for turning red when something is lacking; the upkeep line below
    // carries no flags.
    hint->addLine(getLocalizedText("test_hint_upgrade"), {1, 0, 0}, {0, 5, 2, 0},
                  Game::HintDataResource::LINE_RED_WHEN_LACKING);
    hint->addLine(getLocalizedText("test_hint_upkeep"), {0, 0, 0}, {1, 0, 0, 1}, 0);
    return hint;
}

std::unique_ptr<Game::iHintData> makeTraderHint()
{
    auto hint = std::make_unique<Game::HintDataTrade>();
    hint->setTitle(getLocalizedText("test_hint_trader"));
    hint->setTrade(RESOURCE_WOOD, 6, RESOURCE_MONEY, 2);
    return hint;
}

std::unique_ptr<Game::iHintData> makeWellHint()
{
    auto hint = std::make_unique<Game::HintDataText>();
    hint->setTitle(getLocalizedText("test_hint_well"));
    hint->addLine(getLocalizedText("test_hint_well_line_1"));
    hint->addLine(getLocalizedText("test_hint_well_line_2"));
    return hint;
}

} // namespace

cTestHintOwner::~cTestHintOwner() = default;

void cTestHintOwner::build(const iIni& ini, const RBS::String& section, std::unique_ptr<Game::iHintData> hint)
{
    load(ini, section);
    m_plate = UI::createControl<UI::cPicture>(this);
    m_plate->load(ini, section + "_PLATE");
    // The owner takes the data before the holder sees it, because setHint gets only a raw pointer
    // and m_hint must keep the object alive.
    m_hint = std::move(hint);
    m_holder = new Game::HintHolder(this);
    m_holder->init();
    m_holder->load(ini, section + "_HINT");
    m_holder->setHint(m_hint.get());
}

void cTestHintOwner::update()
{
    const Vector2 offset = getMousePosition() - m_plate->getWorldPosition();
    // The half size is scaled to world units before the test. With a half width of 50 and a scale
    // of 2, the plate reaches 100 to either side of its centre, and an offset of exactly 100 is
    // already outside.
    const Vector2 scale = m_plate->getWorldScale();
    const Vector2 half = m_plate->getHalfSize();
    // Set before the base update, so that what runs there works with this frame's mouse position.
    m_holder->setHovered(std::fabs(offset.x) < half.x * scale.x && std::fabs(offset.y) < half.y * scale.y);
    UI::cControl::update();
    m_holder->setHint(m_hint.get());
}

// The constructor and destructor are defined here because the header only declares Storage, and
// unique_ptr needs the complete type to delete it.
cTestHints::cTestHints(UI::cControl* parent) : UI::cControl(parent) {}

cTestHints::~cTestHints() = default;

void cTestHints::init()
{
    show();
    enable();
    activate();
    makeStore();
    const iIni& ini = hintsIni();
    // Only this owner is remembered, since the progress in update and the button's message both go
    // to it.
    m_storehouse = makeOwner(ini, "STOREHOUSE", makeStorehouseHint());
    m_storehouse->getHolder()->showProgress(true);
    makeOwner(ini, "TRADER", makeTraderHint());
    makeOwner(ini, "WELL", makeWellHint());
    UI::iButton::create(this, ini, "MESSAGE_BUTTON")
        ->clicked.add(new MethodDelegate1<cTestHints, void, UI::iButton*>(this, &cTestHints::onMessageClicked));
}

void cTestHints::makeStore()
{
    // A store that already exists is left alone. m_store then stays null, and update changes
    // neither the wood nor the progress.
    if (Game::Storage::getInstance())
        return;
    iResourceManager& resources = *iResourceManager::getInstance();
    const RBS::String levelFile = campaignContentPath("levels/%02d/level.xml");
    try
    {
        resources.load(levelFile);
        m_store = std::make_unique<Game::Storage>();
        m_store->stock = {9, 0, 3, 4};
    }
    catch (const Debug::Exception& error)
    {
        // A failure costs only the demo store: m_store stays null, which update checks, and the
        // hints are still made.
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The test screen's hints go without a store: %1%", error.getMessage()));
    }
    // Reached after success and after a caught failure alike, so the level file does not stay
    // loaded for the screen's lifetime.
    resources.unload(levelFile);
}

cTestHintOwner* cTestHints::makeOwner(const iIni& ini, const char* section, std::unique_ptr<Game::iHintData> hint)
{
    auto* owner = UI::createControl<cTestHintOwner>(this);
    owner->build(ini, section, std::move(hint));
    return owner;
}

void cTestHints::update()
{
    if (m_store)
    {
        m_woodTime += getGameDelta();
        // Only whole seconds count and the rest is carried over. If 0.7 was left and the frame
        // took 0.5, the sum is 1.2: one wood is added and 0.2 stays.
        const float whole = std::floor(m_woodTime);
        m_woodTime -= whole;
        uint32_t& wood = m_store->stock[RESOURCE_WOOD];
        // The remainder by 10 keeps the count from 0 to 9: 9 plus 1 gives 0, and a long frame that
        // adds 3 to 8 gives 1.
        wood = (wood + uint32_t(whole)) % (kMostWood + 1);
        m_storehouse->getHolder()->setProgress(float(wood) / float(kMostWood));
    }
    UI::cControl::update();
}

void cTestHints::onMessageClicked(UI::iButton*)
{
    auto message = std::make_unique<Game::HintDataResource>();
    message->setTitle(getLocalizedText("test_hint_not_enough"));
    // The amount is 10, one above the peak that update lets the demo store reach.
    message->addLine(RBS::String(), {0, 0, 0}, {0, kMostWood + 1, 0, 0}, Game::HintDataResource::LINE_ALWAYS_RED);
    // release gives up ownership with the call, unlike the hover hint, which its owner keeps.
    m_storehouse->getHolder()->showMessage(message.release());
}
