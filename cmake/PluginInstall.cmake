# Where the plugins go in a box image, and the box build's size report. A box image takes the
# plugins from <prefix>/lib/gprslink/plugins and the message catalogues from
# <prefix>/share/locale/LL/LC_MESSAGES, so `cmake --install build/ppc --prefix /usr` with DESTDIR
# lays out exactly what the image needs.
set(GPRSLINK_INSTALL_PLUGINDIR lib/gprslink/plugins CACHE STRING
    "Plugin directory, relative to the install prefix")
set(GPRSLINK_INSTALL_LOCALEDIR share/locale CACHE STRING
    "Message catalogue root, relative to the install prefix")
# A box image gets stripped plugins; a build system that strips and keeps the debugging
# information itself (an image builder's recipe) turns this off.
option(GPRSLINK_STRIP_ON_INSTALL "Strip the plugins as they are installed" ${GPRSLINK_BOX})

# The deliverables are GPRSLINK_PLUGIN_TARGETS: test-only plugins are built the same way and
# must not be installed.
foreach(name IN LISTS GPRSLINK_PLUGIN_TARGETS)
  # A plugin is loaded, never run: no execute bits.
  install(TARGETS ${name} LIBRARY DESTINATION ${GPRSLINK_INSTALL_PLUGINDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(GPRSLINK_STRIP_ON_INSTALL)
    # The build tree keeps its symbols for debugging; the image gets the bytes the box loads.
    install(CODE "
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GPRSLINK_INSTALL_PLUGINDIR}/$<TARGET_FILE_NAME:${name}>\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)")
  endif()
endforeach()

# `size`: each plugin's stripped size and code size, against the box's budget.
if(GPRSLINK_BOX)
  include(BoxLimits)
  set(files)
  foreach(name IN LISTS GPRSLINK_PLUGIN_TARGETS)
    list(APPEND files $<TARGET_FILE:${name}>)
  endforeach()
  # Commas, not semicolons, so that the list reaches the script as one argument.
  string(JOIN "," files ${files})
  add_custom_target(size
    COMMAND ${CMAKE_COMMAND} -DSTRIP=${CMAKE_STRIP} -DSIZE=${GPRSLINK_BOX_SIZE}
            -DBUDGET=${GPRSLINK_BOX_PLUGIN_BUDGET} -DWORKDIR=${CMAKE_BINARY_DIR}/size
            -DPLUGINS=${files} -P ${CMAKE_CURRENT_LIST_DIR}/PluginSize.cmake
    DEPENDS ${GPRSLINK_PLUGIN_TARGETS}
    VERBATIM)
endif()
