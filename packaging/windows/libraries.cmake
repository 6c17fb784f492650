# SPDX-License-Identifier: GPL-3.0-or-later
# What the static Windows libraries of build-windows/prefix need beside them, which their own
# CMake files leave unsaid (on Linux the shared libraries bring their dependencies along).
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# FreeImage reads PNG and JPEG through these.
target_link_libraries(quendra_freeimage INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)
# FreeType's gzip module inflates with zlib.
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
# Assimp names its zip reader only as "minizip"; this target is that library.
find_library(QUENDRA_MINIZIP_LIB minizip REQUIRED)
add_library(minizip STATIC IMPORTED)
set_target_properties(minizip PROPERTIES IMPORTED_LOCATION ${QUENDRA_MINIZIP_LIB}
                      INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
