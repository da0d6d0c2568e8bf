# Installing VELDORIN as a Linux program, and its Debian package.
include(GNUInstallDirs)

# Installing or packaging builds nothing more than the program and its manual page (the package
# builds those itself, below); the tests are never built for it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# Who answers for the package; there is no mailbox behind it yet.
set(CPACK_PACKAGE_CONTACT "VELDORIN developers <veldorin@veldorin.invalid>")

# The manual page and the changelog as Debian keeps them: gzip at its best, without name or time
# stamp. The changelog's date is the time of configuring, or SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP VELDORIN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
set(VELDORIN_MAN_PAGE ${PROJECT_BINARY_DIR}/veldorin.1.gz)
set(VELDORIN_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VELDORIN_MAN_PAGE}
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/doc/veldorin.1 > ${VELDORIN_MAN_PAGE}
                   DEPENDS ${PROJECT_SOURCE_DIR}/doc/veldorin.1
                   COMMENT "Compressing the manual page" VERBATIM)
add_custom_command(OUTPUT ${VELDORIN_CHANGELOG}
                   COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/changelog > ${VELDORIN_CHANGELOG}
                   DEPENDS ${PROJECT_BINARY_DIR}/changelog
                   COMMENT "Compressing the changelog" VERBATIM)
add_custom_target(veldorin_docs ALL DEPENDS ${VELDORIN_MAN_PAGE} ${VELDORIN_CHANGELOG})

install(TARGETS veldorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(modules GLOBAL PROPERTY VELDORIN_MODULES)
install(TARGETS ${modules} LIBRARY DESTINATION ${VELDORIN_MODULE_DIR})
install(FILES ${VELDORIN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/doc/copyright
              ${VELDORIN_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where its links look for them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/pictures DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc
        FILES_MATCHING PATTERN "*.png")

set(CPACK_PACKAGE_NAME veldorin)
set(CPACK_PACKAGE_VENDOR "VELDORIN developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines short enough for a package description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "VELDORIN examines course-and-distance legal descriptions of real estate:\n"
       "how well a plat closes, its area, the line that would close it, a sketch\n"
       "on the screen and on paper, and plat files. It runs in a terminal of 80\n"
       "by 25 characters.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from what the program and its module link; the PC fonts it reads at run time
# are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-pc")
set(CPACK_GENERATOR DEB)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_build.cmake.in
               ${PROJECT_BINARY_DIR}/package_build.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_build.cmake)
include(CPack)
