# Run as a script (cmake -DSOURCE=<folder> -DTARGET=<folder> -P LinkDataFolder.cmake): links each
# entry of the committed data folder into the data folder the program runs on, beside the files
# the build writes there. An entry the target already has is left alone.
file(MAKE_DIRECTORY ${TARGET})
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry IN LISTS entries)
  if(NOT EXISTS ${TARGET}/${entry})
    file(CREATE_LINK ${SOURCE}/${entry} ${TARGET}/${entry} SYMBOLIC)
  endif()
endforeach()
