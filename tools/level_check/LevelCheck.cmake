# The level_check target, for the Linux build (tools/CMakeLists.txt) and the Windows one
# (cmake/Windows.cmake), which draws its frames through both render devices.
set(level_check ${PROJECT_SOURCE_DIR}/tools/level_check)
find_package(PNG REQUIRED)
# Prints what the level's managers make of a data folder's configuration for one level.
# It draws offscreen and writes the frame it is asked for as a PNG file.
add_executable(level_check ${level_check}/main.cpp ${PROJECT_SOURCE_DIR}/tools/font_baker/PngWriter.cpp)
target_link_libraries(level_check PRIVATE game PNG::PNG)
# Its units are compiled over the game's precompiled headers; every file-local name is unique in
# the tool, so any grouping of its files into units compiles.
target_precompile_headers(level_check PRIVATE ${GAME_PRECOMPILED_HEADERS})
# The checked level is a fresh player's current level; --progress: the player's progress there.
target_link_libraries(level_check PRIVATE app_core)
target_sources(level_check PRIVATE ${level_check}/Progress.cpp)
# --panels: the goal panel over a stand-in level.
target_sources(level_check PRIVATE ${level_check}/GoalPanelRun.cpp)
# --panels: the storage and skill panels, after the goal panel's frames.
target_sources(level_check PRIVATE ${level_check}/StoragePanelsRun.cpp)
# --effects: every obstacle and flying effect and the route preview.
target_sources(level_check PRIVATE ${level_check}/EffectsShow.cpp)
# --walk: a probe figure on the roads.
target_sources(level_check PRIVATE ${level_check}/Walk.cpp)
# --effect: one particle effect on the level's terrain.
target_sources(level_check PRIVATE ${level_check}/EffectRun.cpp)
# The workplaces listing; --command: a script command and the frames after it.
target_sources(level_check PRIVATE ${level_check}/Workplaces.cpp)
# The obstacles listing.
target_sources(level_check PRIVATE ${level_check}/Obstacles.cpp)
# The enemy spawners' and warrior posts' listing and the enemies' comings and goings.
target_sources(level_check PRIVATE ${level_check}/Spawners.cpp)
# The ghosts', traders', wizards' and cyclops camps' listing.
target_sources(level_check PRIVATE ${level_check}/Npcs.cpp)
# The factories', markets' and ships' listing.
target_sources(level_check PRIVATE ${level_check}/Production.cpp)
# The research places listing.
target_sources(level_check PRIVATE ${level_check}/ResearchPlaces.cpp)
# The artifacts', skills' and skill chargers' listing.
target_sources(level_check PRIVATE ${level_check}/Holders.cpp)
# The goals listing.
target_sources(level_check PRIVATE ${level_check}/Goals.cpp)
# The characters listing.
target_sources(level_check PRIVATE ${level_check}/Characters.cpp)
# --click: the click input over the level.
target_sources(level_check PRIVATE ${level_check}/Clicks.cpp)
# --command, --frames: the level's custom scene as it plays.
target_sources(level_check PRIVATE ${level_check}/Scenes.cpp)
# --hints: the contextual hint manager's data.
target_sources(level_check PRIVATE ${level_check}/HintsRun.cpp)
# --scene: one stage of a cut-scene.
target_sources(level_check PRIVATE ${level_check}/SceneStageRun.cpp)
target_link_libraries(level_check PRIVATE app_scene)
# --menu: the main menu.
target_sources(level_check PRIVATE ${level_check}/MenuRun.cpp)
# --tutorial: the steps of the level's tutorial file.
target_sources(level_check PRIVATE ${level_check}/TutorialRun.cpp)
# --effects --panels: the interface effects over the panels.
target_sources(level_check PRIVATE ${level_check}/InterfaceEffectsRun.cpp)
# --lint: the faults of a level that its load does not catch; the guide screen's and the map's
# lookups come from the menu and the map.
target_sources(level_check PRIVATE ${level_check}/Lint.cpp ${level_check}/LintRoads.cpp ${level_check}/LintScenery.cpp
  ${level_check}/LintScreens.cpp ${level_check}/LintContent.cpp)
# --look and --frame: the first frame drawn, measured or saved.
target_sources(level_check PRIVATE ${level_check}/FrameCapture.cpp ${level_check}/Look.cpp)
target_link_libraries(level_check PRIVATE app_menu app_map)
