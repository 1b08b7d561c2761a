# The data folder the program runs on is assembled in the build folder, beside the executable:
# a link to each committed file of assets/ plus the files the generators write. Nothing is ever
# written into the source tree, so several build folders can build at the same time.
set(GAME_DATA_FOLDER ${PROJECT_BINARY_DIR}/app/assets)

# Builds every generated data file; whatever runs the program or reads the data folder depends on it.
add_custom_target(game_data ALL)

# Build folders of older checkouts linked the whole source folder here.
if(IS_SYMLINK ${GAME_DATA_FOLDER})
  file(REMOVE ${GAME_DATA_FOLDER})
endif()

# Links the committed files once every generator has named its outputs (at the end of the
# configuration). The glob is checked at each build, so a new committed file is linked by the next
# build; a link whose file went away is removed. A file under assets/ that a generator makes (left
# by a build of an older checkout) is not linked: the generator writes it here.
function(link_committed_game_data)
  get_property(generated GLOBAL PROPERTY GAME_DATA_OUTPUTS)
  # A folder link left by an older build would make the file links below land in its target, the
  # source tree itself, replacing committed files by links to themselves: remove such links first.
  file(GLOB_RECURSE folder_links LIST_DIRECTORIES true ${GAME_DATA_FOLDER}/*)
  foreach(entry IN LISTS folder_links)
    if(IS_SYMLINK ${entry} AND IS_DIRECTORY ${entry})
      file(REMOVE ${entry})
    endif()
  endforeach()
  file(GLOB_RECURSE committed CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
  foreach(relative IN LISTS committed)
    set(link ${GAME_DATA_FOLDER}/${relative})
    if(link IN_LIST generated)
      continue()
    endif()
    get_filename_component(folder ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${relative} ${link} SYMBOLIC)
  endforeach()
  file(GLOB_RECURSE entries LIST_DIRECTORIES false ${GAME_DATA_FOLDER}/*)
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK ${entry} AND (NOT EXISTS ${entry} OR entry IN_LIST generated))
      file(REMOVE ${entry})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL link_committed_game_data)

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
