# Fails when an include goes up or sideways against the layer order:
#   engine/base <- engine/os <- engine/files <- engine/graphics, engine/input, engine/sound, engine/ui
#   <- engine/platform <- game <- app
# and when code outside engine/os includes an SDL, OpenGL, X11 or POSIX header.
# Run as: cmake -DSOURCE_ROOT=<checkout> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(below_files engine/base engine/os engine/files)
set(media_layers engine/graphics engine/input engine/sound engine/ui)
set(engine_layers ${below_files} ${media_layers} engine/platform)

# Each layer with the folders its quoted includes may name.
set(allowed_engine/base engine/base)
set(allowed_engine/os engine/base engine/os)
set(allowed_engine/files ${below_files})
foreach(layer IN LISTS media_layers)
  set(allowed_${layer} ${below_files} ${layer})
endforeach()
set(allowed_engine/platform ${engine_layers})
set(allowed_game ${engine_layers} game)
set(allowed_app ${engine_layers} game app)
set(checked_layers ${engine_layers} game app)

# Headers only engine/os may include.
set(system_header_pattern "^(SDL|GL/|EGL/|X11/|sys/|unistd\\.h|fcntl\\.h|dirent\\.h|pthread\\.h|poll\\.h|dlfcn\\.h|spawn\\.h)")

# The layer a path in the tree belongs to, or "" when it is in none.
function(layer_of path result)
  set(found "")
  foreach(layer IN LISTS checked_layers)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/")
      set(found ${layer})
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(layer IN LISTS checked_layers)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_ROOT}"
    "${SOURCE_ROOT}/${layer}/*.h" "${SOURCE_ROOT}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(target "${CMAKE_MATCH_1}")
        layer_of("${target}" target_layer)
        if(target_layer STREQUAL "" AND NOT target MATCHES "/")
          continue() # a header beside the file, in its own layer
        endif()
        if(target_layer STREQUAL "" OR NOT target_layer IN_LIST allowed_${layer})
          string(APPEND violations "  ${source} (${layer}) includes \"${target}\"\n")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>" AND NOT layer STREQUAL "engine/os")
        set(header "${CMAKE_MATCH_1}")
        if(header MATCHES "${system_header_pattern}")
          string(APPEND violations "  ${source} (${layer}) includes <${header}>, which only engine/os may\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layer order:\n${violations}")
endif()
message(STATUS "Every include follows the layer order")
