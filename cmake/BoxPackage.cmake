# The box build's packages, made by `cmake --build <tree> --target package` from what the
# install step lays out under /usr (the plugins, stripped, and the catalogues):
#
#   gprslink-VERSION-ARCH.tar.gz  the install tree, to unpack at an image's root
#   gprslink_VERSION_ARCH.ipk     the same files for the box's package manager, opkg
#
# An .ipk is what Debian's packages are: an ar archive of debian-binary, control.tar.gz and
# data.tar.gz. CPack's DEB generator writes exactly that; opkg, and the tools that index a feed,
# go by the .ipk name, and the older opkg releases on boxes read gzip members only, so the
# package is named .ipk and compressed with gzip.
set(GPRSLINK_PACKAGE_ARCHITECTURE powerpc CACHE STRING
    "Architecture of the packages, as the box's opkg feed names it (powerpc, ppc405, ...)")
set(GPRSLINK_PACKAGE_DEPENDS "" CACHE STRING
    "The .ipk's Depends line; empty, as the box's host brings the C and C++ runtime")
set(GPRSLINK_PACKAGE_MAINTAINER "gprslink developers <gprslink@${GPRSLINK_PUBLISHER}>"
    CACHE STRING "The .ipk's Maintainer line")

set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_NAME gprslink)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${GPRSLINK_PUBLISHER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GPRS link plugins for the set-top box's GUI host")
set(CPACK_PACKAGE_DESCRIPTION
    "gprs_connect, gprs_disconnect and gprs_demand: connect, disconnect and dial-on-demand for the box's GPRS link, with their message catalogues.")
set(CPACK_PACKAGE_CONTACT ${GPRSLINK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${GPRSLINK_PACKAGE_ARCHITECTURE})
# The tarball holds usr/... itself, not a directory named after the package.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Only what the install rules lay out: no source tree, no build tree.
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME
    ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${GPRSLINK_PACKAGE_ARCHITECTURE}.ipk)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${GPRSLINK_PACKAGE_ARCHITECTURE})
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${GPRSLINK_PACKAGE_DEPENDS}")
# The library dependencies of a cross build cannot be asked of this machine's package database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

include(CPack)
