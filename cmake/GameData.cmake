# The data folder the program runs on is assembled in the build folder, beside the executable:
# a copy of each committed file of assets/ plus the files the generators write. It holds files
# only, no links into the source tree, so the program's folder can be copied or moved as it is.
# Nothing is ever written into the source tree, so several build folders can build at the same time.
set(GAME_DATA_FOLDER ${PROJECT_BINARY_DIR}/app/assets)

# The installed data folder: <prefix>/share/settlement, the whole folder as the build assembled it
# (files only, as above). The installed program looks for it there (engine/platform/DataFolder.h).
set(GAME_DATA_INSTALL_NAME ${PROJECT_NAME})
install(DIRECTORY ${GAME_DATA_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${GAME_DATA_INSTALL_NAME})

# Builds every generated data file; whatever runs the program or reads the data folder depends on it.
add_custom_target(game_data ALL)

# Build folders of older checkouts linked the whole source folder here.
if(IS_SYMLINK ${GAME_DATA_FOLDER})
  file(REMOVE ${GAME_DATA_FOLDER})
endif()

# Copies the committed files once every generator has named its outputs (at the end of the
# configuration): a build step per file, run again when that file changes. The glob is checked at
# each build, so a new committed file is copied by the next build; a copy whose file went away is
# removed. A file under assets/ that a generator makes (left by a build of an older checkout) is
# not copied: the generator writes it here.
function(copy_committed_game_data)
  get_property(generated GLOBAL PROPERTY GAME_DATA_OUTPUTS)
  # Links left by builds that linked the files go first: a copy would be written through them into
  # the source tree, and a link to a file counts as up to date as long as the file does.
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${GAME_DATA_FOLDER}/*)
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK ${entry})
      file(REMOVE ${entry})
    endif()
  endforeach()
  file(GLOB_RECURSE committed CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
  set(copies)
  foreach(relative IN LISTS committed)
    set(copy ${GAME_DATA_FOLDER}/${relative})
    if(copy IN_LIST generated)
      continue()
    endif()
    add_custom_command(
      OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${relative} ${copy}
      DEPENDS ${PROJECT_SOURCE_DIR}/assets/${relative}
      COMMENT "Copying assets/${relative}"
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(committed_game_data DEPENDS ${copies})
  add_dependencies(game_data committed_game_data)
  # The copies of the last configuration that are no longer made: their file went away, or a
  # generator makes it now.
  set(made_list ${PROJECT_BINARY_DIR}/CMakeFiles/game_data_copies.txt)
  if(EXISTS ${made_list})
    file(STRINGS ${made_list} made)
    foreach(copy IN LISTS made)
      if(NOT copy IN_LIST copies)
        file(REMOVE ${copy})
      endif()
    endforeach()
  endif()
  list(JOIN copies "\n" lines)
  file(WRITE ${made_list} "${lines}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL copy_committed_game_data)

# One generator step: COMMAND writes OUTPUTS (paths relative to the data folder) and runs again
# when a file of DEPENDS changes (name the generator's executable target there too).
#   add_game_data(baked_font_main OUTPUTS fonts/main.rbf fonts/main.png
#     COMMAND font_baker DejaVuSans.ttf 20 ${GAME_DATA_FOLDER}/fonts/main DEPENDS font_baker)
# The folders of the outputs exist before COMMAND runs.
function(add_game_data name)
  cmake_parse_arguments(ARG "" "COMMENT" "OUTPUTS;COMMAND;DEPENDS" ${ARGN})
  set(outputs)
  set(folders)
  foreach(relative IN LISTS ARG_OUTPUTS)
    list(APPEND outputs ${GAME_DATA_FOLDER}/${relative})
    get_filename_component(folder ${GAME_DATA_FOLDER}/${relative} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  if(NOT ARG_COMMENT)
    set(ARG_COMMENT "Generating ${ARG_OUTPUTS}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folders}
    COMMAND ${ARG_COMMAND}
    DEPENDS ${ARG_DEPENDS}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${outputs})
  add_dependencies(game_data ${name})
  set_property(GLOBAL APPEND PROPERTY GAME_DATA_OUTPUTS ${outputs})
endfunction()
