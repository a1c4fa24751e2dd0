# The delivered plugins, each in the directory of its name, whose CMakeLists.txt makes the
# library gprs_<name> with gprslink_add_plugin. A new plugin is one entry here and its directory;
# the build, the installation, the size report, the message template, the tests and the
# Makefile all take their plugins from this list (the build's GPRSLINK_PLUGIN_TARGETS holds the
# library names).
set(GPRSLINK_PLUGINS connect disconnect demand)
# The Makefile reads the line above with sed, so keep the list on one line.
