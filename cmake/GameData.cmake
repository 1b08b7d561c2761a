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

# The data cache (cmake/DataCache.cmake) keeps each step's outputs between build folders and clones.
# Its keys share a fingerprint of the tools' sources, the libraries they load, the compiler, the
# build type and the flags, made again when one of them changes.
include(${CMAKE_CURRENT_LIST_DIR}/DataCache.cmake)
set(DATA_CACHE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/DataCache.cmake)
set(DATA_CACHE_BUILD ${PROJECT_BINARY_DIR}/CMakeFiles/data-cache)
set(DATA_CACHE_FINGERPRINT ${DATA_CACHE_BUILD}/tools.fingerprint)

# Writes a file of the build's own only when its contents changed: a step that depends on it runs
# again only then.
function(write_if_changed file contents)
  file(WRITE ${file}.new "${contents}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

# What the tools are compiled with, the build folder's and the source folder's paths taken out (the
# flags name the source folder: -fmacro-prefix-map).
function(data_cache_identity var)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  set(identity "build type ${CMAKE_BUILD_TYPE}\n")
  foreach(language C CXX)
    string(APPEND identity "${language} ${CMAKE_${language}_COMPILER_ID} ${CMAKE_${language}_COMPILER_VERSION}\n"
      "${language} flags ${CMAKE_${language}_FLAGS} ${CMAKE_${language}_FLAGS_${type}}\n")
  endforeach()
  string(APPEND identity "link flags ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${type}}\n")
  foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS LINK_OPTIONS)
    get_directory_property(values DIRECTORY ${PROJECT_SOURCE_DIR}/tools ${property})
    string(APPEND identity "${property} ${values}\n")
  endforeach()
  string(REPLACE "${PROJECT_BINARY_DIR}" "<build>" identity "${identity}")
  string(REPLACE "${PROJECT_SOURCE_DIR}" "<source>" identity "${identity}")
  set(${var} "${identity}" PARENT_SCOPE)
endfunction()

# At the end of the configuration, when every directory has set its flags and every step is
# declared: the fingerprint's step, over the files of the tools' folders but the steps' inputs (each
# step's key has those of its own), and the trim of the cache once the steps of a build have run.
function(add_data_cache_steps)
  get_property(inputs GLOBAL PROPERTY GAME_DATA_INPUTS)
  list(REMOVE_DUPLICATES inputs)
  list(JOIN inputs "\n" lines)
  write_if_changed(${DATA_CACHE_BUILD}/inputs.txt "${lines}\n")
  data_cache_identity(identity)
  write_if_changed(${DATA_CACHE_BUILD}/identity.txt "${identity}")
  data_cache_tool_sources(sources ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS)
  if(inputs)
    list(REMOVE_ITEM sources ${inputs})
  endif()
  get_property(tools GLOBAL PROPERTY GAME_DATA_TOOLS)
  list(REMOVE_DUPLICATES tools)
  set(executables)
  foreach(tool IN LISTS tools)
    list(APPEND executables $<TARGET_FILE:${tool}>)
  endforeach()
  add_custom_command(
    OUTPUT ${DATA_CACHE_FINGERPRINT}
    COMMAND ${CMAKE_COMMAND} -DMODE=fingerprint -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
            -DIDENTITY=${DATA_CACHE_BUILD}/identity.txt -DINPUTS_LIST=${DATA_CACHE_BUILD}/inputs.txt
            "-DTOOLS=${executables}" -DFINGERPRINT=${DATA_CACHE_FINGERPRINT} -P ${DATA_CACHE_SCRIPT}
    DEPENDS ${sources} ${DATA_CACHE_BUILD}/identity.txt ${DATA_CACHE_BUILD}/inputs.txt ${tools}
    COMMENT "Fingerprinting the data tools' sources"
    VERBATIM)
  add_custom_target(data_cache_fingerprint DEPENDS ${DATA_CACHE_FINGERPRINT})

  get_property(generated GLOBAL PROPERTY GAME_DATA_OUTPUTS)
  get_property(steps GLOBAL PROPERTY GAME_DATA_STEPS)
  add_custom_command(
    OUTPUT ${DATA_CACHE_BUILD}/trimmed
    COMMAND ${CMAKE_COMMAND} -DMODE=trim -P ${DATA_CACHE_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E touch ${DATA_CACHE_BUILD}/trimmed
    DEPENDS ${generated}
    COMMENT "Trimming the data cache"
    VERBATIM)
  add_custom_target(data_cache_trim DEPENDS ${DATA_CACHE_BUILD}/trimmed)
  add_dependencies(data_cache_trim ${steps})
  add_dependencies(game_data data_cache_trim)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL add_data_cache_steps)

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
# when a file of DEPENDS changes. DEPENDS names every file the command reads, by its absolute path
# (they are part of the step's key in the data cache), and the generator's executable target by
# name (its sources are part of every key).
#   add_game_data(baked_font_main OUTPUTS fonts/main.rbf fonts/main.png
#     COMMAND font_baker DejaVuSans.ttf 20 ${GAME_DATA_FOLDER}/fonts/main DEPENDS font_baker)
# The folders of the outputs exist before COMMAND runs. The data cache runs COMMAND only when it
# holds no entry for the step's key, and stores the outputs after COMMAND succeeded.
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
  set(inputs)
  foreach(dependency IN LISTS ARG_DEPENDS)
    if(IS_ABSOLUTE ${dependency})
      list(APPEND inputs ${dependency})
    endif()
  endforeach()
  # The command runs under the cache's script: a target named first is given as its executable.
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set_property(GLOBAL APPEND PROPERTY GAME_DATA_TOOLS ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  if(NOT ARG_COMMENT)
    set(ARG_COMMENT "Generating ${ARG_OUTPUTS}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folders}
    COMMAND ${CMAKE_COMMAND} -DMODE=step -DFINGERPRINT=${DATA_CACHE_FINGERPRINT} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
            -DBUILD_ROOT=${PROJECT_BINARY_DIR} -DDATA_FOLDER=${GAME_DATA_FOLDER} "-DOUTPUTS=${ARG_OUTPUTS}"
            "-DINPUTS=${inputs}" -DSCRATCH=${DATA_CACHE_BUILD} -P ${DATA_CACHE_SCRIPT} -- ${program} ${ARG_COMMAND}
    DEPENDS ${ARG_DEPENDS} ${DATA_CACHE_FINGERPRINT}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${outputs})
  add_dependencies(${name} data_cache_fingerprint)
  add_dependencies(game_data ${name})
  set_property(GLOBAL APPEND PROPERTY GAME_DATA_OUTPUTS ${outputs})
  set_property(GLOBAL APPEND PROPERTY GAME_DATA_STEPS ${name})
  set_property(GLOBAL APPEND PROPERTY GAME_DATA_INPUTS ${inputs})
endfunction()
