/*
 * Drives a building from an empty site through its levels, its ruin and its repair. Loading runs
 * in stages: rules size the per-level orders, the object ini fills the pictures, the level file
 * sets the starting state, and onLoaded derives the repair orders and scores before the first
 * refresh. In play, prepareNextOrder hands one work order to the Workplace base, and the onWork
 * notifications move the building mode, run shakes, dust and fades, and end in a level change. The
 * level, the ruined flag and the mode together decide the pictures, node locks, action icon and
 * hint, so a change of state is followed by a refresh of them.
 */
#include "game/objects/Building.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/ProgressBar.h"
#include "game/effects/FxBuildDust.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/interface/ActionIcon.h"
#include "game/interface/HintDataResource.h"
#include "game/objects/RulesValues.h"
#include "game/world/BoostCalculator.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Storage.h"
#include "game/world/iLevel.h"
#include "game/world/iTrophyManager.h"

namespace Game {

namespace {

const char* const kBuildEffects = "config/game/effects/build.ini";
const char* const kRuinEffects = "config/game/effects/ruin.ini";
// Auto-destroy means a fade controller deletes itself at its end, so a pointer kept to one has to
// be cleared in its finished handler.
constexpr uint32_t kFadeFlags = cCurveController::FLAG_SET_END | cCurveController::FLAG_AUTO_DESTROY;
// The curves a controller may read under a folder name.
const char* const kChannels[] = {".pos_x", ".pos_y", ".scale", ".scale_x", ".scale_y", ".angle", ".alpha"};

// A whole unsigned 32-bit decimal and nothing else but blanks.
bool readWholeCount(const RBS::String& text, uint32_t& value)
{
    // readCount moves the position past the digits it used, and whatever follows must be blank:
    // "12 " passes, while "12a" is refused because "a" is left over.
    uint32_t position = 0;
    if (!readCount(text, position, value))
        return false;
    return text.substr(position).trim().isEmpty();
}

// The format carries one %d for the level, so "LEVEL_%d_PIC" with level 2 gives "LEVEL_2_PIC".
RBS::String levelSection(const char* format, unsigned level) { return RBS::format(format, level); }

void showPanel(cPanelFX* panel, bool shown)
{
    // Showing also resets the alpha to full, because fades leave panels partly or wholly
    // transparent. A caller that wants a transparent start must set the alpha after this call.
    panel->setVisible(shown);
    if (shown)
    {
        panel->setAlpha(1.0f);
        panel->showAll();
    }
    else
        panel->hideAll();
}

bool hasCurveFolder(iResourceManager& resources, const RBS::String& file, const RBS::String& folder)
{
    // One channel is enough: a shake may move a panel along a single axis and have no other curve
    // in its folder.
    for (const char* channel : kChannels)
        if (resources.getCurve(file, folder + channel))
            return true;
    return false;
}

} // namespace

Building::Building() = default;

Building::~Building() = default;

void Building::init()
{
    // The base is initialised before the building's own parts are added. The icon must exist
    // before links are resolved or looks refreshed, since updateActionIcon uses it without a null
    // check.
    Workplace::init();
    m_hint = std::make_unique<HintDataResource>();
    m_actionIcon = UI::createControl<ActionIcon>(getOverlayLayer());
    m_actionIcon->hide();
    readCommonKeys();
    registerEvents();
}

void Building::readCommonKeys()
{
    // Reads the settings shared by all buildings from the common ini: curve names, hint titles and
    // sounds. The curve names are checked here, at start-up, rather than when a building is first
    // built or ruined.
    iResourceManager& resources = *iResourceManager::getInstance();
    const iIni& common = *resources.getIni(kCommonIni);
    const auto curve = [&](const char* key) { return common.getValue("CURVES", key); };
    m_buildCurveFile = curve("build_curve");
    m_buildShakeCurve = curve("build_shake");
    m_buildChangeOldCurve = curve("build_change_old");
    m_buildChangeNewCurve = curve("build_change_new");
    m_ruinCurveFile = curve("ruin_curve");
    m_ruinShakeCurve = curve("ruin_shake");
    m_ruinChangeOldCurve = curve("ruin_change_old");
    m_ruinChangeNewCurve = curve("ruin_change_new");
    // Every named curve must be in its set: a typo would otherwise show as a building that never fades.
    const auto require = [&](const RBS::String& file, const char* key, bool folder) {
        const RBS::String& name = common.getValue("CURVES", key);
        // An unset name or curve file is allowed and simply means no such effect; the places that
        // use the curves test for empty strings or null curves.
        if (name.isEmpty() || file.isEmpty())
            return;
        // A folder is read by a controller, so any channel will do. The two build_change curves
        // are sampled directly by applyBuildProgress, so for them exactly the ".alpha" curve has
        // to exist.
        const bool found =
            folder ? hasCurveFolder(resources, file, name) : resources.getCurve(file, name + ".alpha") != nullptr;
        if (!found)
            throw Debug::Exception(RBS::format("'%1%' [CURVES] \"%2%\": the curve '%3%' is not in the curve set '%4%'.",
                                               common.getName(), key, name, file));
    };
    require(m_buildCurveFile, "build_shake", true);
    require(m_buildCurveFile, "build_change_old", false);
    require(m_buildCurveFile, "build_change_new", false);
    require(m_ruinCurveFile, "ruin_shake", true);
    require(m_ruinCurveFile, "ruin_change_old", true);
    require(m_ruinCurveFile, "ruin_change_new", true);
    // These two curves are looked up once and kept, because applyBuildProgress samples them on
    // each progress notification.
    if (!m_buildCurveFile.isEmpty() && !m_buildChangeOldCurve.isEmpty())
        m_buildOldAlpha = resources.getCurve(m_buildCurveFile, m_buildChangeOldCurve + ".alpha");
    if (!m_buildCurveFile.isEmpty() && !m_buildChangeNewCurve.isEmpty())
        m_buildNewAlpha = resources.getCurve(m_buildCurveFile, m_buildChangeNewCurve + ".alpha");
    const auto text = [&](const char* key) { return getLocalizedText(common.getValue("STRINGS", key)); };
    m_hintTitlePlace = text("hint_title_place");
    m_hintTitleBuilt = text("hint_title_built");
    m_hintTitleBuiltLeveled = text("hint_title_built_leveled");
    m_hintTitleRuined = text("hint_title_ruined");
    m_hintTitleRuinedLeveled = text("hint_title_ruined_leveled");
    m_maxBuiltClick = text("max_built_click");
    m_builtSound = common.getValue("SOUND", "building_built");
    m_ruinedSound = common.getValue("SOUND", "building_ruined");
}

void Building::registerEvents()
{
    // The names registered here must match those fired later: "built", "ruined" and "repaired"
    // through announce, and the numbered "built_" events in onLevelBuilt, which stops at the same
    // kScriptedLevels bound.
    registerEvent("built");
    for (unsigned level = 1; level <= kScriptedLevels; ++level)
        registerEvent("built_" + toString(level));
    registerEvent("ruined");
    registerEvent("repaired");
}

void Building::deinit()
{
    // Listeners are dropped before the base is taken down, so the bus no longer holds handlers of
    // this object.
    unsubscribeAll();
    Workplace::deinit();
}

void Building::unsubscribeAll()
{
    // Undoes the subscriptions of loadPlacement and onResolveLinks. The listeners are built again
    // from the same object and method, so a handler changed there must be changed here too.
    // Without an event manager there is nothing to leave.
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        return;
    if (!m_coverObstacle.isEmpty())
    {
        bus->unsubscribe(EVENT_OBJECT_CLEARED, m_coverObstacle, makeEventListener(this, &Building::onCoverCleared));
        bus->unsubscribe(EVENT_OBSTACLE_RESTORED, m_coverObstacle, makeEventListener(this, &Building::onCoverRestored));
    }
    if (!m_research.isEmpty())
        bus->unsubscribe(EVENT_OBJECT_RESEARCHED, m_research, makeEventListener(this, &Building::onResearched));
}

// ---- loading --------------------------------------------------------------------------------------

std::vector<uint32_t> Building::readLevelCounts(const iIni& rules, const RBS::String& section,
                                                const RBS::String& key) const
{
    // Splits a comma list into one count per level. With three levels, "5,10" gives 5, 10 and 0:
    // missing entries stay zero, and entries past the last level are ignored. An entry that is not
    // a whole count is a load error.
    std::vector<RBS::String> items;
    split(rules.getValue(section, key), ",", items, true, true);
    std::vector<uint32_t> counts(m_buildOrders.size(), 0);
    for (size_t i = 0; i < items.size() && i < counts.size(); ++i)
        if (!readWholeCount(items[i], counts[i]))
            raiseLoadError(
                RBS::format("The value '%1%' of \"%2%\" in the section [%3%] is not a count.", items[i], key, section));
    return counts;
}

template <typename Kind, size_t Count, typename List>
void Building::readNeeds(const iIni& rules, const RBS::String& section, List WorkParams::*list)
{
    // Fills one list of the orders, characters or cost as the member pointer says, for each kind
    // of the enum. A "need_" key holds a row of levels for one kind, so the counts are spread over
    // the orders by level; a "ruin_" key holds a single value. m_buildOrders must already have its
    // final size, since readLevelCounts takes its length from it.
    const EnumRegistry<Kind>& names = EnumRegistry<Kind>::get();
    for (size_t kind = 0; kind < Count; ++kind)
    {
        const RBS::String name = names.toName(Kind(kind));
        const std::vector<uint32_t> counts = readLevelCounts(rules, section, "need_" + name);
        for (size_t level = 0; level < counts.size(); ++level)
            (m_buildOrders[level].*list)[kind] = counts[level];
        fromString((m_ruinOrder.*list)[kind], rules.getValue(section, "ruin_" + name));
    }
}

void Building::loadParameters(const iIni& rules, const RBS::String& section)
{
    // Reads the rules section. The max level comes first because it sets the number of build
    // orders, and that number in turn sizes the times, needs, looks, scores and repair orders.
    Workplace::loadParameters(rules, section);
    const RBS::String& maxText = rules.getValue(section, "max_level");
    uint32_t maxLevel = 0;
    // A missing, malformed or zero max level stops the load, so there is at least one build order
    // from here on.
    if (!readWholeCount(maxText, maxLevel) || maxLevel == 0)
        raiseLoadError("Can't read the max level from object's section " + section + ".");
    if (maxLevel > kLevelLimit)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The object \"%1%\": the max level %2% of the section [%3%] is cut to %4%.", getName(),
                                 maxLevel, section, kLevelLimit));
        // A value above the limit is cut with a warning rather than refused, so the object still
        // loads with kLevelLimit levels.
        maxLevel = kLevelLimit;
    }
    // This is the highest level the rules allow; readPlacementLevels later replaces it with the
    // one for this placed object. m_leveled keeps following the rules, so the hint title does not
    // depend on the placement.
    m_maxLevel = maxLevel;
    m_leveled = maxLevel > 1;
    m_buildOrders.assign(maxLevel, WorkParams{});
    readOrders(rules, section);
}

std::vector<float> Building::readLevelTimes(const iIni& rules, const RBS::String& section, const RBS::String& key) const
{
    // Works as readLevelCounts does, but for times: levels without an entry take 0 seconds, and
    // surplus entries are dropped.
    std::vector<RBS::String> items;
    split(rules.getValue(section, key), ",", items, true, true);
    std::vector<float> times(m_buildOrders.size(), 0.0f);
    for (size_t i = 0; i < items.size() && i < times.size(); ++i)
        if (!readSeconds(items[i], times[i]))
            raiseLoadError(
                RBS::format("The value '%1%' of \"%2%\" in the section [%3%] is not a time.", items[i], key, section));
    return times;
}

void Building::readOrders(const iIni& rules, const RBS::String& section)
{
    // The order at index n builds level n + 1, so index 0 is the first construction on an empty
    // site. The work nodes and animation are filled in by later load stages.
    const std::vector<float> times = readLevelTimes(rules, section, "need_time");
    for (size_t level = 0; level < m_buildOrders.size(); ++level)
    {
        WorkParams& order = m_buildOrders[level];
        order.owner = this;
        order.kind = kOrderBuild;
        order.time = times[level];
    }
    readNeeds<eCharacter, CHARACTER_COUNT>(rules, section, &WorkParams::characters);
    readNeeds<eResource, RESOURCE_COUNT>(rules, section, &WorkParams::cost);
    // There is one ruin order for all levels, so its time, workers and cost do not grow with the
    // level.
    m_ruinOrder.owner = this;
    m_ruinOrder.kind = kOrderRuin;
    fromString(m_ruinOrder.time, rules.getValue(section, "ruin_time"));
}

void Building::loadAppearance(const iIni& ini)
{
    Workplace::loadAppearance(ini);
    // The pointer is kept, not a copy, so the ini has to outlive the use made of m_objectIni.
    m_objectIni = &ini;
    bool extraRuin = false;
    fromString(extraRuin, ini.getValue("COMMON", "extra_level_ruin"));
    const iUserData* user = iUserData::getInstance();
    // The ruin variant needs both the object's own key and the extra campaign. Elsewhere the same
    // object keeps its ordinary build offer, and the repair key is not read.
    if (extraRuin && user && user->getCurrentCampaign() == CAMPAIGN_EXTRA)
    {
        m_offeredKind = kOrderRuin;
        fromString(m_repairAfterRuin, ini.getValue("COMMON", "extra_level_repair"));
    }
    for (WorkParams& order : m_buildOrders)
        order.animation = ini.getValue("COMMON", "work_animation");
    m_ruinOrder.animation = ini.getValue("COMMON", "ruin_animation");
    // One look more than there are orders: index 0 is the unbuilt site, so a building with 3
    // levels has looks 0 to 3 and m_level indexes them directly.
    m_levelLooks.resize(m_buildOrders.size() + 1);
    for (unsigned level = 0; level < m_levelLooks.size(); ++level)
        readLevelLook(ini, level);
}

void Building::readLevelLook(const iIni& ini, unsigned level)
{
    BuildingLevelLook& look = m_levelLooks[level];
    // Both picture sets of each level are created at load and hidden. Later changes of state only
    // switch or fade panels, and applyLooks shows the set that fits.
    look.intactPictures = createEffectPictures(getBodyLayer(), ini, levelSection("LEVEL_%d_PIC", level));
    look.ruinedPictures = createEffectPictures(getBodyLayer(), ini, levelSection("LEVEL_%d_RUINED", level));
    showPanel(look.intactPictures, false);
    showPanel(look.ruinedPictures, false);
    const RBS::String section = levelSection("LEVEL_%d", level);
    // The common position is read first and the level's own second, so a level can override the
    // shared one.
    fromString(look.upgradeMarkPos, ini.getValue("COMMON", "upgrade_mark_pos"));
    fromString(look.upgradeMarkPos, ini.getValue(section, "upgrade_mark_pos"));
    std::vector<RBS::String> points;
    // Fire positions are separated by semicolons, and each becomes a spot for smoke, and for fire
    // when the ruin happens in play.
    split(ini.getValue(levelSection("LEVEL_%d_RUINED", level), "fire_pos"), ";", points, true, true);
    for (const RBS::String& point : points)
    {
        Vector2 position;
        fromString(position, point);
        look.firePositions.push_back(position);
    }
    fromString(look.clickArea, ini.getValue(section, "click_area"));
}

void Building::loadPlacement(const iXml& element)
{
    Workplace::loadPlacement(element);
    // The levels have to be read before the ruined flag can be checked against them and before the
    // orders within the max level are tested.
    readPlacementLevels(element);
    fromString(m_ruined, element.getAttribute("ruined"));
    // A ruin needs a built level: repairs are looked up at m_level - 1, which has no entry for
    // level 0.
    ensure(!(m_ruined && m_level == 0), "Unbuilt objects (level is 0) can't be ruined.");
    m_research = element.getAttribute("research");
    if (!m_research.isEmpty())
    {
        // An object tied to a research stays hidden until the event for that research reaches
        // onResearched.
        hide();
        if (EventManager* bus = EventManager::getInstance())
            bus->subscribe(EVENT_OBJECT_RESEARCHED, m_research, makeEventListener(this, &Building::onResearched));
    }
    // Just the name is stored here; the obstacle itself is looked up in onResolveLinks.
    m_coverObstacle = element.getAttribute("cover_obstacle");
    std::vector<int> nodes;
    parseNodeList(nodes, element.getAttribute("build_nodes"), false, "build");
    // All levels and the ruin share one set of nodes. The repair orders get them as well, because
    // makeRepairOrders copies the build orders after this stage.
    for (WorkParams& order : m_buildOrders)
        order.workNodes = nodes;
    m_ruinOrder.workNodes = nodes;
    // Orders above the placed max level are not checked, since prepareNextOrder does not offer
    // them.
    for (unsigned level = 0; level < m_maxLevel; ++level)
        checkNodeCount(m_buildOrders[level], "build");
    if (isExtraRuinMode())
        checkNodeCount(m_ruinOrder, "ruin");
}

void Building::readPlacementLevels(const iXml& element)
{
    // Reads the two level attributes. A blank one keeps the default of 1, while a value that is no
    // whole number or exceeds the rules' maximum is a load error.
    const unsigned rulesMax = getRulesMaxLevel();
    const auto read = [&](const char* attribute, unsigned& target) {
        const RBS::String& text = element.getAttribute(attribute);
        if (text.trim().isEmpty())
            return;
        uint32_t value = 0;
        if (!readWholeCount(text, value) || value > rulesMax)
            raiseLoadError(
                RBS::format("The attribute \"%1%\" = '%2%' is not a level from 0 to the rules' max level %3%.",
                            attribute, text, rulesMax));
        target = value;
    };
    m_level = 1;
    m_maxLevel = 1;
    read("current_level", m_level);
    read("max_level", m_maxLevel);
    if (m_maxLevel > rulesMax)
        m_maxLevel = rulesMax;
    // The starting level wins over the max level. With current_level 3 and no max_level, the
    // maximum would be 1, so it is raised to 3 and the building starts finished.
    if (m_level > m_maxLevel)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The object \"%1%\" starts at level %2%, above its max level %3%; the max level is "
                                 "raised to it.",
                                 getName(), m_level, m_maxLevel));
        m_maxLevel = m_level;
    }
}

void Building::onResolveLinks()
{
    Workplace::onResolveLinks();
    if (m_coverObstacle.isEmpty())
        return;
    const Location* world = Location::getInstance();
    // The cast gives null for a missing object as well as for one that is not a Workplace, so a
    // wrong name and a wrong kind end in the same load error.
    const auto* cover = dynamic_cast<const Workplace*>(world ? world->findObject(m_coverObstacle) : nullptr);
    if (!cover || cover->getType() != OBJECT_TYPE_OBSTACLE)
        raiseLoadError(RBS::format("The cover obstacle \"%1%\" is not an obstacle of the level.", m_coverObstacle));
    // The starting state is taken from the obstacle itself, and the two events keep it current
    // afterwards. While covered, the building shows no action icon.
    m_covered = !cover->isCleared();
    if (EventManager* bus = EventManager::getInstance())
    {
        bus->subscribe(EVENT_OBJECT_CLEARED, m_coverObstacle, makeEventListener(this, &Building::onCoverCleared));
        bus->subscribe(EVENT_OBSTACLE_RESTORED, m_coverObstacle, makeEventListener(this, &Building::onCoverRestored));
    }
    updateActionIcon();
}

void Building::onLoaded()
{
    // Repair orders and scores come first, because the refresh below may already prepare a repair.
    // m_loaded is still false here, so onLevelBuilt and onRuined set the state without sounds,
    // events, trophies or a cross-fade; it is set last to turn those on.
    makeRepairOrders();
    readScores();
    Workplace::onLoaded();
    onLevelBuilt();
    if (m_ruined)
        onRuined();
    if (m_currentPictures)
        m_currentPictures->setRandomPhase();
    m_loaded = true;
}

void Building::makeRepairOrders()
{
    // Halves rounding down, but a count of 1 stays 1 so that a needed worker or resource does not
    // vanish: 5 gives 2, 3 gives 1, 1 gives 1.
    const auto halve = [](uint32_t value) { return value >= 2 ? value / 2 : value; };
    // The whole orders are copied, so a repair keeps the kind, time, nodes and animation of the
    // construction. Since the kind is kOrderBuild too, the work handlers tell a repair by
    // m_ruined.
    m_repairOrders = m_buildOrders;
    for (WorkParams& order : m_repairOrders)
    {
        for (uint32_t& count : order.characters)
            count = halve(count);
        // In the extra ruin mode a repair costs no resources, yet still needs the halved crew.
        for (uint32_t& amount : order.cost)
            amount = isExtraRuinMode() ? 0 : halve(amount);
    }
}

void Building::readScores()
{
    const iIni& scoring = *iResourceManager::getInstance()->getIni(iLevel::kScoringIni);
    std::vector<RBS::String> items;
    split(scoring.getValue("OBJECTS", getKindName()), ",", items, true, true);
    m_scores.assign(m_buildOrders.size(), 0);
    for (size_t level = 0; level < m_scores.size(); ++level)
    {
        if (level < items.size() && !readWholeCount(items[level], m_scores[level]))
            raiseLoadError(RBS::format("The value '%1%' of \"%2%\" in the section [OBJECTS] of '%3%' is not a count.",
                                       items[level], getKindName(), iLevel::kScoringIni));
        // A missing or zero score is derived from the level and its build time: level 2 with a
        // time of 30 gives 2 * 30 * 2 = 120.
        if (m_scores[level] == 0)
            m_scores[level] = wholeScore(double(level + 1) * double(m_buildOrders[level].time) * 2.0);
    }
}

// ---- orders -----------------------------------------------------------------------------------------

ResourceList Building::getUpgradeCost() const
{
    // The current level is also the index of the next level's order: at level 1, index 1 holds the
    // cost of level 2. At the maximum the list is empty.
    return m_level < m_maxLevel ? m_buildOrders[m_level].cost : ResourceList{};
}

CharacterList Building::getUpgradeCharacters() const
{
    return m_level < m_maxLevel ? m_buildOrders[m_level].characters : CharacterList{};
}

ResourceList Building::getRepairCost() const
{
    // A repair restores the current level, so its index is one lower than the upgrade's: at level
    // 2 it is index 1. An unbuilt site has no repair and gets an empty list.
    return m_level > 0 && m_level <= m_maxLevel ? m_repairOrders[m_level - 1].cost : ResourceList{};
}

CharacterList Building::getRepairCharacters() const
{
    return m_level > 0 && m_level <= m_maxLevel ? m_repairOrders[m_level - 1].characters : CharacterList{};
}

void Building::setBuildingMode(eBuildingMode mode)
{
    // The locks and the icon both depend on the mode, so mode changes should go through here
    // rather than by setting the field.
    m_buildingMode = mode;
    updateLockState();
    updateActionIcon();
}

void Building::updateLockState()
{
    // The nodes are blocked while work goes on and while the building stands, and open for an
    // empty site or a ruin.
    if (m_buildingMode == MODE_WORKING || isStanding())
        lockNodes();
    else
        unlockNodes();
}

void Building::prepareNextOrder()
{
    // An order already placed or running must not be replaced, so handlers set the mode to
    // MODE_FREE before they get here.
    if (m_buildingMode != MODE_FREE)
        return;
    const bool repairable = m_level > 0 && m_level <= m_maxLevel;
    // In this mode the work is to ruin an intact building, with a repair offered afterwards only
    // if the object's ini allows it. Upgrades are not offered.
    if (isExtraRuinMode())
    {
        if (!m_ruined)
            prepareWork(m_ruinOrder);
        else if (m_repairAfterRuin && repairable)
            prepareWork(m_repairOrders[m_level - 1]);
    }
    else if (m_ruined)
    {
        if (repairable)
            prepareWork(m_repairOrders[m_level - 1]);
    }
    else if (m_level < m_maxLevel)
        prepareWork(m_buildOrders[m_level]);
}

void Building::executeCommand(eScriptAction action, const std::vector<RBS::String>& words)
{
    // Applies a script's build, ruin or repair at once, without workers, time, cost or score. The
    // base sees each command first, and other actions end here.
    Workplace::executeCommand(action, words);
    const bool build = action == SCRIPT_ACTION_BUILD;
    const bool ruin = action == SCRIPT_ACTION_RUIN;
    const bool repair = action == SCRIPT_ACTION_REPAIR;
    if (!build && !ruin && !repair)
        return;
    // A build at the maximum or a ruin of an empty site is logged, as the level file asks for
    // something impossible. A ruin of a ruin or a repair of an intact building is skipped silently
    // below, since the wanted state is already there.
    if ((build && m_level >= m_maxLevel) || (ruin && m_level == 0))
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The object \"%1%\" ignores the command '%2%' at level %3% of %4%.", getName(),
                                 toString(action), m_level, m_maxLevel));
        return;
    }
    if ((ruin && m_ruined) || (repair && !m_ruined))
        return;
    // A paid or running order is given back first, as a ruin does.
    if (getWorkState() == WORK_STATE_ORDERED || getWorkState() == WORK_STATE_WORKING)
        cancelWork();
    if (build)
    {
        // The level is raised before the handler runs, because onLevelBuilt shows, announces and
        // prepares work for the level it finds in m_level.
        ++m_level;
        onLevelBuilt();
    }
    else if (ruin)
        onRuined();
    else
        onRepaired();
}

RBS::String Building::getRefusalMessage() const
{
    // The special message is for an intact building at its last level, where no work is left to
    // offer; other refusals are worded by the base.
    if (!isExtraRuinMode() && isStanding() && m_level >= m_maxLevel)
        return m_maxBuiltClick;
    return Workplace::getRefusalMessage();
}

bool Building::hitTest(const Vector2& point) const
{
    // A building with work ordered or running takes no clicks.
    if (!isVisible() || m_buildingMode != MODE_FREE)
        return false;
    // The click area and the icon's position are relative to the building, so the point is made
    // local first and then, for the icon, relative to the icon as well.
    const Vector2 local = point - getPosition();
    if (Math::pointInPolygon(local, getClickArea()))
        return true;
    return m_actionIcon->hitTest(local - m_actionIcon->getPosition());
}

std::vector<int> Building::getDestroyNodes() const
{
    // loadPlacement gives the same nodes to each order, so the first order can answer for all of
    // them.
    return m_buildOrders.empty() ? std::vector<int>() : m_buildOrders.front().workNodes;
}

RBS::String Building::getHintTitle(const RBS::String& displayName) const
{
    // Level 0 is tested first, as an empty site has no level to show and cannot be ruined.
    if (m_level == 0)
        return RBS::format(m_hintTitlePlace, displayName);
    if (m_ruined)
        return RBS::format(m_leveled ? m_hintTitleRuinedLeveled : m_hintTitleRuined, displayName, m_level);
    return RBS::format(m_leveled ? m_hintTitleBuiltLeveled : m_hintTitleBuilt, displayName, m_level);
}

iHintData* Building::getHintData() { return m_hint.get(); }

int Building::getOfferedLine() const
{
    // Mirrors the choices of prepareNextOrder for the hint, so the two need to be changed
    // together. A repair is reported as kOrderBuild, and 0 means that nothing is offered.
    if (isExtraRuinMode())
    {
        if (!m_ruined)
            return kOrderRuin;
        return m_repairAfterRuin && m_level > 0 && m_level <= m_maxLevel ? kOrderBuild : 0;
    }
    return m_ruined || m_level < m_maxLevel ? kOrderBuild : 0;
}

void Building::composeHint(HintDataResource& hint) const
{
    // The hint is rebuilt from nothing each time, so no line of an earlier state is left in it.
    hint.clear();
    hint.setTitle(getHintTitle(getDisplayName()));
    addOfferedLine(hint);
}

void Building::composeProductionHint(HintDataResource& hint, const ResourceList& gives,
                                     const ResourceList& willGive) const
{
    // Builds the hint of a building that yields resources; the caller supplies the present and the
    // coming yield. At level 1 of 3 it lists the yield, the upgrade and the later yield; at level
    // 3 just the yield; on an empty site the construction and what it will give.
    hint.clear();
    hint.setTitle(getHintTitle(getDisplayName()));
    const auto yieldLine = [&](const char* key, const ResourceList& list) {
        hint.addLine(getLocalizedText(key), CharacterList{}, list, HintDataResource::LINE_WAREHOUSE_BONUS);
    };
    if (isExtraRuinMode())
    {
        // Here the yield comes after the ruin line and as the present one alone, since ruining the
        // building promises no later yield.
        addOfferedLine(hint);
        if (!m_ruined && m_level > 0)
            yieldLine("hint_gives", gives);
        return;
    }
    if (m_ruined)
    {
        addOfferedLine(hint);
        yieldLine("hint_will_give", willGive);
        return;
    }
    if (m_level > 0)
        yieldLine("hint_gives", gives);
    if (m_level < m_maxLevel)
    {
        addOfferedLine(hint);
        yieldLine("hint_will_give", willGive);
    }
}

void Building::refreshHint() { composeHint(*m_hint); }

void Building::addOfferedLine(HintDataResource& hint) const
{
    // Repair and construction share one order kind, so the ruined flag picks the text and the
    // halved needs. Level 0 is worded as building, higher levels as upgrading.
    const int offered = getOfferedLine();
    if (offered == kOrderRuin)
        hint.addLine(getLocalizedText("hint_ruin"), getRuinCharacters(), getRuinCost(),
                     HintDataResource::LINE_RED_WHEN_LACKING);
    else if (offered == kOrderBuild && m_ruined)
        hint.addLine(getLocalizedText("hint_repair"), getRepairCharacters(), getRepairCost(),
                     HintDataResource::LINE_RED_WHEN_LACKING);
    else if (offered == kOrderBuild)
        hint.addLine(getLocalizedText(m_level > 0 ? "hint_upgrade" : "hint_build"), getUpgradeCharacters(),
                     getUpgradeCost(), HintDataResource::LINE_RED_WHEN_LACKING);
}

// ---- looks ------------------------------------------------------------------------------------------

void Building::applyLooks()
{
    // Shows one picture set, that of the current level and condition, and hides the others. As
    // showPanel restores full alpha, this also ends what a fade or an unfinished construction left
    // behind.
    m_currentPictures = nullptr;
    for (unsigned level = 0; level < m_levelLooks.size(); ++level)
    {
        const BuildingLevelLook& look = m_levelLooks[level];
        const bool current = level == m_level;
        showPanel(look.intactPictures, current && !m_ruined);
        showPanel(look.ruinedPictures, current && m_ruined);
        if (current)
            m_currentPictures = m_ruined ? look.ruinedPictures : look.intactPictures;
    }
}

void Building::update()
{
    Workplace::update();
    if (m_currentPictures)
        applyHighlight(*m_currentPictures);
    // Resources and free characters change without notice to the building, so the icon's state is
    // worked out anew on each update.
    updateActionIcon();
}

void Building::applyHighlight(cPanelFX& pictures) const
{
    Workplace::applyHighlight(pictures, isHovered() || isBlinking());
}

void Building::updateActionIcon()
{
    // No icon appears while work is ordered or running or while an obstacle covers the site, nor
    // over an intact building that is at its maximum or is there to be ruined.
    const bool busy = m_buildingMode != MODE_FREE || m_covered;
    const bool nothingOffered = !m_ruined && (m_level >= m_maxLevel || isExtraRuinMode());
    if (busy || nothingOffered)
    {
        m_actionIcon->hide();
        return;
    }
    m_actionIcon->show();
    m_actionIcon->setHovered(isHovered());
    const int action = m_ruined ? WORK_ACTION_REPAIR : m_level > 0 ? WORK_ACTION_UPGRADE : WORK_ACTION_BUILD;
    m_actionIcon->setAction(action);
    const ResourceList cost = m_ruined ? getRepairCost() : getUpgradeCost();
    const CharacterList characters = m_ruined ? getRepairCharacters() : getUpgradeCharacters();
    const Storage* storage = Storage::getInstance();
    const Location* world = Location::getInstance();
    // A missing storage or location does not count against the work, so the icon is then shown as
    // enabled. Both the resources and the characters have to suffice.
    const bool possible = (!storage || storage->hasResources(cost)) && (!world || world->hasCharacters(characters));
    m_actionIcon->setDisabled(!possible);
}

// ---- work notifications -------------------------------------------------------------------------

void Building::onWorkOrdered(const WorkParams& order)
{
    Workplace::onWorkOrdered(order);
    // Orders of other kinds leave the building mode as it is, so they do not block clicks or hide
    // the action icon.
    if (order.kind == kOrderBuild || order.kind == kOrderRuin)
        setBuildingMode(MODE_ORDERED);
}

void Building::onWorkStarted(const WorkParams& order)
{
    Workplace::onWorkStarted(order);
    if (order.kind == kOrderBuild)
    {
        setBuildingMode(MODE_WORKING);
        // A repair brings back the pictures of the same level, while a construction brings in the
        // next: from level 1 the target is 2, but 1 when ruined.
        const unsigned target = m_ruined ? m_level : m_level + 1;
        if (target < m_levelLooks.size())
        {
            m_nextPictures = m_levelLooks[target].intactPictures;
            showPanel(m_nextPictures, true);
            // This has to follow showPanel, which sets full alpha. The new pictures begin unseen
            // and are brought up by applyBuildProgress, with their animations stopped meanwhile.
            m_nextPictures->setAlpha(0.0f);
            m_nextPictures->stopAnimations();
        }
        // Shake and dust run at the workers' boosted pace; without a calculator the factor is 1.
        // onWorkProgress sets it again, as a boost may start or end during the work.
        const BoostCalculator* boosts = BoostCalculator::getInstance();
        const float factor = boosts ? boosts->getSpeedFactor(order.animation, CHARACTER_WORKER) : 1.0f;
        m_buildShake = UI::createControl<cCurveController>(getBodyLayer(), kShakeFlags);
        if (!m_buildCurveFile.isEmpty() && !m_buildShakeCurve.isEmpty())
            m_buildShake->setCurves(m_buildCurveFile, m_buildShakeCurve);
        m_buildShake->speed = factor;
        m_buildDust = UI::createControl<FxBuildDust>(getBodyLayer(), getClickArea());
        m_buildDust->load(*iResourceManager::getInstance()->getIni(kBuildEffects), "DUST");
        // A repair puts out the fire and smoke when work begins, not when it ends. For a plain
        // construction the lists are empty and nothing happens.
        stopRuinEffects();
    }
    else if (order.kind == kOrderRuin)
    {
        setBuildingMode(MODE_WORKING);
        m_ruinShake = UI::createControl<cCurveController>(getBodyLayer(), kShakeFlags);
        if (!m_ruinCurveFile.isEmpty() && !m_ruinShakeCurve.isEmpty())
            m_ruinShake->setCurves(m_ruinCurveFile, m_ruinShakeCurve);
    }
}

void Building::onWorkProgress(const WorkParams& order)
{
    Workplace::onWorkProgress(order);
    const BoostCalculator* boosts = BoostCalculator::getInstance();
    if (order.kind == kOrderBuild)
    {
        applyBuildProgress(order);
        const float factor = boosts ? boosts->getSpeedFactor(order.animation, CHARACTER_WORKER) : 1.0f;
        if (m_buildShake)
            m_buildShake->speed = factor;
        if (m_buildDust)
        {
            m_buildDust->setSpeed(factor);
            m_buildDust->setProgress(order.done);
        }
    }
    else if (order.kind == kOrderRuin && m_ruinShake)
        m_ruinShake->speed = boosts ? boosts->getSpeedFactor(order.animation, CHARACTER_WARRIOR) : 1.0f;
}

void Building::applyBuildProgress(const WorkParams& order)
{
    // The curves are sampled at the order's progress and hold alpha from 0 to 255: a value of 51
    // gives 51 / 255 = 0.2. Without a curve the panel keeps its alpha until applyLooks switches
    // the pictures at the end.
    if (m_currentPictures && m_buildOldAlpha)
        m_currentPictures->setAlpha(m_buildOldAlpha->getValue(order.done) / 255.0f);
    if (m_nextPictures && m_buildNewAlpha)
        m_nextPictures->setAlpha(m_buildNewAlpha->getValue(order.done) / 255.0f);
}

void Building::onWorkFinished(const WorkParams& order)
{
    Workplace::onWorkFinished(order);
    if (order.kind == kOrderBuild)
    {
        // The mode is freed before the level change, because prepareNextOrder would otherwise
        // refuse to offer the next work.
        setBuildingMode(MODE_FREE);
        stopShake(m_buildShake);
        stopBuildDust();
        m_nextPictures = nullptr;
        // The flag still tells which work this was, as onRepaired clears it only now. A repair
        // earns half the score of the level, rounded down: 121 gives 60.
        if (m_ruined)
        {
            onRepaired();
            addScore(m_scores[m_level - 1] / 2);
        }
        else
        {
            // The level goes up first, so the score index m_level - 1 below is that of the level
            // just completed.
            ++m_level;
            onLevelBuilt();
            addScore(m_scores[m_level - 1]);
        }
    }
    else if (order.kind == kOrderRuin)
    {
        setBuildingMode(MODE_FREE);
        stopShake(m_ruinShake);
        ruin();
        if (EventManager* bus = EventManager::getInstance())
            bus->fire(EVENT_OBJECT_RUINED_CHAR, getName(), ParamList::getEmpty());
    }
}

void Building::onWorkCancelled(const WorkParams& order)
{
    Workplace::onWorkCancelled(order);
    if (order.kind != kOrderBuild && order.kind != kOrderRuin)
        return;
    // Read before the mode is reset, since afterwards an order that was merely placed could not be
    // told from one in progress.
    const bool wasWorking = m_buildingMode == MODE_WORKING;
    setBuildingMode(MODE_FREE);
    // The work is offered again at once; this needs the mode to be free already.
    prepareNextOrder();
    stopShake(m_buildShake);
    stopShake(m_ruinShake);
    stopBuildDust();
    m_nextPictures = nullptr;
    // A construction stopped half-way shows its old pictures whole again.
    if (wasWorking)
        applyLooks();
}

void Building::stopShake(cCurveController*& shake)
{
    if (!shake)
        return;
    // The controller is restarted before it is deleted. The exchange clears the caller's pointer,
    // which is why it is passed by reference, and a second call returns at the null check above.
    shake->restart();
    UI::deleteControl(std::exchange(shake, nullptr));
}

void Building::stopBuildDust()
{
    // The dust is told to stop, not deleted, and then forgotten, so progress notifications no
    // longer touch it.
    if (m_buildDust)
        std::exchange(m_buildDust, nullptr)->stop();
}

// ---- level changes --------------------------------------------------------------------------------

void Building::refreshStanding()
{
    // Brings everything that depends on the level and the ruined flag up to date; both must have
    // their new values before the call. The hint is rebuilt last, after onBuildingChanged has had
    // its turn.
    applyLooks();
    m_actionIcon->setPosition(m_levelLooks[m_level].upgradeMarkPos);
    updateLockState();
    prepareNextOrder();
    updateActionIcon();
    onBuildingChanged();
    refreshHint();
}

void Building::onLevelBuilt()
{
    refreshStanding();
    // During loading a building that is already there must not sound, fire events or earn
    // trophies.
    if (!m_loaded)
        return;
    playSound(m_builtSound);
    announce(EVENT_OBJECT_UPGRADED, ParamList().set("level", toString(m_level)), "built");
    // registerEvents knows numbered events up to kScriptedLevels, so none is fired for a higher
    // level.
    if (m_level <= kScriptedLevels)
        fireEvent("built_" + toString(m_level));
    // Counted at the first level alone, so upgrades of the same building do not add to these
    // trophies.
    if (m_level == 1)
        awardBuilt();
}

void Building::awardBuilt() const
{
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
    {
        trophies->award(TROPHY_PERKY_BUILDER);
        trophies->addProgress(TROPHY_SEASONED_MASON, 1);
    }
}

void Building::onRepaired()
{
    // The flag is cleared before the refresh, which would otherwise show the ruin and offer the
    // repair again. A cross-fade still running is finished first, so that it cannot change the
    // pictures later.
    m_ruined = false;
    stopRuinCrossFade();
    stopRuinEffects();
    refreshStanding();
    if (!m_loaded)
        return;
    playSound(m_builtSound);
    announce(EVENT_OBJECT_REPAIRED, ParamList::getEmpty(), "repaired");
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
        trophies->award(TROPHY_NOVICE_CARPENTER);
}

void Building::onRuined()
{
    // A ruined building in play is not ruined again (at load the flag comes from the level file).
    if (m_ruined && m_loaded)
        return;
    // Set before the work is cancelled, so that an order prepared from then on is already one for
    // a ruin.
    m_ruined = true;
    cancelWork();
    applyLooks();
    startRuinEffects();
    updateLockState();
    prepareNextOrder();
    updateActionIcon();
    // This comes after applyLooks, which hides the intact pictures; the cross-fade needs both sets
    // visible. At load the ruin simply stands there with no fade.
    if (m_loaded)
        startRuinCrossFade();
    onBuildingChanged();
    refreshHint();
    if (!m_loaded)
        return;
    playSound(m_ruinedSound);
    announce(EVENT_OBJECT_RUINED, ParamList::getEmpty(), "ruined");
}

void Building::startRuinEffects()
{
    const iIni& effects = *iResourceManager::getInstance()->getIni(kRuinEffects);
    // A ruin made in play gets fire and smoke at each spot. One that was ruined from the start has
    // burnt out: it gets smoke alone, warmed up so that it is already there when the level opens.
    for (const Vector2& position : m_levelLooks[m_level].firePositions)
    {
        if (m_loaded)
        {
            FxRuinFire* fire = UI::createControl<FxRuinFire>(getBodyLayer());
            fire->load(effects, "FIRE");
            fire->setPosition(position);
            m_ruinFires.push_back(fire);
        }
        FxRuinSmoke* smoke = UI::createControl<FxRuinSmoke>(getBodyLayer());
        smoke->load(effects, "SMOKE");
        smoke->setPosition(position);
        if (!m_loaded)
            smoke->warmUp(0.1f, 20);
        m_ruinSmokes.push_back(smoke);
    }
}

void Building::stopRuinEffects()
{
    // Effects are stopped, not deleted, and then dropped from the lists, so a second call, as when
    // a repair starts and then finishes, has nothing left to stop.
    for (FxRuinFire* fire : m_ruinFires)
        fire->stop();
    for (FxRuinSmoke* smoke : m_ruinSmokes)
        smoke->stop();
    m_ruinFires.clear();
    m_ruinSmokes.clear();
}

void Building::startRuinCrossFade()
{
    BuildingLevelLook& look = m_levelLooks[m_level];
    // For the length of the fade the intact set counts as current and the ruined set as next;
    // onRuinCrossFadeFinished clears the next one and lets applyLooks make the ruin current.
    m_currentPictures = look.intactPictures;
    m_nextPictures = look.ruinedPictures;
    showPanel(m_currentPictures, true);
    showPanel(m_nextPictures, true);
    m_currentPictures->restartAnimations();
    m_nextPictures->restartAnimations();
    // Without a curve set there is nothing to fade with, so the pictures are switched at once.
    if (m_ruinCurveFile.isEmpty())
    {
        applyLooks();
        return;
    }
    m_ruinFadeOld = UI::createControl<cCurveController>(m_currentPictures, kFadeFlags);
    m_ruinFadeOld->setCurves(m_ruinCurveFile, m_ruinChangeOldCurve);
    m_ruinFadeOld->finished.add(
        new MethodDelegate1<Building, void, cCurveController*>(this, &Building::onRuinFadeOldFinished));
    m_ruinFadeNew = UI::createControl<cCurveController>(m_nextPictures, kFadeFlags);
    m_ruinFadeNew->setCurves(m_ruinCurveFile, m_ruinChangeNewCurve);
    m_ruinFadeNew->finished.add(
        new MethodDelegate1<Building, void, cCurveController*>(this, &Building::onRuinCrossFadeFinished));
}

// The controller deletes itself after this, so the pointer must not be kept. The pictures are left
// to the handler of the other fade.
void Building::onRuinFadeOldFinished(cCurveController*) { m_ruinFadeOld = nullptr; }

void Building::onRuinCrossFadeFinished(cCurveController*)
{
    m_ruinFadeNew = nullptr;
    m_nextPictures = nullptr;
    // Ends the fade with the set that fits the state at this moment, hidden panels and full alpha
    // included.
    applyLooks();
}

void Building::stopRuinCrossFade()
{
    // Both controllers delete themselves once finished; their handlers forget them.
    if (m_ruinFadeOld)
        m_ruinFadeOld->finish();
    if (m_ruinFadeNew)
        m_ruinFadeNew->finish();
}

void Building::announce(eEvent event, const ParamList& params, const char* script)
{
    // Tells the game through the bus, under this object's name, and then the level's scripts, so
    // one call covers both kinds of listener.
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(event, getName(), params);
    fireEvent(script);
}

void Building::addScore(uint32_t amount) const
{
    if (iLevel* level = iLevel::getInstance())
        level->addScoreAt(amount, getPosition() + getProgressBarPosition());
}

void Building::onCoverCleared(eEvent, const RBS::String&, const ParamList&)
{
    // The flag affects the icon alone; the prepared order and the node locks stay as they are.
    m_covered = false;
    updateActionIcon();
}

void Building::onCoverRestored(eEvent, const RBS::String&, const ParamList&)
{
    m_covered = true;
    updateActionIcon();
}

// Ends the hiding begun in loadPlacement for an object that waits for a research.
void Building::onResearched(eEvent, const RBS::String&, const ParamList&) { show(); }

} // namespace Game
