# Run by CPack before it packs. It has created the prefix /usr for the scripts too, which use none.
file(REMOVE_RECURSE ${CPACK_TEMPORARY_DIRECTORY}/scripts/usr)
