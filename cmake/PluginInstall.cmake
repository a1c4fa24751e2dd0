# Installs the plugins and, in a box build, adds the size target.
# Point this at the directory from which the box's host loads plugins: an absolute path, or one
# relative to the install prefix.
set(GPRSLINK_INSTALL_PLUGINDIR lib/gprslink/plugins CACHE STRING
    "Plugin directory: absolute, or relative to the install prefix")
set(GPRSLINK_INSTALL_LOCALEDIR share/locale CACHE STRING
    "Message catalogue root, relative to the install prefix")
# An image builder that strips and keeps the debug information itself turns this off.
option(GPRSLINK_STRIP_ON_INSTALL "Strip the plugins as they are installed" ${GPRSLINK_BOX})

if((GPRSLINK_BOX OR GPRSLINK_STRIP_ON_INSTALL) AND NOT CMAKE_STRIP)
  message(FATAL_ERROR "There is no strip program beside ${CMAKE_CXX_COMPILER}. Set CMAKE_STRIP "
                      "in the toolchain file.")
endif()

if(IS_ABSOLUTE ${GPRSLINK_INSTALL_PLUGINDIR})
  set(installed_plugin_dir "\$ENV{DESTDIR}${GPRSLINK_INSTALL_PLUGINDIR}")
else()
  set(installed_plugin_dir "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GPRSLINK_INSTALL_PLUGINDIR}")
endif()
foreach(name IN LISTS GPRSLINK_PLUGIN_TARGETS)
  # A plugin is loaded, not run, so it needs no execute permission.
  install(TARGETS ${name} LIBRARY DESTINATION ${GPRSLINK_INSTALL_PLUGINDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(GPRSLINK_STRIP_ON_INSTALL)
    install(CODE "
      set(file \"${installed_plugin_dir}/$<TARGET_FILE_NAME:${name}>\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)")
  endif()
endforeach()

if(GPRSLINK_BOX)
  # Any binutils' size can read an ELF file of another machine.
  string(REGEX REPLACE "strip([-0-9.]*)$" "size\\1" size_beside_strip ${CMAKE_STRIP})
  find_program(GPRSLINK_BOX_SIZE NAMES ${size_beside_strip} size NO_CMAKE_FIND_ROOT_PATH
               DOC "The size program for the size target")
  set(strip_commands)
  foreach(name IN LISTS GPRSLINK_PLUGIN_TARGETS)
    list(APPEND strip_commands COMMAND ${CMAKE_STRIP} -o ${name}.so $<TARGET_FILE:${name}>)
  endforeach()
  list(TRANSFORM GPRSLINK_PLUGIN_TARGETS APPEND .so OUTPUT_VARIABLE stripped_plugins)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/stripped)
  add_custom_target(size ${strip_commands}
    COMMAND wc -c ${stripped_plugins}
    COMMAND ${GPRSLINK_BOX_SIZE} ${stripped_plugins}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/stripped
    COMMENT "Sizes of the stripped plugins, in bytes"
    VERBATIM)
endif()
