# Installs the build into a fresh prefix and checks what a Linux desktop
# expects there, then starts the installed game headless from its own folder.
#   cmake -DBUILD=dir -DPREFIX=dir -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(expected
  bin/kelbo
  share/kelbo/language_.json
  share/kelbo/welcome_bg.png
  share/kelbo/icons/kelbo.png
  share/kelbo/fonts/BRLNSDB.TTF
  share/applications/kelbo.desktop
  share/metainfo/kelbo.metainfo.xml
  share/doc/kelbo/LICENSE
  share/doc/kelbo/README.md
  share/doc/kelbo/fonts/BRLNSDB.LICENSE.txt
  share/doc/kelbo/fonts/corbelb.LICENSE.txt)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/kelbo.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
foreach(unwanted share/kelbo/contact share/kelbo/.stamps share/kelbo/icons/hicolor)
  if(EXISTS ${PREFIX}/${unwanted})
    message(FATAL_ERROR "installed but not for players: ${unwanted}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/kelbo.desktop desktop)
foreach(line "Exec=kelbo" "Icon=kelbo" "Type=Application")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "kelbo.desktop lacks ${line}")
  endif()
endforeach()
# The installed game finds its resources by itself: a scripted headless run
# dumps a screen with the welcome picture and no missing resource.
file(WRITE ${PREFIX}/run.txt "wait 1\ndump ${PREFIX}/dump.json\nquit\n")
execute_process(COMMAND ${PREFIX}/bin/kelbo --headless --data-dir ${PREFIX}/save --script ${PREFIX}/run.txt
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}): ${err}")
endif()
file(READ ${PREFIX}/dump.json dump)
string(FIND "${dump}" "welcome_bg.png" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not show its welcome screen")
endif()
string(REGEX MATCH "\"missingResources\":\\[\\]" none "${dump}")
if(NOT none)
  string(REGEX MATCH "\"missingResources\":\\[[^]]*\\]" missing "${dump}")
  message(FATAL_ERROR "the installed game misses resources: ${missing}")
endif()
file(REMOVE_RECURSE ${PREFIX})
