# Installs the build into a fresh prefix and checks what a desktop needs:
# both programs with their help pages beside them, the links on the PATH,
# the desktop entries starting them, the icon, and help links that lead
# somewhere. Run by CTest: cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(file lib/kalmira/kalmira lib/kalmira/kalmira_upd lib/kalmira/Help/index.htm
             share/icons/hicolor/32x32/apps/kalmira.png
             share/icons/hicolor/256x256/apps/kalmira.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

foreach(program kalmira kalmira_upd)
  set(link ${PREFIX}/bin/${program})
  file(REAL_PATH ${link} target)
  file(REAL_PATH ${PREFIX}/lib/kalmira/${program} expected)
  if(NOT IS_SYMLINK ${link} OR NOT target STREQUAL expected)
    message(FATAL_ERROR "${link} does not lead to ${expected}")
  endif()
  file(READ ${PREFIX}/share/applications/${program}.desktop entry)
  if(NOT entry MATCHES "\nExec=${PREFIX}/bin/${program}\n" OR NOT entry MATCHES "\nIcon=kalmira\n")
    message(FATAL_ERROR "${program}.desktop does not start ${PREFIX}/bin/${program}")
  endif()
endforeach()

file(GLOB pages ${PREFIX}/lib/kalmira/Help/*.htm)
foreach(page IN LISTS pages)
  file(READ ${page} html)
  string(REGEX MATCHALL "href=\"[^\":]+\"" links "${html}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "href=\"([^\"#]*).*" "\\1" linked "${link}")
    if(NOT EXISTS ${PREFIX}/lib/kalmira/Help/${linked})
      message(FATAL_ERROR "${page} links to a missing ${linked}")
    endif()
  endforeach()
endforeach()
