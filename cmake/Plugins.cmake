# The delivered plugins, each in the directory of its name, whose CMakeLists.txt makes the
# library gprs_<name> with gprslink_add_plugin. A new plugin is one entry here and its directory;
# the build, the installation, the size report, the message template, the tests and the
# Makefile all take their plugins from this list (the build's GPRSLINK_PLUGIN_TARGETS holds the
# library names).
set(GPRSLINK_PLUGINS connect disconnect demand)

# Run as a script (cmake -P cmake/Plugins.cmake), it prints the list on one line, the names
# separated by blanks: how the Makefile knows the plugins before there is a build tree.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(JOIN GPRSLINK_PLUGINS " " names)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${names}")
endif()
