# Run with cmake -P after each plugin is linked in a box build: fails if PLUGIN needs a symbol
# version newer than the box's runtime has, and removes the plugin so that nobody installs it.
#   PLUGIN    the linked plugin
#   READELF   a readelf that reads the box's ELF files
#   LIMITS    FAMILY=VERSION words, separated by "|", such as GLIBCXX=3.4.21
#   CXXFILT   optional: a c++filt to name the symbols as they read in the source
foreach(var PLUGIN READELF LIMITS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckBoxRuntime.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "|" ";" LIMITS "${LIMITS}")
foreach(limit IN LISTS LIMITS)
  string(REPLACE "=" ";" limit "${limit}")
  list(GET limit 0 family)
  list(GET limit 1 limit_${family})
endforeach()

function(readelf_output out)
  execute_process(COMMAND ${READELF} -W ${ARGN} ${PLUGIN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} cannot read ${PLUGIN}: ${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

function(readable symbol out)
  set(${out} ${symbol} PARENT_SCOPE)
  if(CXXFILT)
    execute_process(COMMAND ${CXXFILT} ${symbol} OUTPUT_VARIABLE name
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(status EQUAL 0 AND NOT name STREQUAL symbol)
      set(${out} "${name} (${symbol})" PARENT_SCOPE)
    endif()
  endif()
endfunction()

get_filename_component(plugin_name ${PLUGIN} NAME)
set(faults)

readelf_output(symbols --dyn-syms)
string(REGEX MATCHALL "UND [^ \n@]+@[^ \n]+" imports "${symbols}")
foreach(import IN LISTS imports)
  string(REGEX REPLACE "^UND ([^@]+)@.*$" "\\1" symbol "${import}")
  string(REGEX REPLACE "^UND [^@]+@" "" version "${import}")
  if(NOT version MATCHES "^([A-Z]+)_([0-9.]+)$")
    readable(${symbol} name)
    list(APPEND faults "${name} needs ${version}, which is no public version of a runtime")
    continue()
  endif()
  set(family ${CMAKE_MATCH_1})
  set(number ${CMAKE_MATCH_2})
  if(NOT DEFINED limit_${family})
    readable(${symbol} name)
    list(APPEND faults "${name} needs ${version}, and no GPRSLINK_BOX_${family} is set")
  elseif(number VERSION_GREATER limit_${family})
    readable(${symbol} name)
    list(APPEND faults
         "${name} needs ${version}, newer than GPRSLINK_BOX_${family} (${limit_${family}})")
  endif()
endforeach()

# glibc's loader reads a plugin that has only the GNU hash table since 2.5. No symbol version
# records this.
if(DEFINED limit_GLIBC AND limit_GLIBC VERSION_LESS 2.5)
  readelf_output(sections -S)
  if(NOT sections MATCHES " \\.hash ")
    string(CONCAT fault "it has only a .gnu.hash table, which glibc reads since 2.5, newer than "
           "GPRSLINK_BOX_GLIBC (${limit_GLIBC}). Link with -Wl,--hash-style=both.")
    list(APPEND faults "${fault}")
  endif()
endif()

if(faults)
  file(REMOVE ${PLUGIN})
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${plugin_name} would not load on the box:\n  ${faults}\n"
                      "If the box's runtime is newer, raise the setting named above.")
endif()
