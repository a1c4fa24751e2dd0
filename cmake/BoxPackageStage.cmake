# Run by CPack before it packs. It has created the prefix /usr for the scripts too, which use none.
file(REMOVE_RECURSE ${CPACK_TEMPORARY_DIRECTORY}/scripts/usr)

# CPack is about to say "CPACK_DEBIAN_PACKAGE_DEPENDS not set" for each package without a Depends
# line. Name what stands behind that instead.
if(NOT CPACK_GPRSLINK_PACKAGE_DEPENDS)
  message(STATUS "GPRSLINK_PACKAGE_DEPENDS is empty, so neither package gets a Depends line: "
                 "CPack's notes on CPACK_DEBIAN_PACKAGE_DEPENDS below mean this setting.")
else()
  message(STATUS "gprslink-scripts gets no Depends line, as it only recommends ppp: CPack's note "
                 "on CPACK_DEBIAN_PACKAGE_DEPENDS below means this.")
endif()
