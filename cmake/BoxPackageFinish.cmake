# Run by CPack after its DEB generator has written the .ipk (CPACK_POST_BUILD_SCRIPTS in
# BoxPackage.cmake): makes of it what a box's feed and an image builder take.
#
# - The .ipk's Installed-Size counts the files, in KiB each rounded up, as opkg and dpkg count
#   them; CPack counts every directory as 4 KiB too, which nearly doubled the figure.
# - The tarball of the install tree is the .ipk's own data member, whose entries are root's
#   whoever built it: unpacked as root at an image's root, it gives the image no builder's uid.
# - Packages and Packages.gz beside the .ipk index it as opkg reads a feed: the control fields,
#   then Filename, Size, MD5Sum and SHA256sum.
#
# Takes CPACK_PACKAGE_FILES and CPACK_PACKAGE_DIRECTORY from CPack, and from BoxPackage.cmake the tools (CPACK_GPRSLINK_AR,
# CPACK_GPRSLINK_TAR, a GNU tar, CPACK_GPRSLINK_GZIP) and the tarball's name
# (CPACK_GPRSLINK_TARBALL).
set(ipk "")
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  if(file MATCHES "\\.ipk$")
    set(ipk ${file})
  endif()
endforeach()
if(NOT ipk)
  message(FATAL_ERROR "CPack made no .ipk: ${CPACK_PACKAGE_FILES}")
endif()
# CPack runs this on the .ipk in its staging directory and copies it to CPACK_PACKAGE_DIRECTORY
# afterwards: the .ipk is changed where it is, the rest written where it will lie.
set(feed ${CPACK_PACKAGE_DIRECTORY})
get_filename_component(ipk_name ${ipk} NAME)

include(${CMAKE_CURRENT_LIST_DIR}/CheckedRun.cmake)
macro(run)
  gprslink_checked_run(${work} ${ARGN})
endmacro()

set(work ${feed}/_CPack_Packages/gprslink-finish)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/control ${work}/data)
run(${CPACK_GPRSLINK_AR} x ${ipk})
foreach(member debian-binary control.tar.gz data.tar.gz)
  if(NOT EXISTS ${work}/${member})
    message(FATAL_ERROR "${ipk} has no ${member}")
  endif()
endforeach()
run(${CPACK_GPRSLINK_TAR} -xzf control.tar.gz -C control)
run(${CPACK_GPRSLINK_TAR} -xzf data.tar.gz -C data)

file(GLOB_RECURSE files LIST_DIRECTORIES false ${work}/data/*)
set(kib 0)
foreach(file IN LISTS files)
  if(NOT IS_SYMLINK ${file})
    file(SIZE ${file} bytes)
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endif()
endforeach()
file(READ ${work}/control/control control)
string(REGEX REPLACE "\nInstalled-Size: [0-9]+" "\nInstalled-Size: ${kib}" control "${control}")
file(WRITE ${work}/control/control "${control}")

# The control member again, root's as CPack makes it, with every file it had.
file(GLOB members RELATIVE ${work}/control ${work}/control/*)
list(TRANSFORM members PREPEND ./)
file(REMOVE ${work}/control.tar.gz)
run(${CPACK_GPRSLINK_TAR} --format=gnu --owner=root:0 --group=root:0 -czf control.tar.gz
    -C control ${members})
# Deterministic mode: members owned by 0/0, as opkg's own build tool writes them.
file(REMOVE ${ipk})
run(${CPACK_GPRSLINK_AR} rcD ${ipk} debian-binary control.tar.gz data.tar.gz)

file(COPY_FILE ${work}/data.tar.gz ${feed}/${CPACK_GPRSLINK_TARBALL})
message(STATUS "tarball of the install tree: ${feed}/${CPACK_GPRSLINK_TARBALL}")

file(SIZE ${ipk} size)
file(MD5 ${ipk} md5)
file(SHA256 ${ipk} sha256)
string(STRIP "${control}" stanza)
file(WRITE ${feed}/Packages "${stanza}
Filename: ${ipk_name}
Size: ${size}
MD5Sum: ${md5}
SHA256sum: ${sha256}

")
execute_process(COMMAND ${CPACK_GPRSLINK_GZIP} -9 -n -c ${feed}/Packages
                OUTPUT_FILE ${feed}/Packages.gz RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CPACK_GPRSLINK_GZIP} could not compress ${feed}/Packages")
endif()
message(STATUS "feed index: ${feed}/Packages and Packages.gz")
