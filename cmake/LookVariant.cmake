# Writes TARGET as a copy of SOURCE with every FROM replaced by TO: a villager look's character or
# building file made from its kind's own (tools/CMakeLists.txt).
#   cmake -DSOURCE=<file> -DTARGET=<file> -DFROM=<text> -DTO=<text> -P LookVariant.cmake
file(READ ${SOURCE} text)
string(FIND "${text}" "${FROM}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${SOURCE} does not name ${FROM}")
endif()
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE ${TARGET} "${text}")
