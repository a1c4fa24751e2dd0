# Run by CPack on the .ipk files in its staging directory, before it copies them to the feed
# (CPACK_PACKAGE_DIRECTORY). Corrects each one's Installed-Size, and writes its tarball and the
# feed's index. BoxPackage.cmake names the tools.
include(${CMAKE_CURRENT_LIST_DIR}/CheckedRun.cmake)
set(feed ${CPACK_PACKAGE_DIRECTORY})
set(work ${feed}/_CPack_Packages/gprslink-finish)
macro(run)
  gprslink_checked_run(${work} ${ARGN})
endmacro()

# Counts as opkg and dpkg do: each file in KiB, rounded up. CPack adds 4 KiB per directory.
function(installed_size directory result)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${directory}/*)
  set(kib 0)
  foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${file})
      file(SIZE ${file} bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  set(${result} ${kib} PARENT_SCOPE)
endfunction()

file(WRITE ${feed}/Packages "")
foreach(ipk IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/control ${work}/data)
  run(${CPACK_GPRSLINK_AR} x ${ipk})
  run(${CPACK_GPRSLINK_TAR} -xzf control.tar.gz -C control)
  run(${CPACK_GPRSLINK_TAR} -xzf data.tar.gz -C data)

  installed_size(${work}/data kib)
  file(READ ${work}/control/control control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+" "\nInstalled-Size: ${kib}" control "${control}")
  file(WRITE ${work}/control/control "${control}")

  # Repacks with every member owned by root, whoever builds.
  file(GLOB members RELATIVE ${work}/control ${work}/control/*)
  list(TRANSFORM members PREPEND ./)
  file(REMOVE ${work}/control.tar.gz ${ipk})
  run(${CPACK_GPRSLINK_TAR} --format=gnu --owner=root:0 --group=root:0 -czf control.tar.gz
      -C control ${members})
  run(${CPACK_GPRSLINK_AR} rcD ${ipk} debian-binary control.tar.gz data.tar.gz)

  # The data member serves as the tarball, because CPack's own would record the builder's uid.
  get_filename_component(ipk_name ${ipk} NAME)
  string(REGEX REPLACE "^([^_]+)_([^_]+)_(.+)\\.ipk$" "\\1-\\2-\\3.tar.gz" tarball ${ipk_name})
  file(COPY_FILE ${work}/data.tar.gz ${feed}/${tarball})
  message(STATUS "tarball: ${feed}/${tarball}")

  file(SIZE ${ipk} size)
  file(MD5 ${ipk} md5)
  file(SHA256 ${ipk} sha256)
  string(STRIP "${control}" stanza)
  file(APPEND ${feed}/Packages
       "${stanza}\nFilename: ${ipk_name}\nSize: ${size}\nMD5Sum: ${md5}\nSHA256sum: ${sha256}\n\n")
endforeach()

execute_process(COMMAND ${CPACK_GPRSLINK_GZIP} -9 -n -c ${feed}/Packages
                OUTPUT_FILE ${feed}/Packages.gz COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "feed index: ${feed}/Packages and Packages.gz")
