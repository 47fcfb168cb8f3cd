# Where `cmake --install build --prefix P` puts things, and how a program is installed.
#   P/bin                         the programs
#   P/share/quindora              the program folder once installed: sample catalogue,
#                                 its rules and pictures, the manual (folders::programFolderOf)
#   P/share/man/man1              a page for each installed program
#   P/share/applications, icons, metainfo   what the desktop shows
# The Italian standard buttons come from qt6-translations-l10n, where Qt's own
# QLibraryInfo::TranslationsPath looks (/usr/share/qt6/translations): nothing of ours.
include(GNUInstallDirs)
set(QUINDORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quindora)
set(QUINDORA_MAN_BUILD_DIR ${CMAKE_BINARY_DIR}/man)

# The two packages: the program with its tools, data and desktop files, and the service.
set(QUINDORA_PROGRAM_COMPONENT program)
set(QUINDORA_SERVICE_COMPONENT service)

# quindora_install_program(<target> <component>): the program into bin/ and its manual
# page, made at build time from the program's own --help and --version, into man1/.
function(quindora_install_program target component)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
  set(page ${QUINDORA_MAN_BUILD_DIR}/${target}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${target} -DOUT=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
    COMMENT "Pagina di manuale: ${target}.1"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()
