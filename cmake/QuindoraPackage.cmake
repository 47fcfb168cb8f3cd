# Two Debian packages from the install rules (scripts/package.sh runs CPack):
#   quindora                  the program, its tools, the sample, the manual, the desktop files
#   quindora-update-service   the service, its systemd unit and its configuration in /etc
# Their dependencies come from dpkg-shlibdeps' scan of the programs, never typed by hand;
# the one exception is what no library scan can see (the Italian Qt translations).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quindora)
set(CPACK_PACKAGE_VENDOR Morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Morvane <assistenza@morvane.it>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.morvane.it/quindora/)
# The install rules place /etc themselves from the prefix: CPack must install with the
# real prefix /usr into its staging folder, not with the staging folder as prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${QUINDORA_PROGRAM_COMPONENT} ${QUINDORA_SERVICE_COMPONENT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME quindora)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION misc)
# Message boxes say "Sì"/"No": Qt's Italian translation, loaded at start.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
  "Ricerca parametrica in un catalogo su foglio di calcolo\nQuindora legge un catalogo di articoli tenuto in una cartella di lavoro (.xls o\n.xlsx) e lo fa restringere scegliendo valori e intervalli in un pannello di\nparametri; galleria di foto, scheda tecnica e confronto fino a otto articoli.")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME quindora-update-service)
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVICE_DESCRIPTION
  "Servizio aggiornamenti di Quindora\nRisponde al controllo degli aggiornamenti di Quindora su HTTP, dietro un proxy\ncon TLS; unità systemd con utente dinamico e sistema in sola lettura.")
set(service_debian ${PROJECT_SOURCE_DIR}/service/quindora-update-service/debian)
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA
  ${service_debian}/conffiles ${service_debian}/postinst ${service_debian}/prerm ${service_debian}/postrm)
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
