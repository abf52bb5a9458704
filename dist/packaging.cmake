# `cpack -G DEB` in the build folder: one package with all three programs, its
# dependencies computed from the binaries by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME maptools)
set(CPACK_PACKAGE_VENDOR "The Tarnwell and Ostrav developers")
set(CPACK_PACKAGE_CONTACT "${MAPTOOLS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "spawn-point editor, coordinate finder and map tool for game maps")
set(CPACK_PACKAGE_DESCRIPTION
    "Two small desktop programs for people who edit the maps of a tag-based game.
Tarnwell, the spawn-point editor, reads and sets the player spawn points of a
map file. Ostrav, the coordinate finder, reads world coordinates off a map
picture tied to the world by a small XML map view file. maptool does the
spawn editor's work on the command line and draws spawns on map pictures.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MAPTOOLS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Map pictures in more formats (TIFF, WebP, TGA) than Qt's own loaders read.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-image-formats-plugins)

include(CPack)
