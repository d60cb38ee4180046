# Installing and packaging: the program, and on Linux the menu entry, its icons
# and the software-centre description in the places the desktop looks for them.
include(GNUInstallDirs)

set(FENNICK_APP_ID org.corvanta.Corvanta)

install(TARGETS fennick
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/${FENNICK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/${FENNICK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The observation file type (*.corvanta), so that the file manager opens it with us.
    install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/${FENNICK_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/corvanta-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${FENNICK_APP_ID}.png)
    endforeach()
endif()

# A Debian package: `cpack -G DEB` in a Release build (scripts/package). Qt and
# its QML modules come from Debian as dependencies; nothing of theirs is bundled.
set(CPACK_PACKAGE_NAME corvanta)
set(CPACK_PACKAGE_VENDOR "Fennick")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Structured classroom observation with a written report")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Corvanta records a structured classroom observation of one student (frequency, duration,\n"
    "partial and whole interval, momentary time sampling; the target student against a\n"
    "composite peer) and turns it into a written report.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Fennick developers <developers@fennick.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-qpa-plugins, qml6-module-qtquick, qml6-module-qtquick-controls, \
qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-dialogs, \
qml6-module-qtquick-templates, qml6-module-qtqml-workerscript, qml6-module-qtqml-models, \
qml6-module-qt-labs-folderlistmodel, fonts-dejavu-core, libxlsxwriter4")
# The interval cue's sound (without it the cue is visual only), and fonts with outlines for
# emoji and CJK in the PDF (without them those characters print as boxes).
# The platform themes give native file dialogs (the desktop portal, or GTK's) where the desktop offers them.
# Qt's own translations put the texts Qt draws (its file dialog) in the interface's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qml6-module-qtmultimedia, fonts-symbola, fonts-droid-fallback, qt6-xdgdesktopportal-platformtheme, qt6-gtk-platformtheme, \
qt6-translations-l10n")
include(CPack)
