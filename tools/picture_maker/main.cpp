// Paints the pictures of the data folder: picture_maker <pictures folder> <common folder>
// <cursor folder> writes icon.png, filler_left.png and filler_right.png into the first folder; the
// button faces, the cloud, the trackbar's scroll_track.png and scroll_slider.png, the debug
// overlay's debug_back.png, plate.png and glow.png, the common panels' fade.png, loader_*.png and
// frame_*.png, the dialogs' dialog_box.png, dialog_small.png and dialog_fade.png and the name
// field's field.png and field_active.png into the second; the cursor's normal.png, active.png,
// pressed.png and arrow_u.png .. arrow_ul.png into the third.
// picture_maker --ground <regions folder> <level> <level file> <ground file> paints the level's
// ground ("levels/01": its folder under the data folder) from its level file and its water in its
// region's style (see GroundFiles.h).
// picture_maker --dressing <data folder> writes the levels' dressing into game/objects/dressing/:
// tree.png, rock.png, reeds.png, flag.png, bird.png, water.png and caustics.png.
// picture_maker --scenery <data folder> writes the regions' scenery into game/objects/scenery/.
// picture_maker --showcase <data folder> writes the showcase's test screen pictures:
// pictures/test_card.png and pictures/page/picture_1.png..; common/test_sheet.png,
// test_frames/01.png.., bar_background.png, bar.png, text_icon.png, scroll_minus.png,
// scroll_plus.png, stripes.png, page_panel.png and list_*.png.
// picture_maker --particles <effects folder> writes the particle pictures: dust.png, chip.png,
// spark.png, flame.png, smoke.png and star.png, and the skill effects' skill_glint.png and
// skill_streak.png.
// picture_maker --figures <characters folder> writes the figures' frames: worker/stand.png and
// worker/run_<direction>.png.
// picture_maker --characters <characters folder> writes the rest of the characters' frames,
// <kind>/<animation>.png and <kind>/<animation>_<direction>.png (all but the worker's stand and run),
// and the carried icons icons/food.png .. icons/money.png.
// picture_maker --villagers <characters folder> writes every kind's other looks, each look's sheets
// packed in <kind>_2.png .. <kind>_4.png with an atlas file beside (<kind>_2.atlas ..) naming each
// sheet <kind>_<look>/<sheet>.png, as the look's folder would.
// picture_maker --hints <hints folder> writes the hint clouds' icons (worker.png .. arrow.png) and
// progress bar (bar_back.png, bar.png).
// picture_maker --fx <effects folder> writes the pictures of the obstacle and flying effects: dot.png,
// debris.png, leaf.png, ship.png, ship_flag.png and wrong_click.png.
// picture_maker --buildings <objects folder> writes the workplaces' pictures (icon_<action>_<state>.png,
// checkpoint*.png, work_bar*.png, mark_*.png, alarm.png) and the sample buildings (hut_*.png, store*.png,
// site.png, well*.png).
// picture_maker --obstacles <obstacles folder> writes the sample obstacles: tree.png (and its other
// forms tree_pine.png, tree_snowy_fir.png, tree_bare.png, tree_heath.png), stump.png, bush.png
// (bush_bramble.png, bush_snowy.png, bush_heath.png), bush_bare.png, boulder.png and rubble.png.
// picture_maker --production <production folder> writes the producers: sawmill_1.png, sawmill_2.png,
// sawmill_ruined.png, saw.png, logs.png, sawdust.png, pier.png, pier_blocked.png, ship.png, the moored
// ships ship_<caravel, galleon, sloop>.png with their moorings mooring_<...>.png,
// shipyard_1.png .. shipyard_3.png and shipyard_ruined.png.
// picture_maker --research <research folder> writes the research places: library.png and
// library_glow.png.
// picture_maker --places <places folder> writes what characters take and the skill charger:
// crystal_piece.png, crystal_shine.png, sword_piece.png, icon_sword.png, work_skill.png,
// fight_skill.png, produce_skill.png, icon_crystal.png, icon_work_skill.png, icon_fight_skill.png,
// icon_produce_skill.png, charger_rack.png and charger_charge.png.
// picture_maker --market <market folder> writes the market: market_1.png, market_2.png,
// market_ruined.png, scales.png and goods_<resource>.png.
// picture_maker --trophies <data folder> writes the trophy room's pictures: its medal_<medal>.png,
// medal_<medal>_lit.png and room_panel.png into menu/trophies/, and the trophies earned_01.png ..
// earned_36.png and locked_01.png .. locked_36.png and the popups' popup.png, which a level shows
// too, into common/trophies/.
// picture_maker --menu <data folder> writes the studio's splash branding/splash1.png and the menu's
// waving villager menu/characters/01.png .. 04.png.
// picture_maker --splash <regions folder> <string table> <data folder> writes the title splash
// branding/splash2.png and the menu's name board menu/logo.png with the game's name in the table's
// first language, the same two under local/<code>/ for each other language, the splash's moving
// layers under branding/splash2/, the menu's background menu/background.png (the splash's world) and
// the loading screen's view of its village common/loader_view.png (see SplashPictures.h).
// picture_maker --map <data folder> writes the maps' pictures into map/ and ce/map/: background.png,
// path01.png.., level_<face>.png, level_locked_<land>.png (one per landscape of the map), badge_<medal>.png,
// region_label.png, flash.png, flag/01.png..04.png and
// wide_<state>.png; and the locked-map notice's ce/menu/locked_panel.png.
// picture_maker --scenes <data folder> writes the cut-scene screen's pictures into cutscenes/common/
// (panel_top.png, panel_bottom.png, panel_center.png, roll.png, button_<state>.png) and the stages'
// pictures into cutscenes/cutscene01/ (sky.png, house.png, smoke.png, sun.png, field.png, walker.png,
// night.png) and cutscenes/cutscene02/ (harvest.png, cart.png).
// picture_maker --goals <data folder> writes the goal panel's pictures into game/interface/goal/:
// panel.png, bar_back.png, bar.png, medal_gold.png, medal_silver.png, medal_bronze.png, mark.png and
// mark_done.png.
// picture_maker --camps <data folder> writes the raiders' camps, the warrior post's guard and the wood
// pile under game/objects/enemies/ (see CampPictures.h).
// picture_maker --npc <data folder> writes the figures under game/objects/npc/ (see NpcPictures.h).
// picture_maker --extra-objects <data folder> writes the extra campaign's own objects under
// game/objects/ (see ExtraObjectPictures.h).
// picture_maker --enemies <data folder> writes the thief's and the destroyer's frames under
// characters/thief/ and characters/destroyer/ (see EnemyPictures.h).
// picture_maker --panels <data folder> writes the storage and skill panels' pictures into
// game/interface/storage/, game/interface/skills/ and ce/game/interface/ (see PanelPictures.h).
// picture_maker --level-panels <data folder> writes the level panels' pictures (see
// LevelPanelPictures.h).
// picture_maker --tutorial <data folder> writes the tutorial's arrow, circle, window and panels'
// pictures into game/interface/tutorial/ (see TutorialPictures.h).
// picture_maker --extras <string table> <data folder> writes the extra content's menu pictures under
// ce/menu/, the extra logo's ribbon with the table's "extras_button" word in its first language and
// under local/<code>/ce/menu/ in each other language (see ExtrasPictures.h).
// picture_maker --screens <data folder> writes the main screen's and the player screens' pictures
// into menu/screens/: buttons_panel.png, button_<state>.png, player_plate.png, player_<state>.png,
// start_panel.png, setup_panel.png and player_selected.png.
// picture_maker --guide <data folder> writes the guide's pictures into ce/menu/guide/: panel.png,
// selection.png, prev_<state>.png and next_<state>.png.
// picture_maker --gallery <regions folder> <data folder> writes the making-of screen's and the
// galleries' pictures under ce/menu/making/ and ce/menu/gallery/, the gallery images in the Meadow
// Vale's style (see GalleryPictures.h).
// picture_maker --continue <data folder> writes the level complete panel's pictures into
// game/interface/continue/ (see ContinuePictures.h).
// picture_maker --level-view-scenes <regions folder> <data folder> paints the cut-scene stages that
// are pieces of a level (the opening scene's, those before and after the first level and those
// after each region) in their regions' styles (see LevelViewScenes.h).
// picture_maker --vignette <regions folder> <vignette file> <data folder> paints the level's start
// picture and guide pictures from its vignette file in its region's style (see VignetteFiles.h).
// picture_maker --region-scenes <data folder> writes the stages of the cut-scenes between the
// campaign's regions (see RegionScenePictures.h).
// picture_maker --icon <side> <file> writes the window icon with that side, for the desktop's icon
// theme.
#include "tools/font_baker/PngWriter.h"
#include "tools/picture_maker/BuildingPictures.h"
#include "tools/picture_maker/CampPictures.h"
#include "tools/picture_maker/CharacterPictures.h"
#include "tools/picture_maker/ContinuePictures.h"
#include "tools/picture_maker/DressingPictures.h"
#include "tools/picture_maker/EffectPictures.h"
#include "tools/picture_maker/EnemyPictures.h"
#include "tools/picture_maker/ExtraObjectPictures.h"
#include "tools/picture_maker/ExtrasPictures.h"
#include "tools/picture_maker/FigurePictures.h"
#include "tools/picture_maker/GalleryPictures.h"
#include "tools/picture_maker/GameNames.h"
#include "tools/picture_maker/GoalPictures.h"
#include "tools/picture_maker/GroundFiles.h"
#include "tools/picture_maker/GuidePictures.h"
#include "tools/picture_maker/HintPictures.h"
#include "tools/picture_maker/HolderPictures.h"
#include "tools/picture_maker/LevelPanelPictures.h"
#include "tools/picture_maker/LevelViewScenes.h"
#include "tools/picture_maker/MapPictures.h"
#include "tools/picture_maker/MarketPictures.h"
#include "tools/picture_maker/MenuPictures.h"
#include "tools/picture_maker/NpcPictures.h"
#include "tools/picture_maker/ObstaclePictures.h"
#include "tools/picture_maker/PanelPictures.h"
#include "tools/picture_maker/ParticlePictures.h"
#include "tools/picture_maker/Pictures.h"
#include "tools/picture_maker/ProductionPictures.h"
#include "tools/picture_maker/RegionScenePictures.h"
#include "tools/picture_maker/ResearchPictures.h"
#include "tools/picture_maker/ScenePictures.h"
#include "tools/picture_maker/SceneryPictures.h"
#include "tools/picture_maker/ScreenPictures.h"
#include "tools/picture_maker/SkillSparkPictures.h"
#include "tools/picture_maker/SplashPictures.h"
#include "tools/picture_maker/TrophyPictures.h"
#include "tools/picture_maker/TutorialPictures.h"
#include "tools/picture_maker/VignetteFiles.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

void writePicture(const std::filesystem::path& path, const cCanvas& canvas)
{
    writeFile(path, writePng(canvas.getPixels(), canvas.getWidth(), canvas.getHeight()));
}

// The faces of the test screen's buttons, the cloud and the scroll bar's parts.
void writeControlPictures(const std::filesystem::path& common)
{
    for (unsigned state = 0; state < pictures::kButtonStateCount; ++state)
    {
        const std::string name = std::string("button_") + pictures::kButtonStateNames[state];
        writePicture(common / (name + ".png"), pictures::makeButtonFace(state, false));
        writePicture(common / (name + "_checked.png"), pictures::makeButtonFace(state, true));
        const std::string check = std::string("check_") + pictures::kButtonStateNames[state];
        writePicture(common / (check + ".png"), pictures::makeCheckFace(state, false));
        writePicture(common / (check + "_checked.png"), pictures::makeCheckFace(state, true));
    }
    writePicture(common / "cloud.png", pictures::makeCloud());
    writePicture(common / "scroll_track.png", pictures::makeTrack());
    writePicture(common / "scroll_slider.png", pictures::makeSlider());
}

// The panel and effect pictures.
void writeEffectPictures(const std::filesystem::path& common)
{
    writePicture(common / "plate.png", pictures::makePlate());
    writePicture(common / "glow.png", pictures::makeGlow());
}

// The fade's cover, the loading screen and the screen frame.
void writeCommonPanelPictures(const std::filesystem::path& common)
{
    writePicture(common / "fade.png", pictures::makeFadeCover());
    writePicture(common / "loader_panel.png", pictures::makeLoaderPanel());
    writePicture(common / "loader_bar_back.png", pictures::makeLoaderBar(false));
    writePicture(common / "loader_bar.png", pictures::makeLoaderBar(true));
    writePicture(common / "loader_tip.png", pictures::makeLoaderTipStrip());
    writePicture(common / "frame_side.png", pictures::makeFrameSide());
    writePicture(common / "frame_top.png", pictures::makeFrameStrip(false));
    writePicture(common / "frame_bottom.png", pictures::makeFrameStrip(true));
}

// The common dialogs' boxes and veil.
void writeDialogPictures(const std::filesystem::path& common)
{
    writePicture(common / "dialog_box.png", pictures::makeDialogBox(true));
    writePicture(common / "dialog_small.png", pictures::makeDialogBox(false));
    writePicture(common / "dialog_fade.png", pictures::makeDialogFade());
}

// The name field.
void writeEntryPictures(const std::filesystem::path& common)
{
    writePicture(common / "field.png", pictures::makeField(false));
    writePicture(common / "field_active.png", pictures::makeField(true));
}

// The showcase's test screen: the test card, the animations' sheet and frames, the progress bar,
// the paragraph's picture, the scroll bar's step buttons, the stripes, the list and the page window
// with its pictures (the pictures folder is loaded behind the loading screen).
void writeShowcasePictures(const std::filesystem::path& data)
{
    const std::filesystem::path folder = data / "pictures";
    const std::filesystem::path common = data / "common";
    std::filesystem::create_directories(folder / "page");
    std::filesystem::create_directories(common / "test_frames");
    writePicture(folder / "test_card.png", pictures::makeTestCard());
    for (unsigned number = 1; number <= pictures::kPagePictureCount; ++number)
        writePicture(folder / "page" / ("picture_" + std::to_string(number) + ".png"),
                     pictures::makePagePicture(number));
    writePicture(common / "test_sheet.png", pictures::makeSheet());
    for (unsigned number = 1; number <= pictures::kFolderFrameCount; ++number)
    {
        char name[16];
        std::snprintf(name, sizeof name, "%02u.png", number);
        writePicture(common / "test_frames" / name, pictures::makeFolderFrame(number));
    }
    writePicture(common / "bar_background.png", pictures::makeBarBackground());
    writePicture(common / "bar.png", pictures::makeBar());
    writePicture(common / "text_icon.png", pictures::makeTextIcon());
    writePicture(common / "scroll_minus.png", pictures::makeStepButton(false));
    writePicture(common / "scroll_plus.png", pictures::makeStepButton(true));
    writePicture(common / "stripes.png", pictures::makeStripes());
    writePicture(common / "page_panel.png", pictures::makePagePanel());
    writePicture(common / "list_item.png", pictures::makeListItem(false));
    writePicture(common / "list_item_selected.png", pictures::makeListItem(true));
    writePicture(common / "list_track.png", pictures::makeListTrack());
    writePicture(common / "list_slider.png", pictures::makeListSlider());
}

// The levels' dressing: the decorations, the flag, the bird, the water and the caustics, which
// every level may place.
void writeDressingPictures(const std::filesystem::path& data)
{
    const std::filesystem::path folder = data / "game" / "objects" / "dressing";
    std::filesystem::create_directories(folder);
    writePicture(folder / "tree.png", pictures::makeTree());
    writePicture(folder / "rock.png", pictures::makeRock());
    writePicture(folder / "reeds.png", pictures::makeReeds());
    writePicture(folder / "flag.png", pictures::makeFlagSheet());
    writePicture(folder / "bird.png", pictures::makeBird());
    writePicture(folder / "water.png", pictures::makeWater());
    writePicture(folder / "caustics.png", pictures::makeCausticsSheet());
}

// The regions' scenery: the decorations, the animated ones' sheets and the cloud shadows.
void writeSceneryPictures(const std::filesystem::path& data)
{
    const std::filesystem::path folder = data / "game" / "objects" / "scenery";
    std::filesystem::create_directories(folder);
    for (const auto& list : {pictures::sceneryDecorations(), pictures::sceneryAnimations()})
        for (const pictures::sScenery& scenery : list)
            writePicture(folder / (std::string(scenery.name) + ".png"), scenery.paint());
    writePicture(folder / "clouds.png", pictures::makeCloudShadows());
}

// The figures' frame sheets.
void writeFigurePictures(const std::filesystem::path& characters)
{
    const std::filesystem::path worker = characters / "worker";
    std::filesystem::create_directories(worker);
    writePicture(worker / "stand.png", pictures::makeWorkerStandSheet());
    for (size_t direction = 0; direction < pictures::kWorkerRunDirectionCount; ++direction)
        writePicture(worker / ("run_" + std::string(pictures::kWorkerRunDirections[direction]) + ".png"),
                     pictures::makeWorkerRunSheet(direction));
}

// Whether --figures paints the sheet already.
bool isFigureSheet(size_t kind, const std::string& animation)
{
    return kind == 0 && (animation == "stand" || animation == "run");
}

// The characters' frame sheets and carried icons.
void writeCharacterPictures(const std::filesystem::path& characters)
{
    for (size_t kind = 0; kind < pictures::kCharacterKindCount; ++kind)
    {
        const std::filesystem::path folder = characters / pictures::kCharacterKinds[kind];
        std::filesystem::create_directories(folder);
        for (const char* animation : pictures::kOneWayAnimations)
            if (!isFigureSheet(kind, animation))
                writePicture(folder / (std::string(animation) + ".png"),
                             pictures::makeCharacterSheet(kind, animation, 0));
        for (const char* animation : pictures::kEightWayAnimations)
            for (size_t direction = 0;
                 direction < pictures::kWorkerRunDirectionCount && !isFigureSheet(kind, animation); ++direction)
                writePicture(folder /
                                 (std::string(animation) + "_" + pictures::kWorkerRunDirections[direction] + ".png"),
                             pictures::makeCharacterSheet(kind, animation, direction));
    }
    std::filesystem::create_directories(characters / "icons");
    for (size_t resource = 0; resource < std::size(pictures::kCarriedIconNames); ++resource)
        writePicture(characters / "icons" / (std::string(pictures::kCarriedIconNames[resource]) + ".png"),
                     pictures::makeCarriedIcon(resource));
}

// The villagers' other looks: each look's sheets in one picture, characters/<kind>_<look>.png, with
// its atlas file, which names every sheet as the look's folder did.
void writeVillagerPictures(const std::filesystem::path& characters)
{
    std::filesystem::create_directories(characters);
    for (size_t kind = 0; kind < pictures::kCharacterKindCount; ++kind)
        for (size_t look = 1; look < pictures::kCharacterLookCount; ++look)
        {
            const std::string name = pictures::lookFolder(kind, look);
            const pictures::sLookAtlas atlas = pictures::makeLookAtlas(kind, look);
            writePicture(characters / (name + ".png"), atlas.picture);
            writeFile(characters / (name + ".atlas"), pictures::atlasText(atlas));
        }
}

// The particle pictures.
void writeParticlePictures(const std::filesystem::path& effects)
{
    std::filesystem::create_directories(effects);
    writePicture(effects / "dust.png", pictures::makeDustParticle());
    writePicture(effects / "chip.png", pictures::makeChipParticle());
    writePicture(effects / "spark.png", pictures::makeSparkParticle());
    writePicture(effects / "flame.png", pictures::makeFlameParticle());
    writePicture(effects / "smoke.png", pictures::makeSmokeParticle());
    writePicture(effects / "star.png", pictures::makeStarParticle());
    for (const auto& [name, canvas] : pictures::makeSkillSparkPictures())
        writePicture(effects / name, canvas);
}

// The hint clouds' icons and progress bar.
void writeHintPictures(const std::filesystem::path& hints)
{
    std::filesystem::create_directories(hints);
    for (size_t index = 0; index < pictures::kHintIconCount; ++index)
        writePicture(hints / (std::string(pictures::kHintIconNames[index]) + ".png"), pictures::makeHintIcon(index));
    writePicture(hints / "bar_back.png", pictures::makeHintBar(false));
    writePicture(hints / "bar.png", pictures::makeHintBar(true));
}

// The workplaces' marks, bars and action icons, and the sample buildings.
void writeBuildingPictures(const std::filesystem::path& objects)
{
    std::filesystem::create_directories(objects);
    for (size_t action = 0; action < pictures::kActionCount; ++action)
        for (size_t state = 0; state < pictures::kActionStateCount; ++state)
            writePicture(objects / ("icon_" + std::string(pictures::kActionNames[action]) + "_" +
                                    pictures::kActionStates[state] + ".png"),
                         pictures::makeActionIcon(action, state));
    writePicture(objects / "checkpoint.png", pictures::makeCheckpoint(false));
    writePicture(objects / "checkpoint_disabled.png", pictures::makeCheckpoint(true));
    writePicture(objects / "checkpoint_wrong.png", pictures::makeCheckpointWrong());
    writePicture(objects / "work_bar_back.png", pictures::makeWorkBar(false));
    writePicture(objects / "work_bar.png", pictures::makeWorkBar(true));
    writePicture(objects / "mark_inside.png", pictures::makeResidentMark(true));
    writePicture(objects / "mark_outside.png", pictures::makeResidentMark(false));
    writePicture(objects / "alarm.png", pictures::makeAlarm());
    writePicture(objects / "hut_1.png", pictures::makeHut(1, false));
    writePicture(objects / "hut_2.png", pictures::makeHut(2, false));
    writePicture(objects / "hut_ruined.png", pictures::makeHut(1, true));
    writePicture(objects / "store.png", pictures::makeStore(false));
    writePicture(objects / "store_ruined.png", pictures::makeStore(true));
    writePicture(objects / "site.png", pictures::makeSite());
    writePicture(objects / "well.png", pictures::makeWell(false));
    writePicture(objects / "well_ruined.png", pictures::makeWell(true));
}

// The pictures of the obstacle and flying effects.
void writeFxPictures(const std::filesystem::path& effects)
{
    std::filesystem::create_directories(effects);
    writePicture(effects / "dot.png", pictures::makePathDot());
    writePicture(effects / "debris.png", pictures::makeDebris());
    writePicture(effects / "leaf.png", pictures::makeLeaf());
    writePicture(effects / "ship.png", pictures::makeShip());
    writePicture(effects / "ship_flag.png", pictures::makeShipFlagSheet());
    writePicture(effects / "wrong_click.png", pictures::makeWrongClickMark());
}

// The sample obstacles standing and cleared.
void writeObstaclePictures(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    writePicture(folder / "tree.png", pictures::makeOak());
    writePicture(folder / "tree_pine.png", pictures::makePineTree());
    writePicture(folder / "tree_snowy_fir.png", pictures::makeSnowyFir());
    writePicture(folder / "tree_bare.png", pictures::makeBareTree());
    writePicture(folder / "tree_heath.png", pictures::makeHeathTree());
    writePicture(folder / "stump.png", pictures::makeStump());
    writePicture(folder / "bush.png", pictures::makeBush());
    writePicture(folder / "bush_bramble.png", pictures::makeBramble());
    writePicture(folder / "bush_snowy.png", pictures::makeSnowyBush());
    writePicture(folder / "bush_heath.png", pictures::makeHeathBush());
    writePicture(folder / "bush_bare.png", pictures::makeBareBush());
    writePicture(folder / "boulder.png", pictures::makeBoulder());
    writePicture(folder / "rubble.png", pictures::makeRubble());
}

// The producers.
void writeProducers(const std::filesystem::path& production)
{
    std::filesystem::create_directories(production);
    writePicture(production / "sawmill_1.png", pictures::makeSawmill(1));
    writePicture(production / "sawmill_2.png", pictures::makeSawmill(2));
    writePicture(production / "sawmill_ruined.png", pictures::makeSawmillRuin());
    writePicture(production / "saw.png", pictures::makeSawSheet());
    writePicture(production / "logs.png", pictures::makeLogs());
    writePicture(production / "sawdust.png", pictures::makeSawdust());
    writePicture(production / "pier.png", pictures::makePier(false));
    writePicture(production / "pier_blocked.png", pictures::makePier(true));
    writePicture(production / "ship.png", pictures::makeCargoShip());
    for (const auto& [name, ship] :
         {std::pair{"caravel", pictures::eMooredShip::Caravel}, std::pair{"galleon", pictures::eMooredShip::Galleon},
          std::pair{"sloop", pictures::eMooredShip::Sloop}})
    {
        writePicture(production / (std::string("ship_") + name + ".png"), pictures::makeMooredShip(ship));
        writePicture(production / (std::string("mooring_") + name + ".png"), pictures::makeMooring(ship));
    }
    for (unsigned level = 1; level <= pictures::kShipyardLevels; ++level)
        writePicture(production / ("shipyard_" + std::to_string(level) + ".png"), pictures::makeShipyard(level));
    writePicture(production / "shipyard_ruined.png", pictures::makeShipyardRuin());
}

// The market and its stall with each kind of goods.
void writeMarketPictures(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    writePicture(folder / "market_1.png", pictures::makeMarket(1));
    writePicture(folder / "market_2.png", pictures::makeMarket(2));
    writePicture(folder / "market_ruined.png", pictures::makeMarketRuin());
    writePicture(folder / "scales.png", pictures::makeScalesSheet());
    writePicture(folder / "goods_food.png", pictures::makeStallGoods(pictures::eGoods::Food));
    writePicture(folder / "goods_wood.png", pictures::makeStallGoods(pictures::eGoods::Wood));
    writePicture(folder / "goods_stone.png", pictures::makeStallGoods(pictures::eGoods::Stone));
    writePicture(folder / "goods_money.png", pictures::makeStallGoods(pictures::eGoods::Money));
}

// The research places.
void writeResearchPictures(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    writePicture(folder / "library.png", pictures::makeLibrary());
    writePicture(folder / "library_glow.png", pictures::makeLibraryGlow());
}

// What characters take, and the skill charger.
void writePlacePictures(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    writePicture(folder / "crystal_piece.png", pictures::makeCrystalPiece());
    writePicture(folder / "crystal_shine.png", pictures::makeCrystalShine());
    writePicture(folder / "sword_piece.png", pictures::makeSwordPiece());
    writePicture(folder / "icon_sword.png", pictures::makeSwordIcon());
    writePicture(folder / "work_skill.png", pictures::makeWorkSkill());
    writePicture(folder / "fight_skill.png", pictures::makeFightSkill());
    writePicture(folder / "produce_skill.png", pictures::makeProduceSkill());
    writePicture(folder / "icon_crystal.png", pictures::makeCrystalIcon());
    writePicture(folder / "icon_work_skill.png", pictures::makeWorkSkillIcon());
    writePicture(folder / "icon_fight_skill.png", pictures::makeFightSkillIcon());
    writePicture(folder / "icon_produce_skill.png", pictures::makeProduceSkillIcon());
    writePicture(folder / "charger_rack.png", pictures::makeChargerRack());
    writePicture(folder / "charger_charge.png", pictures::makeChargerCharge());
}

// The trophy room's medals and panel among the menu's pictures; the trophies and the popup cloud,
// which a level shows too, among the common ones.
void writeTrophyPictures(const std::filesystem::path& data)
{
    const std::filesystem::path menu = data / "menu" / "trophies";
    const std::filesystem::path common = data / "common" / "trophies";
    std::filesystem::create_directories(menu);
    std::filesystem::create_directories(common);
    for (unsigned number = 1; number <= pictures::kTrophyCount; ++number)
    {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "_%02u.png", number);
        writePicture(common / ("earned" + std::string(suffix)), pictures::makeTrophy(number, true));
        writePicture(common / ("locked" + std::string(suffix)), pictures::makeTrophy(number, false));
    }
    writePicture(common / "popup.png", pictures::makeTrophyCloud());
    for (size_t medal = 0; medal < pictures::kMedalCount; ++medal)
    {
        const std::string name = std::string("medal_") + pictures::kMedalNames[medal];
        writePicture(menu / (name + ".png"), pictures::makeMedal(medal, false));
        writePicture(menu / (name + "_lit.png"), pictures::makeMedal(medal, true));
    }
    writePicture(menu / "room_panel.png", pictures::makeRoomPanel());
}

// The studio's splash and the menu's background layers.
void writeMenuPictures(const std::filesystem::path& data)
{
    const std::filesystem::path branding = data / "branding";
    const std::filesystem::path figures = data / "menu" / "characters";
    std::filesystem::create_directories(branding);
    std::filesystem::create_directories(figures);
    writePicture(branding / "splash1.png", pictures::makeStudioSplash());
    for (unsigned frame = 1; frame <= pictures::kMenuFigureFrameCount; ++frame)
    {
        char name[16];
        std::snprintf(name, sizeof name, "%02u.png", frame);
        writePicture(figures / name, pictures::makeMenuFigure(frame));
    }
}

// The main screen's and the player screens' pictures.
void writeScreenPictures(const std::filesystem::path& data)
{
    const std::filesystem::path screens = data / "menu" / "screens";
    std::filesystem::create_directories(screens);
    writePicture(screens / "buttons_panel.png", pictures::makeButtonsPanel());
    writePicture(screens / "player_plate.png", pictures::makePlayerPlate());
    for (size_t state = 0; state < pictures::kButtonStateCount; ++state)
    {
        const std::string suffix = std::string(pictures::kButtonStateNames[state]) + ".png";
        writePicture(screens / ("button_" + suffix), pictures::makeMainButton(state));
        writePicture(screens / ("player_" + suffix), pictures::makePlayerFace(state));
    }
    writePicture(screens / "start_panel.png", pictures::makeStartPanel());
    writePicture(screens / "setup_panel.png", pictures::makeSetupPanel());
    writePicture(screens / "player_selected.png", pictures::makePlayerMark());
}

// One campaign's map pictures into its map folder.
void writeCampaignMap(const std::filesystem::path& folder, unsigned campaign,
                      const std::vector<pictures::sMapPoint>& levels)
{
    std::filesystem::create_directories(folder / "flag");
    writePicture(folder / "background.png", pictures::makeMapBackground(campaign));
    for (size_t level = 0; level < levels.size(); ++level)
    {
        char name[32];
        std::snprintf(name, sizeof name, "path%02zu.png", level + 1);
        writePicture(folder / name, pictures::makeMapPath(levels, level));
    }
    for (size_t face = 0; face < pictures::kLevelFaceCount; ++face)
        writePicture(folder / ("level_" + std::string(pictures::kLevelFaces[face]) + ".png"),
                     pictures::makeLevelFace(face));
    const auto landOf = campaign == 0 ? pictures::normalMapLand : pictures::extraMapLand;
    std::set<pictures::eMapLand> lands;
    for (size_t level = 0; level < levels.size(); ++level)
        lands.insert(landOf(level));
    for (const pictures::eMapLand land : lands)
        writePicture(folder / ("level_locked_" + std::string(pictures::kMapLandNames[size_t(land)]) + ".png"),
                     pictures::makeLockedLevelFace(land));
    writePicture(folder / "flash.png", pictures::makeLevelFlash());
    for (size_t badge = 0; badge < pictures::kMapBadgeCount; ++badge)
        writePicture(folder / ("badge_" + std::string(pictures::kMapBadges[badge]) + ".png"),
                     pictures::makeMapBadge(badge));
    writePicture(folder / "region_label.png", pictures::makeRegionLabel());
    for (unsigned frame = 0; frame < pictures::kMapFlagFrameCount; ++frame)
    {
        char name[16];
        std::snprintf(name, sizeof name, "%02u.png", frame + 1);
        writePicture(folder / "flag" / name, pictures::makeLevelFlag(frame));
    }
    for (size_t state = 0; state < pictures::kButtonStateCount; ++state)
        writePicture(folder / ("wide_" + std::string(pictures::kButtonStateNames[state]) + ".png"),
                     pictures::makeWideButton(state));
}

// Both campaigns' maps and the locked-map notice's panel.
void writeMapPictures(const std::filesystem::path& data)
{
    writeCampaignMap(data / "map", 0, pictures::normalMapLevels());
    writeCampaignMap(data / "ce" / "map", 1, pictures::extraMapLevels());
    std::filesystem::create_directories(data / "ce" / "menu");
    writePicture(data / "ce" / "menu" / "locked_panel.png", pictures::makeLockedMapPanel());
}

// The cut-scene screen's pictures.
void writeScenePictures(const std::filesystem::path& data)
{
    const std::filesystem::path common = data / "cutscenes" / "common";
    std::filesystem::create_directories(common);
    writePicture(common / "panel_top.png", pictures::makeScenePanelTop());
    writePicture(common / "panel_bottom.png", pictures::makeScenePanelBottom());
    writePicture(common / "panel_center.png", pictures::makeScenePanelCenter());
    writePicture(common / "roll.png", pictures::makeSceneRoll());
    for (size_t state = 0; state < pictures::kButtonStateCount; ++state)
        writePicture(common / ("button_" + std::string(pictures::kButtonStateNames[state]) + ".png"),
                     pictures::makeSceneButton(state));
}

// Each picture at its path in the data folder.
void writeEach(const std::filesystem::path& data, const std::vector<std::pair<std::string, cCanvas>>& list)
{
    for (const auto& [path, canvas] : list)
    {
        std::filesystem::create_directories((data / path).parent_path());
        writePicture(data / path, canvas);
    }
}

// The raiders' camps, the post's guard and the wood pile.
void writeCampPictures(const std::filesystem::path& data) { writeEach(data, pictures::makeCampPictures()); }

// The figures.
void writeNpcFigurePictures(const std::filesystem::path& data) { writeEach(data, pictures::makeNpcPictures()); }

// The extra campaign's own objects.
void writeExtraObjects(const std::filesystem::path& data) { writeEach(data, pictures::makeExtraObjectPictures()); }

// The raiders' frame sheets.
void writeEnemyPictures(const std::filesystem::path& data) { writeEach(data, pictures::makeEnemyPictures()); }

// The storage and skill panels' pictures.
void writePanelPictures(const std::filesystem::path& data) { writeEach(data, pictures::makePanelPictures()); }

// The level panels' pictures.
void writeLevelPanelPictures(const std::filesystem::path& data) { writeEach(data, pictures::makeLevelPanelPictures()); }

// The tutorial's markers, window and panels.
void writeTutorialPictures(const std::filesystem::path& data) { writeEach(data, pictures::makeTutorialPictures()); }

// The goal panel's pictures.
void writeGoalPictures(const std::filesystem::path& data)
{
    const std::filesystem::path folder = data / "game" / "interface" / "goal";
    std::filesystem::create_directories(folder);
    writePicture(folder / "panel.png", pictures::makeGoalPanel());
    writePicture(folder / "bar_back.png", pictures::makeGoalBar(false));
    writePicture(folder / "bar.png", pictures::makeGoalBar(true));
    for (size_t medal = 0; medal < pictures::kGoalMedalCount; ++medal)
        writePicture(folder / (std::string(pictures::kGoalMedalNames[medal]) + ".png"), pictures::makeGoalMedal(medal));
    writePicture(folder / "mark.png", pictures::makeGoalMark(false));
    writePicture(folder / "mark_done.png", pictures::makeGoalMark(true));
}

// The guide's panel, selection bar and page buttons.
void writeGuidePictures(const std::filesystem::path& data)
{
    const std::filesystem::path folder = data / "ce" / "menu" / "guide";
    std::filesystem::create_directories(folder);
    writePicture(folder / "panel.png", pictures::makeGuidePanel());
    writePicture(folder / "selection.png", pictures::makeGuideSelection());
    for (size_t state = 0; state < pictures::kButtonStateCount; ++state)
    {
        const std::string suffix = std::string(pictures::kButtonStateNames[state]) + ".png";
        writePicture(folder / ("prev_" + suffix), pictures::makePageButton(false, state));
        writePicture(folder / ("next_" + suffix), pictures::makePageButton(true, state));
    }
}

// The level complete panel's pictures.
void writeContinuePictures(const std::filesystem::path& data) { writeEach(data, pictures::makeContinuePictures()); }

// The cut-scenes' stages between the regions.
void writeRegionScenePictures(const std::filesystem::path& data)
{
    writeEach(data, pictures::makeRegionScenePictures());
}

// One writer's pictures into the folder; the exit status, 1 with the reason on stderr.
int writeInto(void (*writer)(const std::filesystem::path&), const char* folder)
{
    try
    {
        writer(folder);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

// The modes that write one writer's pictures into the folder given after the flag.
struct sMode
{
    const char* flag;
    void (*writer)(const std::filesystem::path&);
};
constexpr sMode kModes[] = {
    {"--figures", writeFigurePictures},
    {"--characters", writeCharacterPictures},
    {"--villagers", writeVillagerPictures},
    {"--particles", writeParticlePictures},
    {"--fx", writeFxPictures},
    {"--hints", writeHintPictures},
    {"--buildings", writeBuildingPictures},
    {"--obstacles", writeObstaclePictures},
    {"--trophies", writeTrophyPictures},
    {"--menu", writeMenuPictures},
    {"--map", writeMapPictures},
    {"--scenes", writeScenePictures},
    {"--goals", writeGoalPictures},
    {"--panels", writePanelPictures},
    {"--screens", writeScreenPictures},
    {"--guide", writeGuidePictures},
    {"--research", writeResearchPictures},
    {"--market", writeMarketPictures},
    {"--dressing", writeDressingPictures},
    {"--scenery", writeSceneryPictures},
    {"--production", writeProducers},
    {"--camps", writeCampPictures},
    {"--continue", writeContinuePictures},
    {"--places", writePlacePictures},
    {"--enemies", writeEnemyPictures},
    {"--level-panels", writeLevelPanelPictures},
    {"--npc", writeNpcFigurePictures},
    {"--tutorial", writeTutorialPictures},
    {"--extra-objects", writeExtraObjects},
    {"--showcase", writeShowcasePictures},
    {"--region-scenes", writeRegionScenePictures},
};

// The window icon with the side (16 to 1024 pixels) into the file; the exit status, 1 with the
// reason on stderr.
int writeIcon(const char* side, const char* file)
{
    char* end = nullptr;
    const unsigned long pixels = std::strtoul(side, &end, 10);
    if (*side == '\0' || *end != '\0' || pixels < 16 || pixels > 1024)
    {
        std::fprintf(stderr, "picture_maker: the icon's side \"%s\" is not 16 to 1024 pixels\n", side);
        return 1;
    }
    try
    {
        writePicture(file, pictures::makeIcon(unsigned(pixels)));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

// The level's ground from its level file in its region's style; the exit status, 1 with the reason
// on stderr.
int writeGround(const char* regions, const char* level, const char* levelFile, const char* ground)
{
    try
    {
        pictures::sGroundLayout layout = pictures::readGroundLayout(levelFile, level);
        layout.water = pictures::readGroundWater(regions, level);
        writePicture(ground, pictures::paintGround(layout, pictures::readRegionStyle(regions, level)));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

// The level's pictures from its vignette file into the data folder; the exit status, 1 with the
// reason on stderr.
int writeVignette(const char* regions, const char* vignette, const char* data)
{
    try
    {
        writeEach(data, pictures::paintVignetteFile(regions, vignette));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

// The stages that are pieces of a level, each in the style of its levels' region: the Meadow Vale's
// (the first level's), the Old Forest's (the 7th's), the Borderland's (the 13th's), the
// Riverland's (the 20th's), the Snowfield's (the 27th's and 33rd's) and the Coast's (the 34th's).
// The title splash and the name board in every language of the string table, and the splash's layers.
int writeTitleSplash(const char* regions, const char* stringTable, const char* data)
{
    try
    {
        const pictures::sGroundStyle meadow = pictures::readRegionStyle(regions, "levels/01");
        const std::vector<pictures::sTranslation> names = pictures::readGameNames(stringTable);
        for (size_t language = 0; language < names.size(); ++language)
        {
            // The first language is the data folder's own; the others replace its files.
            const std::filesystem::path root = language == 0
                                                   ? std::filesystem::path(data)
                                                   : std::filesystem::path(data) / "local" / names[language].language;
            std::filesystem::create_directories(root / "branding");
            std::filesystem::create_directories(root / "menu");
            const std::string& name = names[language].text;
            writePicture(root / "branding" / ("splash" + std::to_string(pictures::kTitleSplashNumber) + ".png"),
                         pictures::makeTitleSplash(meadow, name));
            writePicture(root / "menu" / "logo.png", pictures::makeNameBoard(name));
        }
        writeEach(data, pictures::makeTitleSplashLayers());
        const cCanvas world = pictures::makeTitleWorld(meadow);
        std::filesystem::create_directories(std::filesystem::path(data) / "common");
        writePicture(std::filesystem::path(data) / "menu" / "background.png", world);
        writePicture(std::filesystem::path(data) / "common" / "loader_view.png", pictures::makeLoaderView(world));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

// The extra content's menu pictures, the ribbon's word in every language of the string table.
int writeExtrasPictures(const char* stringTable, const char* data)
{
    try
    {
        writeEach(data, pictures::makeExtrasPictures(pictures::readTranslations(stringTable, "extras_button")));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

// The making-of screen's and the galleries' pictures, the gallery images in the Meadow Vale's style.
int writeGalleryPictures(const char* regions, const char* data)
{
    try
    {
        writeEach(data, pictures::makeGalleryPictures(pictures::readRegionStyle(regions, "levels/01")));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

int writeLevelViewScenes(const char* regions, const char* data)
{
    try
    {
        writeEach(data, pictures::makeMeadowScenePictures(pictures::readRegionStyle(regions, "levels/01")));
        writeEach(data, pictures::makeForestRoadScenePictures(pictures::readRegionStyle(regions, "levels/01"),
                                                              pictures::readRegionStyle(regions, "levels/07")));
        writeEach(data, pictures::makeRegionRoadScenePictures({pictures::readRegionStyle(regions, "levels/07"),
                                                               pictures::readRegionStyle(regions, "levels/13"),
                                                               pictures::readRegionStyle(regions, "levels/20"),
                                                               pictures::readRegionStyle(regions, "levels/27")}));
        writeEach(data, pictures::makeCoastArrivalScenePictures(pictures::readRegionStyle(regions, "levels/33"),
                                                                pictures::readRegionStyle(regions, "levels/34")));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The window icon at a side of the desktop's icon theme, into the file.
    if (argc == 4 && std::string(argv[1]) == "--icon")
        return writeIcon(argv[2], argv[3]);
    if (argc == 6 && std::string(argv[1]) == "--ground")
        return writeGround(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 5 && std::string(argv[1]) == "--vignette")
        return writeVignette(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::string(argv[1]) == "--gallery")
        return writeGalleryPictures(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--level-view-scenes")
        return writeLevelViewScenes(argv[2], argv[3]);
    if (argc == 5 && std::string(argv[1]) == "--splash")
        return writeTitleSplash(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::string(argv[1]) == "--extras")
        return writeExtrasPictures(argv[2], argv[3]);
    if (argc == 3)
        for (const sMode& mode : kModes)
            if (std::string(argv[1]) == mode.flag)
                return writeInto(mode.writer, argv[2]);
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: picture_maker <pictures folder> <common folder> <cursor folder>\n"
                             "       picture_maker --ground <regions folder> <level> <level file> <ground file>\n"
                             "       picture_maker --vignette <regions folder> <vignette file> <data folder>\n"
                             "       picture_maker --dressing <data folder>\n"
                             "       picture_maker --scenery <data folder>\n"
                             "       picture_maker --particles <effects folder>\n"
                             "       picture_maker --fx <effects folder>\n"
                             "       picture_maker --figures <characters folder>\n"
                             "       picture_maker --characters <characters folder>\n"
                             "       picture_maker --villagers <characters folder>\n"
                             "       picture_maker --hints <hints folder>\n"
                             "       picture_maker --buildings <objects folder>\n"
                             "       picture_maker --obstacles <obstacles folder>\n"
                             "       picture_maker --production <production folder>\n"
                             "       picture_maker --research <research folder>\n"
                             "       picture_maker --places <places folder>\n"
                             "       picture_maker --market <market folder>\n"
                             "       picture_maker --trophies <data folder>\n"
                             "       picture_maker --menu <data folder>\n"
                             "       picture_maker --screens <data folder>\n"
                             "       picture_maker --scenes <data folder>\n"
                             "       picture_maker --map <data folder>\n"
                             "       picture_maker --goals <data folder>\n"
                             "       picture_maker --panels <data folder>\n"
                             "       picture_maker --level-panels <data folder>\n"
                             "       picture_maker --tutorial <data folder>\n"
                             "       picture_maker --camps <data folder>\n"
                             "       picture_maker --npc <data folder>\n"
                             "       picture_maker --extra-objects <data folder>\n"
                             "       picture_maker --enemies <data folder>\n"
                             "       picture_maker --extras <string table> <data folder>\n"
                             "       picture_maker --guide <data folder>\n"
                             "       picture_maker --gallery <regions folder> <data folder>\n"
                             "       picture_maker --continue <data folder>\n"
                             "       picture_maker --level-view-scenes <regions folder> <data folder>\n"
                             "       picture_maker --splash <regions folder> <string table> <data folder>\n"
                             "       picture_maker --showcase <data folder>\n"
                             "       picture_maker --icon <side> <file>\n");
        return 2;
    }
    try
    {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        writePicture(folder / "icon.png", pictures::makeIcon());
        writePicture(folder / "filler_left.png", pictures::makeFiller(false));
        writePicture(folder / "filler_right.png", pictures::makeFiller(true));
        const std::filesystem::path common = argv[2];
        std::filesystem::create_directories(common);
        writeControlPictures(common);
        writePicture(common / "debug_back.png", pictures::makeDebugBackground());
        const std::filesystem::path cursor = argv[3];
        std::filesystem::create_directories(cursor);
        for (unsigned state = 0; state < pictures::kCursorStateCount; ++state)
            writePicture(cursor / (std::string(pictures::kCursorStateNames[state]) + ".png"),
                         pictures::makeCursor(state));
        for (unsigned arrow = 0; arrow < pictures::kCursorArrowCount; ++arrow)
            writePicture(cursor / ("arrow_" + std::string(pictures::kCursorArrowNames[arrow]) + ".png"),
                         pictures::makeCursorArrow(arrow));
        writeEffectPictures(common);
        writeCommonPanelPictures(common);
        writeDialogPictures(common);
        writeEntryPictures(common);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}
