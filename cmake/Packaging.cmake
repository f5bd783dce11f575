# Installing the game and packing it: a Debian package of the terminal edition, a .zip of the Windows
# edition, a .zip of the web edition's site. `cpack` (or the `package` target) builds whichever
# this build is for.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME kestrava)
set(CPACK_PACKAGE_VENDOR "Kestrava")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based arena duels in the terminal, in Polish")
# Lines as Debian shows them: at most 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kestrava is a single-player, turn-based arena game for the text terminal,\n"
    "all of its text in Polish. Pick a class (Punk, Korpo or Nomad), fight duels\n"
    "of melee, ranged and hacking attacks against opponents drawn from a roster\n"
    "of nine, level up twice and reach an epilogue with three endings.\n"
    "\n"
    "The game plays its own looping music when SDL2 is installed, and is the same\n"
    "game, silent, without it.")
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(EMSCRIPTEN)
    # The static site the web build assembles, at the top of the archive.
    install(DIRECTORY ${CMAKE_BINARY_DIR}/site/ DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME kestrava-${PROJECT_VERSION}-web)
elseif(WIN32)
    # Unpacked anywhere, the game finds its music beside it; the README is what its usage points to.
    install(TARGETS kestrava RUNTIME DESTINATION .)
    install(FILES ${CMAKE_BINARY_DIR}/muzyka.wav README.md DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME kestrava-${PROJECT_VERSION}-windows)
else()
    set(data_dir ${CMAKE_INSTALL_DATADIR}/kestrava)
    # Pages compressed as man reads them and as Debian wants them, filled in from their templates.
    set(compressed_documents)
    function(add_compressed_document template output)
        configure_file(${template} ${output} @ONLY)
        add_custom_command(OUTPUT ${output}.gz
                           COMMAND gzip --best --no-name --force --keep ${output}
                           DEPENDS ${output}
                           VERBATIM)
        set(compressed_documents ${compressed_documents} ${output}.gz PARENT_SCOPE)
    endfunction()

    # The manual in English and Polish.
    foreach(language_dir IN ITEMS "" "pl/")
        set(page ${CMAKE_BINARY_DIR}/man/${language_dir}kestrava.6)
        add_compressed_document(${PROJECT_SOURCE_DIR}/data/man/${language_dir}kestrava.6.in ${page})
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_dir}man6)
    endforeach()

    set(metainfo ${CMAKE_BINARY_DIR}/pl.kestrava.Kestrava.metainfo.xml)
    configure_file(${PROJECT_SOURCE_DIR}/data/pl.kestrava.Kestrava.metainfo.xml.in ${metainfo} @ONLY)

    install(TARGETS kestrava RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_BINARY_DIR}/muzyka.wav DESTINATION ${data_dir})
    install(FILES data/pl.kestrava.Kestrava.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The menu entry finds the scalable emblem in any case, and the rendered sizes where they were built.
    install(FILES data/icons/kestrava.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    if(KESTRAVA_ICON)
        install(DIRECTORY ${KESTRAVA_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    endif()

    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kestrava developers <kestrava@example.org>")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Loaded when the music starts, not linked: without it the game plays silently.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    set(CPACK_STRIP_FILES ON)

    # The package's changelog, in Debian's own format.
    execute_process(COMMAND date --utc --rfc-email --date=${KESTRAVA_RELEASE_DATE}
                    OUTPUT_VARIABLE KESTRAVA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(changelog ${CMAKE_BINARY_DIR}/changelog)
    add_compressed_document(${PROJECT_SOURCE_DIR}/data/changelog.in ${changelog})
    install(FILES data/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kestrava)
    add_custom_target(kestrava_documents ALL DEPENDS ${compressed_documents})
endif()

include(CPack)
