# Copies a translation with the publisher address FROM in its window titles replaced by TO, so
# that a build for another publisher still finds its titles in the catalogue: the whole title,
# address included, is the message id.
# Run as: cmake -DINPUT= -DOUTPUT= -DFROM= -DTO= -P retarget.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var INPUT OUTPUT FROM TO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "retarget.cmake needs -D${var}=...")
  endif()
endforeach()
file(READ ${INPUT} text)
string(REPLACE " ${FROM}\"" " ${TO}\"" text "${text}")
file(WRITE ${OUTPUT} "${text}")
