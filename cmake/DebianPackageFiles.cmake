# Run by CPack in its staging folder before it makes the Debian package (CPACK_PRE_BUILD_SCRIPTS):
# what Debian's packaging tools do to a package's files. The manual page is compressed with gzip -9n,
# the package's changelog is written beside its copyright, compressed likewise; the program loses
# the sections a stripped program does not need (.comment, .note); and lintian is told why the
# game's program is in /usr/bin.
set(prefix ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${prefix}/${CPACK_SETTLEMENT_MANUAL_PAGE})
  message(FATAL_ERROR "No manual page in the staging folder ${prefix}")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed")
  endif()
endfunction()

# A file of the package, readable by all.
function(write_file path text)
  get_filename_component(folder ${path} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${path} "${text}")
  file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

run(gzip -9nf ${prefix}/${CPACK_SETTLEMENT_MANUAL_PAGE})

execute_process(COMMAND date -R -u -d "${CPACK_SETTLEMENT_RELEASE_DATE}" OUTPUT_VARIABLE released
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The release date ${CPACK_SETTLEMENT_RELEASE_DATE} is no date")
endif()
set(changelog ${prefix}/${CPACK_SETTLEMENT_DOCUMENTATION}/changelog)
write_file(${changelog} "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Version ${CPACK_PACKAGE_VERSION}; its changes are in the project's history.

 -- ${CPACK_PACKAGE_CONTACT}  ${released}
")
run(gzip -9nf ${changelog})

run(strip --remove-section=.comment --remove-section=.note ${prefix}/${CPACK_SETTLEMENT_PROGRAM})

write_file(${prefix}/share/lintian/overrides/${CPACK_PACKAGE_NAME}
  "# The program is installed as bin/settlement of its prefix, whatever the prefix; an installation
# finds its data folder at ../share/settlement from there, and root's PATH has no /usr/games.
${CPACK_PACKAGE_NAME}: package-section-games-but-contains-no-game
")
