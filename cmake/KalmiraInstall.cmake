# `cmake --install <build> [--prefix <dir>]` puts both programs and their help
# pages into one program folder, so the help is found beside the program as
# the program expects:
#   <prefix>/lib/kalmira/{kalmira,kalmira_upd,Help/}   (Windows: <prefix>/bin)
#   <prefix>/bin/kalmira, <prefix>/bin/kalmira_upd      links into it
#   <prefix>/share/applications/kalmira.desktop, kalmira_upd.desktop
#   <prefix>/share/icons/hicolor/{32x32,64x64,256x256}/apps/kalmira.png
include(GNUInstallDirs)

if(WIN32)
  set(KALMIRA_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
else()
  set(KALMIRA_PROGRAM_DIR lib/kalmira)
endif()

install(TARGETS kalmira kalmira_upd RUNTIME DESTINATION ${KALMIRA_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${KALMIRA_PROGRAM_DIR}/Help)

if(NOT WIN32)
  foreach(program kalmira kalmira_upd)
    install(CODE "
      set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      file(REMOVE \"\${link}\")
      file(CREATE_LINK \"../${KALMIRA_PROGRAM_DIR}/${program}\" \"\${link}\" SYMBOLIC)
      message(STATUS \"Installing: \${link} -> ../${KALMIRA_PROGRAM_DIR}/${program}\")")
  endforeach()

  # The desktop entries start the programs by their full path under the prefix.
  install(CODE "
    foreach(entry kalmira kalmira_upd)
      set(KALMIRA_LAUNCH_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      configure_file(\"${PROJECT_SOURCE_DIR}/resources/desktop/\${entry}.desktop.in\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/\${entry}.desktop\"
        @ONLY)
      message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/\${entry}.desktop\")
    endforeach()")

  foreach(size 32 64 256)
    set(icon ${PROJECT_SOURCE_DIR}/resources/icons/kalmira${size}.png)
    if(size EQUAL 32)
      set(icon ${PROJECT_SOURCE_DIR}/resources/icons/kalmira.png)
    endif()
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME kalmira.png)
  endforeach()
endif()
