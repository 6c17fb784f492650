# SPDX-License-Identifier: GPL-3.0-or-later
# quendra.exe as players expect a Windows program: of the desktop's kind, so that the Start menu
# and Explorer open no console window beside it (started from a terminal, it takes that one:
# src/platform/WindowsConsole.cpp), with the game's icon, its version and a manifest that asks for
# the monitor's own DPI and for the current look of the system's boxes.
enable_language(RC)
set_target_properties(quendra PROPERTIES WIN32_EXECUTABLE ON)
# The icon is the asset generator's, from the native build that made the data
# (assetgen --icons writes it beside the hicolor pictures).
set(QUENDRA_WINDOWS_ICON ${CMAKE_SOURCE_DIR}/build/icons/quendra.ico CACHE FILEPATH
    "The game's Windows icon, written by a native build's asset generator")
if(NOT EXISTS ${QUENDRA_WINDOWS_ICON})
    message(FATAL_ERROR "No Windows icon at ${QUENDRA_WINDOWS_ICON}: build the native game first "
                        "(cmake --build build), or point QUENDRA_WINDOWS_ICON at its quendra.ico")
endif()
set(QUENDRA_WINDOWS_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/quendra.exe.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quendra.rc.in ${CMAKE_BINARY_DIR}/packaging/quendra.rc @ONLY)
target_sources(quendra PRIVATE ${CMAKE_BINARY_DIR}/packaging/quendra.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/quendra.rc PROPERTIES
    OBJECT_DEPENDS "${QUENDRA_WINDOWS_ICON};${QUENDRA_WINDOWS_MANIFEST}")
