set(GPRSLINK_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
set(GPRSLINK_FRAME_DIR ${PROJECT_SOURCE_DIR}/frame)

set(GPRSLINK_TOOLKIT_DIR "" CACHE PATH
    "Directory with another host's toolkit.h (docs/porting.md); empty for boxhost's")
if(GPRSLINK_TOOLKIT_DIR AND GPRSLINK_BUILD_HOST)
  message(FATAL_ERROR "boxhost cannot load plugins built for another host. Use "
                      "GPRSLINK_TOOLKIT_DIR with -DGPRSLINK_BUILD_HOST=OFF.")
elseif(GPRSLINK_TOOLKIT_DIR AND NOT EXISTS ${GPRSLINK_TOOLKIT_DIR}/toolkit.h)
  message(FATAL_ERROR "GPRSLINK_TOOLKIT_DIR: there is no toolkit.h in ${GPRSLINK_TOOLKIT_DIR}. "
                      "docs/porting.md says what it must declare.")
endif()

# gprslink_add_plugin(NAME DIR SOURCES...) builds <build>/plugins/NAME.so from the window frame and
# SOURCES. DIR holds the plugin's statuswindow.h. A plugin links neither the toolkit nor libsigc++:
# the host provides both at load time.
function(gprslink_add_plugin name dir)
  set(window ${GPRSLINK_FRAME_DIR}/window)
  add_library(${name} MODULE ${window}/pluginentry.cpp ${window}/windowframe.cpp ${ARGN})
  target_include_directories(${name} PRIVATE ${dir} ${window})
  if(GPRSLINK_TOOLKIT_DIR)
    # SYSTEM, because another host's headers need not pass our warnings.
    target_include_directories(${name} SYSTEM PRIVATE ${GPRSLINK_TOOLKIT_DIR})
  else()
    target_include_directories(${name} PRIVATE ${GPRSLINK_FRAME_DIR}/toolkit)
  endif()
  target_include_directories(${name} SYSTEM PRIVATE ${SIGC_INCLUDE_DIRS})
  target_compile_definitions(${name} PRIVATE GPRSLINK_PUBLISHER="${GPRSLINK_PUBLISHER}")
  target_compile_options(${name} PRIVATE -ffunction-sections -fdata-sections)
  target_link_options(${name} PRIVATE
    LINKER:--gc-sections LINKER:--version-script=${window}/exports.map)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${GPRSLINK_PLUGIN_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${window}/exports.map)
  if(GPRSLINK_BOX)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DPLUGIN=$<TARGET_FILE:${name}> -DREADELF=${GPRSLINK_BOX_READELF}
              -DCXXFILT=${GPRSLINK_BOX_CXXFILT} "-DLIMITS=${GPRSLINK_BOX_RUNTIME_LIMITS}"
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckBoxRuntime.cmake
      VERBATIM)
  endif()
endfunction()
