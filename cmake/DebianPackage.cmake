# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack -G DEB in the build folder. The package holds the
# prefix this build was configured with, because the programs have it
# compiled in (configure with -DCMAKE_INSTALL_PREFIX=/usr for a package that
# installs into /usr).

# What Debian keeps beside every package's files: the copyright in the
# machine-readable format, and the changelog, compressed without a time stamp
# so that two builds of one version give the same file.
set(VP_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vantoro-pendl)
set(VP_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${VP_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/debian/changelog
          ${CMAKE_BINARY_DIR}/doc/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(package-docs ALL DEPENDS ${VP_CHANGELOG_GZ})
install(FILES data/debian/copyright ${VP_CHANGELOG_GZ} DESTINATION ${VP_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantoro-pendl)
set(CPACK_PACKAGE_VENDOR "Vantoro-Pendl developers")
set(CPACK_PACKAGE_CONTACT "Vantoro-Pendl developers <dev@vantoro-pendl.example>")
# Debian's control file shows these lines as they are: each within 80
# columns, the first (the synopsis) well within.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinnable desktop clock with alarm timers")
set(CPACK_PACKAGE_DESCRIPTION "\
A borderless desktop clock drawn entirely from a skin, with alarm timers
(a time of day, a repeating period, a calendar date or a countdown), a
launcher menu, a clipboard history and language files for every text
(English and Japanese included).

vp-skin, the skin author's tool, renders faces and builds skin files.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Qt and the other libraries are found by dpkg-shlibdeps. Of what the
# programs load at run time, only the X11 platform plugin is needed to show
# the clock at all. Without the GStreamer plugins alarms are silent, without
# a CJK font the Japanese texts are unreadable, and without xdg-open Help,
# files, web pages and e-mail open nothing: wanted by nearly everyone, so
# recommended. The Wayland plugin serves only a desktop without XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
include(CPack)
