# The Windows build (scripts/build-windows.sh, cross-compiled with cmake/mingw-w64-x86_64.cmake): the
# program, play_level and the platform's tests. The data folder is the one a Linux build assembled
# (LINUX_GAME_DATA): pictures, sounds and music are the same bytes on both systems.
if(NOT LINUX_GAME_DATA OR NOT IS_DIRECTORY ${LINUX_GAME_DATA})
  message(FATAL_ERROR "LINUX_GAME_DATA must name the data folder of a Linux build (build/test/app/assets)")
endif()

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
# GCC 12 at -O3 reports copies inside std::string's operator+ as overlapping (a false positive of
# -Wrestrict, GCC bug 105329) in play_level's code only.
foreach(target play_script play_level_core play_level_run play_level)
  target_compile_options(${target} PRIVATE -Wno-restrict)
endforeach()

if(BUILD_TESTS)
  enable_testing()
  # GoogleTest from Debian's source copy, built with the program's compiler.
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK OFF)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # It names its targets GTest::gtest and GTest::gtest_main itself.
  add_subdirectory(tests/windows)
endif()
