# The Debian package (cpack -G DEB in the build folder; scripts/build-package.sh builds the Release
# game and makes it): what the install rules install, under /usr. Its version is the project's, its
# dependencies are read by dpkg-shlibdeps from the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Emberleaf)
set(CPACK_PACKAGE_CONTACT "Settlement developers <maintainers@users.noreply.c-seed-5ce91fc0.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D strategy and time-management game")
set(CPACK_PACKAGE_DESCRIPTION [=[
Each level is a settlement seen from above: you click on trees, rocks, ruins,
markets and enemy camps, and your workers walk the roads to clear, gather,
build, trade and fight until the level's goals are met. The faster you finish,
the better the medal.
.
Two campaigns ship: the normal one (village, harbour, glade, raid) and an
extra one that opens once the normal one is won.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time (dlopen), so dpkg-shlibdeps cannot see it: the OpenGL library. The rest of
# Depends is dpkg-shlibdeps' own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# What Debian's packaging tools do to the files (cmake/DebianPackageFiles.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianPackageFiles.cmake)
set(CPACK_SETTLEMENT_RELEASE_DATE ${PROJECT_RELEASE_DATE})
set(CPACK_SETTLEMENT_MANUAL_PAGE ${CMAKE_INSTALL_MANDIR}/man6/settlement.6)
set(CPACK_SETTLEMENT_PROGRAM ${CMAKE_INSTALL_BINDIR}/settlement)
set(CPACK_SETTLEMENT_DOCUMENTATION ${CMAKE_INSTALL_DOCDIR})
include(CPack)
