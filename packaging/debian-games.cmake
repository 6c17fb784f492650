# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack before it builds the Debian package: Debian keeps games in /usr/games, and the
# package's section is games. The installation put the program in bin/ as for any other prefix;
# from games/ it still finds its data at ../share/quendra.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${staged}/bin/quendra")
    file(MAKE_DIRECTORY "${staged}/games")
    file(RENAME "${staged}/bin/quendra" "${staged}/games/quendra")
    file(GLOB left "${staged}/bin/*")
    if(NOT left)
        file(REMOVE_RECURSE "${staged}/bin")
    endif()
endif()
