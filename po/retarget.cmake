# Copies a translation and replaces the publisher address FROM with TO. The address is part of each
# window title's message id, so a build with another address needs other ids.
# Usage: cmake -DINPUT= -DOUTPUT= -DFROM= -DTO= -P retarget.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var INPUT OUTPUT FROM TO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "retarget.cmake needs -D${var}=...")
  endif()
endforeach()
file(READ ${INPUT} text)
string(REPLACE " ${FROM}\"" " ${TO}\"" text "${text}")
file(WRITE ${OUTPUT} "${text}")
