# What a release ships, and cpack's settings for it (scripts/release.sh runs cpack).
# Windows build: glossmill-<version>-win64.zip, the two programs with the help page, a
# README and the licence, flat, to be unpacked into a folder of the user's choice.
# Linux build: glossmill-cli_<version>_amd64.deb, the command-line tool with its man page.
# The version comes from project(), like the caption and --version.

set(CPACK_PACKAGE_NAME glossmill)
set(CPACK_PACKAGE_VENDOR "the Glossmill developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lists the words of BASIC code, sorts them, finds typos")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/notices-windows.txt
             ${PROJECT_SOURCE_DIR}/cmake/notices-json.txt)

# nlohmann/json is header-only: whether glossmill-cli holds it is read from its sources
# (its main and its libraries), so that the notices follow the code.
set(cli_uses_json OFF)
foreach(target IN ITEMS glossmill-cli cli lsp sources typos)
    get_target_property(cli_sources ${target} SOURCES)
    get_target_property(cli_source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS cli_sources)
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${cli_source_dir}/${source}")
        endif()
        if(EXISTS "${source}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
            file(STRINGS "${source}" json_include REGEX "^[ \t]*#[ \t]*include[ \t]*<nlohmann/")
            if(json_include)
                set(cli_uses_json ON)
            endif()
        endif()
    endforeach()
endforeach()

if(WIN32)
    # Plain text for Notepad: CR LF line ends.
    configure_file(${PROJECT_SOURCE_DIR}/docs/README-windows.txt ${packaging_dir}/README.txt
                   @ONLY NEWLINE_STYLE CRLF)
    # The licence and, since the runtime is linked in, the notices of its parts.
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
    file(READ ${PROJECT_SOURCE_DIR}/cmake/notices-windows.txt notices_text)
    if(cli_uses_json)
        file(READ ${PROJECT_SOURCE_DIR}/cmake/notices-json.txt json_text)
        string(APPEND notices_text "${json_text}")
    endif()
    file(CONFIGURE OUTPUT ${packaging_dir}/LICENSE.txt CONTENT "${licence_text}${notices_text}"
         NEWLINE_STYLE CRLF)

    install(TARGETS glossmill glossmill-cli RUNTIME DESTINATION .)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/glossmill.htm
                  ${packaging_dir}/README.txt ${packaging_dir}/LICENSE.txt
            DESTINATION .)

    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME glossmill-${PROJECT_VERSION}-win64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(NOT CMAKE_CROSSCOMPILING)
    include(GNUInstallDirs)
    # The man page is written by hand (a manual's synopsis, sections and examples, which no
    # generator from --help lays out well); tests/cli/man_page_test.py checks it against
    # --help. Only the version is put in.
    find_program(GLOSSMILL_GZIP gzip REQUIRED)
    set(man_page ${packaging_dir}/glossmill-cli.1)
    configure_file(${PROJECT_SOURCE_DIR}/cli/glossmill-cli.1 ${man_page} @ONLY)
    add_custom_command(
        OUTPUT ${man_page}.gz
        # -n: no name or time stamp inside, so the same build gives the same file.
        COMMAND ${GLOSSMILL_GZIP} -9nkf ${man_page}
        DEPENDS ${man_page}
        COMMENT "Man page of glossmill-cli"
        VERBATIM)
    add_custom_target(glossmill_cli_man ALL DEPENDS ${man_page}.gz)
    install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    set(GLOSSMILL_MAINTAINER "Glossmill developers <glossmill@example.org>" CACHE STRING
        "Maintainer field of the .deb: name <address>")

    # Debian's machine-readable copyright file, the licence text indented as it requires.
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
    string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" licence_text "${licence_text}")
    string(REGEX REPLACE "\n+$" "" licence_text "${licence_text}")
    string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
    string(REPLACE "\n" "\n " licence_text " ${licence_text}")
    set(json_paragraph "")
    if(cli_uses_json)
        set(json_paragraph "
Files: */nlohmann/*
Copyright: 2013-2022 Niels Lohmann
 2009 Florian Loitsch
 2008-2009 Bjoern Hoehrmann <bjoern@hoehrmann.de>
License: Expat
Comment: nlohmann/json, compiled into glossmill-cli from its header.
")
    endif()
    file(CONFIGURE OUTPUT ${packaging_dir}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Glossmill

Files: *
Copyright: 2026 the Glossmill developers
License: Expat
${json_paragraph}
License: Expat
${licence_text}
")
    # Debian wants a changelog in the format of its own, gzipped as the man page.
    configure_file(${PROJECT_SOURCE_DIR}/cmake/deb-changelog.in ${packaging_dir}/changelog @ONLY)
    add_custom_command(
        OUTPUT ${packaging_dir}/changelog.gz
        COMMAND ${GLOSSMILL_GZIP} -9nkf ${packaging_dir}/changelog
        DEPENDS ${packaging_dir}/changelog
        VERBATIM)
    add_custom_target(glossmill_cli_changelog ALL DEPENDS ${packaging_dir}/changelog.gz)

    install(TARGETS glossmill-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/glossmill-cli)

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_PACKAGE_NAME glossmill-cli)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLOSSMILL_MAINTAINER}")
    # Depends from the libraries the binary really links, as dpkg-shlibdeps finds them.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"glossmill-cli lists every identifier-like word of BASIC code, in order,
passing over string literals, comments and REM remarks; sorts word lists
and reduces them to unique lines, with counts if asked; and points at the
names that are spelt differently once, as text, JSON or SARIF.")
endif()

include(CPack)
