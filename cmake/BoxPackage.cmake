# The box build's packages, made by `cmake --build <tree> --target package`:
#
#   gprslink_VERSION_ARCH.ipk          the plugins and their catalogues
#   gprslink-scripts_VERSION_all.ipk   the link scripts, apart, so that a box can keep its own
#   NAME-VERSION-ARCH.tar.gz           each package's files, to unpack at an image's root
#   Packages, Packages.gz              the index of a feed that holds both
#
# An .ipk has the format of a Debian package, so CPack's DEB generator writes it. Older opkg
# releases read only gzip members. BoxPackageFinish.cmake does the rest.
set(GPRSLINK_PACKAGE_ARCHITECTURE powerpc CACHE STRING
    "Architecture of the packages, as the box's opkg feed names it (powerpc, ppc405, ...)")
set(GPRSLINK_PACKAGE_DEPENDS "" CACHE STRING
    "The .ipk's Depends line; empty, as the box's host brings the C and C++ runtime")
set(GPRSLINK_PACKAGE_MAINTAINER "gprslink developers <gprslink@${GPRSLINK_PUBLISHER}>"
    CACHE STRING "The .ipk's Maintainer line")

# The default is empty so that an existing build tree follows a new project version.
set(GPRSLINK_PACKAGE_VERSION "" CACHE STRING "Version of the packages; the project's when empty")
if(NOT GPRSLINK_PACKAGE_VERSION)
  set(GPRSLINK_PACKAGE_VERSION ${PROJECT_VERSION})
endif()

# BoxPackageFinish.cmake needs ar, gzip, and GNU tar for its --owner option.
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
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME gprslink)
set(CPACK_PACKAGE_VERSION ${GPRSLINK_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR ${GPRSLINK_PUBLISHER})
set(CPACK_PACKAGE_CONTACT ${GPRSLINK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GPRS link for the set-top box")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL plugins scripts)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# This machine's package database knows nothing of a cross build's libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

set(CPACK_DEBIAN_PLUGINS_PACKAGE_NAME gprslink)
set(CPACK_DEBIAN_PLUGINS_PACKAGE_ARCHITECTURE ${GPRSLINK_PACKAGE_ARCHITECTURE})
set(CPACK_DEBIAN_PLUGINS_FILE_NAME
    gprslink_${GPRSLINK_PACKAGE_VERSION}_${GPRSLINK_PACKAGE_ARCHITECTURE}.ipk)
set(CPACK_DEBIAN_PLUGINS_PACKAGE_DEPENDS "${GPRSLINK_PACKAGE_DEPENDS}")
set(CPACK_DEBIAN_PLUGINS_DESCRIPTION
    "The GUI plugins gprs_connect, gprs_disconnect and gprs_demand, with their message catalogues.")

set(CPACK_DEBIAN_SCRIPTS_PACKAGE_NAME gprslink-scripts)
set(CPACK_DEBIAN_SCRIPTS_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_SCRIPTS_FILE_NAME gprslink-scripts_${GPRSLINK_PACKAGE_VERSION}_all.ipk)
# Not Depends: an image may have a pppd that its package manager does not know of.
set(CPACK_DEBIAN_SCRIPTS_PACKAGE_RECOMMENDS ppp)
# prerm hangs up and disarms on removal, postrm clears the scripts' state on purge.
set(CPACK_DEBIAN_SCRIPTS_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/conffiles
    ${PROJECT_SOURCE_DIR}/packaging/prerm ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_SCRIPTS_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_SCRIPTS_DESCRIPTION
    "The scripts that dial with pppd, set up in /var/etc/gprs.conf.")

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/BoxPackageStage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/BoxPackageFinish.cmake)
set(CPACK_GPRSLINK_PACKAGE_DEPENDS "${GPRSLINK_PACKAGE_DEPENDS}")
set(CPACK_GPRSLINK_AR ${package_ar})
set(CPACK_GPRSLINK_TAR ${GPRSLINK_PACKAGE_TAR})
set(CPACK_GPRSLINK_GZIP ${GPRSLINK_PACKAGE_GZIP})

include(CPack)
