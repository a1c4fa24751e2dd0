# The link scripts and their settings file, as the install component "scripts". A plain
# `cmake --install` leaves them out, so that it never overwrites a box's own scripts.
set(component COMPONENT scripts EXCLUDE_FROM_ALL)
install(PROGRAMS scripts/gprs_script.sh scripts/gprsdemand_script.sh scripts/gprs_link.sh
                 scripts/gprs_dial.sh
        DESTINATION /var/script ${component})
install(FILES scripts/gprs_common.sh scripts/gprs_messages.sh scripts/gprs_settings.sh
        DESTINATION /var/script ${component})
# po/CMakeLists.txt installs the scripts' translations, /var/script/messages/LL.
install(FILES packaging/gprs.conf
        DESTINATION /var/etc PERMISSIONS OWNER_READ OWNER_WRITE ${component})
