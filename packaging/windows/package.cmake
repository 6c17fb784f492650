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
# A 64-bit Unicode installer, like the game it installs: it runs where the game runs (a 64-bit
# Wine with no 32-bit part too), and writes a folder such as C:\Users\Jörg\Spiele\Quendra as named
# whatever the system's code page. That is CMake's own installer script with NSIS's target as its
# first command (Debian's nsis has the amd64-unicode stubs), which CPack takes in place of it.
set(QUENDRA_NSIS_TEMPLATE_DIR ${CMAKE_BINARY_DIR}/packaging/nsis)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in QUENDRA_NSIS_TEMPLATE)
# After its first line, a comment that starts with the file's byte order mark.
string(FIND "${QUENDRA_NSIS_TEMPLATE}" "\n" QUENDRA_NSIS_FIRST_LINE_END)
string(SUBSTRING "${QUENDRA_NSIS_TEMPLATE}" 0 ${QUENDRA_NSIS_FIRST_LINE_END} QUENDRA_NSIS_FIRST_LINE)
string(SUBSTRING "${QUENDRA_NSIS_TEMPLATE}" ${QUENDRA_NSIS_FIRST_LINE_END} -1 QUENDRA_NSIS_REST)
# CMake's uninstaller removes the game's registry key but leaves the vendor's key above it,
# empty: it goes too, when nothing else of the vendor's is in it.
set(QUENDRA_NSIS_LAST_KEY "DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"")
string(FIND "${QUENDRA_NSIS_REST}" "${QUENDRA_NSIS_LAST_KEY}" QUENDRA_NSIS_LAST_KEY_AT REVERSE)
if(QUENDRA_NSIS_LAST_KEY_AT LESS 0)
    message(FATAL_ERROR "CMake's NSIS template no longer removes the vendor's registry key as expected")
endif()
string(REPLACE "${QUENDRA_NSIS_LAST_KEY}"
       "${QUENDRA_NSIS_LAST_KEY}\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\""
       QUENDRA_NSIS_REST "${QUENDRA_NSIS_REST}")
file(WRITE ${QUENDRA_NSIS_TEMPLATE_DIR}/NSIS.template.in "${QUENDRA_NSIS_FIRST_LINE}\nTarget amd64-unicode${QUENDRA_NSIS_REST}")
set(CPACK_MODULE_PATH ${QUENDRA_NSIS_TEMPLATE_DIR} ${CMAKE_MODULE_PATH})
include(CPack)
