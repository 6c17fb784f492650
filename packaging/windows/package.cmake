# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows game is one folder: quendra.exe with its data\ folder beside it (where the game
# looks for it), the licence and the readme. `cpack` in the build folder makes
# quendra-VERSION-win64.zip of that folder and quendra-VERSION-win64.exe, an installer made with
# NSIS (Debian's nsis package) that puts it in Program Files with a Start-menu entry.
install(TARGETS quendra RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION data PATTERN .assets.stamp EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)

set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)

# The installer: a 64-bit program in Program Files, named Quendra there, in the Start menu and in
# the list of installed programs; the licence on its first page.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quendra)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quendra)
set(CPACK_NSIS_PACKAGE_NAME Quendra)
set(CPACK_NSIS_DISPLAY_NAME Quendra)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES quendra Quendra)
set(CPACK_NSIS_INSTALLED_ICON_NAME quendra.exe)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# An older Quendra is taken away before a new one goes in, so no stale file stays behind.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A Unicode installer, so that a folder such as C:\Users\Jörg\Spiele\Quendra is written as named
# whatever the system's code page.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-XUnicode true")
include(CPack)
