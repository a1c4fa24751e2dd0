# The box build's packages, made by `cmake --build <tree> --target package` from what the
# install step lays out under /usr (the plugins, stripped, and the catalogues):
#
#   gprslink_VERSION_ARCH.ipk     the files for the box's package manager, opkg
#   Packages, Packages.gz         the index of a feed holding that .ipk, as opkg reads one
#   gprslink-VERSION-ARCH.tar.gz  the same files, to unpack at an image's root
#
# An .ipk is what Debian's packages are: an ar archive of debian-binary, control.tar.gz and
# data.tar.gz. CPack's DEB generator writes exactly that; opkg, and the tools that index a feed,
# go by the .ipk name, and the older opkg releases on boxes read gzip members only, so the
# package is named .ipk and compressed with gzip. BoxPackageFinish.cmake then sets its
# Installed-Size right, writes the index, and takes the tarball from its data member, which is
# root's, where CPack's own tarball would record the builder's uid.
set(GPRSLINK_PACKAGE_ARCHITECTURE powerpc CACHE STRING
    "Architecture of the packages, as the box's opkg feed names it (powerpc, ppc405, ...)")
set(GPRSLINK_PACKAGE_DEPENDS "" CACHE STRING
    "The .ipk's Depends line; empty, as the box's host brings the C and C++ runtime")
set(GPRSLINK_PACKAGE_MAINTAINER "gprslink developers <gprslink@${GPRSLINK_PUBLISHER}>"
    CACHE STRING "The .ipk's Maintainer line")

# A feed's own revision of the same sources (0.1-r1) or, for a test, an older one.
# Empty is the project's version, so that a build tree follows the project's when it changes.
set(GPRSLINK_PACKAGE_VERSION "" CACHE STRING "Version of the packages; the project's when empty")
if(NOT GPRSLINK_PACKAGE_VERSION)
  set(GPRSLINK_PACKAGE_VERSION ${PROJECT_VERSION})
endif()

# What the finishing step needs: binutils' ar (the toolchain's does, any ar writes the same
# archive), a GNU tar for the root-owned control member, and gzip for the index.
set(package_ar ${CMAKE_AR})
if(NOT package_ar)
  find_program(package_ar ar)
endif()
find_program(GPRSLINK_PACKAGE_TAR NAMES gtar tar DOC "GNU tar, for the .ipk's control member")
find_program(GPRSLINK_PACKAGE_GZIP gzip DOC "gzip, for the feed's Packages.gz")
set(package_tar_version "")
if(GPRSLINK_PACKAGE_TAR)
  execute_process(COMMAND ${GPRSLINK_PACKAGE_TAR} --version OUTPUT_VARIABLE package_tar_version
                  ERROR_QUIET)
endif()
if(NOT package_ar OR NOT package_tar_version MATCHES "GNU tar" OR NOT GPRSLINK_PACKAGE_GZIP)
  message(FATAL_ERROR "The box's packages need ar, GNU tar and gzip (found: ar '${package_ar}', "
                      "tar '${GPRSLINK_PACKAGE_TAR}', gzip '${GPRSLINK_PACKAGE_GZIP}'): set "
                      "CMAKE_AR, GPRSLINK_PACKAGE_TAR or GPRSLINK_PACKAGE_GZIP")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gprslink)
set(CPACK_PACKAGE_VERSION ${GPRSLINK_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR ${GPRSLINK_PUBLISHER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GPRS link plugins for the set-top box's GUI host")
set(CPACK_PACKAGE_DESCRIPTION
    "gprs_connect, gprs_disconnect and gprs_demand: connect, disconnect and dial-on-demand for the box's GPRS link, with their message catalogues.")
set(CPACK_PACKAGE_CONTACT ${GPRSLINK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_FILE_NAME
    ${CPACK_PACKAGE_NAME}-${GPRSLINK_PACKAGE_VERSION}-${GPRSLINK_PACKAGE_ARCHITECTURE})
# Only what the install rules lay out: no source tree, no build tree.
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME
    ${CPACK_PACKAGE_NAME}_${GPRSLINK_PACKAGE_VERSION}_${GPRSLINK_PACKAGE_ARCHITECTURE}.ipk)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${GPRSLINK_PACKAGE_ARCHITECTURE})
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${GPRSLINK_PACKAGE_DEPENDS}")
# The library dependencies of a cross build cannot be asked of this machine's package database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/BoxPackageFinish.cmake)
set(CPACK_GPRSLINK_AR ${package_ar})
set(CPACK_GPRSLINK_TAR ${GPRSLINK_PACKAGE_TAR})
set(CPACK_GPRSLINK_GZIP ${GPRSLINK_PACKAGE_GZIP})
set(CPACK_GPRSLINK_TARBALL ${CPACK_PACKAGE_FILE_NAME}.tar.gz)

include(CPack)
