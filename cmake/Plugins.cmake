# The only list of the plugins. Directory NAME builds gprs_NAME with gprslink_add_plugin.
set(GPRSLINK_PLUGINS connect disconnect demand)
# The Makefile reads the line above with sed, so keep the list on one line.
