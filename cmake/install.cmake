# Installing VELDORIN as a Linux program, and its Debian package.
include(GNUInstallDirs)

install(TARGETS veldorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/veldorin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where its links look for them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/pictures DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc
        FILES_MATCHING PATTERN "*.png")

set(CPACK_PACKAGE_NAME veldorin)
set(CPACK_PACKAGE_VENDOR "VELDORIN developers")
set(CPACK_PACKAGE_CONTACT "VELDORIN developers <veldorin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "VELDORIN examines course-and-distance legal descriptions of real estate: how well a plat "
       "closes, its area, the line that would close it, a sketch on the screen and on paper, "
       "and plat files. It runs in a terminal of 80 by 25 characters.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from what the program links; the PC fonts it reads at run time are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-pc")
set(CPACK_GENERATOR DEB)
include(CPack)
