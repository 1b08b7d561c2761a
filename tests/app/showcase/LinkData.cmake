# Makes TARGET a data folder of links: one to each file of GAME_DATA, then one to each file of the
# folders of SHOWCASE_DATA in turn, each replacing a file of the same name linked before it.
#   cmake -DGAME_DATA=<folder> "-DSHOWCASE_DATA=<folder>;<folder>" -DTARGET=<folder> -P LinkData.cmake
file(REMOVE_RECURSE ${TARGET})
foreach(source IN ITEMS ${GAME_DATA} ${SHOWCASE_DATA})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${source} ${source}/*)
  foreach(relative IN LISTS files)
    get_filename_component(folder ${TARGET}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${source}/${relative} ${TARGET}/${relative} SYMBOLIC)
  endforeach()
endforeach()
