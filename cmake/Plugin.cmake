# gprslink_add_plugin(NAME DIR SOURCES...): a plugin library NAME.so in <build>/plugins, made of
# the window frame and SOURCES, with DIR holding its statuswindow.h. It links no toolkit: the
# host's classes and libsigc++ are resolved from the host process at load time, and nothing but
# plugin_exec is exported. A box build adds its size settings (BoxBuild.cmake).
set(GPRSLINK_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
set(GPRSLINK_FRAME_DIR ${CMAKE_CURRENT_LIST_DIR}/../frame)

function(gprslink_add_plugin name dir)
  add_library(${name} MODULE
    ${GPRSLINK_FRAME_DIR}/window/pluginentry.cpp
    ${GPRSLINK_FRAME_DIR}/window/windowframe.cpp
    ${ARGN})
  target_include_directories(${name} PRIVATE ${dir} ${GPRSLINK_FRAME_DIR}/toolkit ${GPRSLINK_FRAME_DIR}/window)
  target_include_directories(${name} SYSTEM PRIVATE ${SIGC_INCLUDE_DIRS})
  target_compile_definitions(${name} PRIVATE GPRSLINK_PUBLISHER="${GPRSLINK_PUBLISHER}")
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${GPRSLINK_PLUGIN_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${GPRSLINK_FRAME_DIR}/window/exports.map)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${GPRSLINK_FRAME_DIR}/window/exports.map)
  gprslink_box_settings(${name})
endfunction()
