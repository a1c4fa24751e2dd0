# Installs BUILD_DIR into a scratch DESTDIR and checks that every language's catalogue lands in
# <prefix>/LOCALEDIR/LL/LC_MESSAGES/gprslink.mo and translates there.
# Run as: cmake -DBUILD_DIR= -DWORK_DIR= -DLOCALEDIR= -DLANGUAGES=de,fr -DGETTEXT=
#         -P installedcatalogues.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR WORK_DIR LOCALEDIR LANGUAGES GETTEXT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installedcatalogues.cmake needs -D${var}=...")
  endif()
endforeach()
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")

set(destdir ${WORK_DIR}/destdir)
file(REMOVE_RECURSE ${destdir})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing ${BUILD_DIR} failed:\n${out}")
endif()

set(failures "")
foreach(lang IN LISTS LANGUAGES)
  set(catalogue ${destdir}/usr/${LOCALEDIR}/${lang}/LC_MESSAGES/gprslink.mo)
  if(NOT EXISTS ${catalogue})
    string(APPEND failures "\n  no ${catalogue}")
    continue()
  endif()
  # Looked up as the box's host would: a caption must come back translated.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=LC_MESSAGES --unset=LANG LANGUAGE=${lang}
            LC_ALL=C.UTF-8 TEXTDOMAINDIR=${destdir}/usr/${LOCALEDIR}
            ${GETTEXT} -d gprslink -- "close window"
    OUTPUT_VARIABLE got COMMAND_ERROR_IS_FATAL ANY)
  if(got STREQUAL "close window")
    string(APPEND failures "\n  ${catalogue} does not translate \"close window\"")
  endif()
endforeach()
file(REMOVE_RECURSE ${destdir})
if(failures)
  message(FATAL_ERROR "the installed tree of ${BUILD_DIR}:${failures}")
endif()
