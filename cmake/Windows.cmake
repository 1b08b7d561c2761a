# The Windows build (scripts/build-windows.sh, cross-compiled with cmake/mingw-w64-x86_64.cmake): the
# program, play_level, level_check and the platform's tests. The data folder is the one a Linux build
# assembled (LINUX_GAME_DATA): pictures, sounds and music are the same bytes on both systems.
if(NOT LINUX_GAME_DATA OR NOT IS_DIRECTORY ${LINUX_GAME_DATA})
  message(FATAL_ERROR "LINUX_GAME_DATA must name the data folder of a Linux build (build/test/app/assets)")
endif()

enable_language(RC)

# The libraries are linked in whole (but OpenAL Soft, a DLL): pkg-config gives what they need too.
set(PKG_CONFIG_ARGN --static)

set(GAME_DATA_FOLDER ${PROJECT_BINARY_DIR}/app/assets)
set(GAME_DATA_INSTALL_NAME ${PROJECT_NAME})
add_custom_target(game_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LINUX_GAME_DATA} ${GAME_DATA_FOLDER}
  COMMENT "Copying the data folder of the Linux build")

add_subdirectory(engine/base)
add_subdirectory(engine/os)
add_subdirectory(engine/files)
add_subdirectory(engine/graphics)
add_subdirectory(engine/input)
add_subdirectory(engine/sound)
add_subdirectory(engine/ui)
add_subdirectory(engine/platform)
add_subdirectory(game)
add_subdirectory(app)
add_subdirectory(tools/play_level)
# level_check: a level's frames drawn with a fixed clock and seed, through either render device, for
# the test that compares them (tests/windows). Beside the platform's tests, whose DLLs it shares.
include(${PROJECT_SOURCE_DIR}/tools/level_check/LevelCheck.cmake)
set_target_properties(level_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/windows)
# GCC 12 at -O3 reports copies inside std::string's operator+ as overlapping (a false positive of
# -Wrestrict, GCC bug 105329) in play_level's and level_check's code only.
foreach(target play_script play_level_core play_level_run play_level level_check)
  target_compile_options(${target} PRIVATE -Wno-restrict)
endforeach()

# The programs' resources (dist/windows/program.rc.in): the game's icon, painted by the Linux build's
# picture maker at the sizes Explorer, the Start menu and the taskbar ask for and joined into one .ico
# (icotool); the version information; the manifest (dist/windows/settlement.manifest).
get_filename_component(linux_build ${LINUX_GAME_DATA}/../.. ABSOLUTE)
# Worked out on every configure, as LINUX_GAME_DATA may name another Linux build each time.
set(LINUX_PICTURE_MAKER ${linux_build}/tools/picture_maker)
find_program(ICOTOOL icotool REQUIRED)
set(icon_folder ${PROJECT_BINARY_DIR}/dist/windows)
set(icon_pictures)
set(icon_commands)
foreach(side 16 24 32 48 64)
  list(APPEND icon_pictures ${icon_folder}/icon-${side}.png)
  list(APPEND icon_commands COMMAND ${LINUX_PICTURE_MAKER} --icon ${side} ${icon_folder}/icon-${side}.png)
endforeach()
# The largest kept as PNG, as Windows takes it.
list(APPEND icon_pictures --raw=${icon_folder}/icon-256.png)
list(APPEND icon_commands COMMAND ${LINUX_PICTURE_MAKER} --icon 256 ${icon_folder}/icon-256.png)
add_custom_command(OUTPUT ${icon_folder}/settlement.ico
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
  ${icon_commands}
  COMMAND ${ICOTOOL} --create --output=${icon_folder}/settlement.ico ${icon_pictures}
  DEPENDS ${LINUX_PICTURE_MAKER}
  COMMENT "Painting the program's icon"
  VERBATIM)
add_custom_target(windows_icon DEPENDS ${icon_folder}/settlement.ico)

function(add_windows_resources target description)
  set(RC_TARGET ${target})
  set(RC_FILE_NAME ${target}.exe)
  set(RC_DESCRIPTION ${description})
  set(RC_COMPANY Emberleaf)
  set(RC_ICON ${icon_folder}/settlement.ico)
  set(RC_MANIFEST ${PROJECT_SOURCE_DIR}/dist/windows/settlement.manifest)
  set(rc ${icon_folder}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${RC_ICON};${RC_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} windows_icon)
endfunction()
add_windows_resources(settlement "Settlement")
add_windows_resources(play_level "Settlement level player")

if(BUILD_TESTS)
  enable_testing()
  # GoogleTest from Debian's source copy, built with the program's compiler.
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK OFF)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # It names its targets GTest::gtest and GTest::gtest_main itself.
  add_subdirectory(tests/windows)
endif()
