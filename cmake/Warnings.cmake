# The warnings of every target that compiles code. The top CMakeLists.txt calls
# gprslink_set_warnings() once all targets exist. The warnings come first in each target's
# COMPILE_OPTIONS, so that a target's own options can still turn one off.
option(GPRSLINK_WERROR "Treat warnings as errors" OFF)
set(GPRSLINK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(GPRSLINK_WERROR)
  list(APPEND GPRSLINK_WARNINGS -Werror)
endif()

# Sets the warnings on the targets of directory DIR and of the directories below it.
function(gprslink_set_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options)
      set(options "")
    endif()
    set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS ${GPRSLINK_WARNINGS} ${options})
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    gprslink_set_warnings(${subdirectory})
  endforeach()
endfunction()
