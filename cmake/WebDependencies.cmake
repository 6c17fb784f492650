# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's libraries, under the names the desktop build finds them by: static
# WebAssembly libraries built from Debian's sources into QUENDRA_WEB_PREFIX (scripts/web-libraries),
# and emscripten's own GLFW and WebGL 2 for the window and OpenGL ES 3.0.
set(QUENDRA_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/prefix" CACHE PATH "The browser build's libraries")
if(NOT EXISTS "${QUENDRA_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "No libraries in ${QUENDRA_WEB_PREFIX}: scripts/web builds them")
endif()

function(quendra_web_library name)
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} SYSTEM INTERFACE "${QUENDRA_WEB_PREFIX}/include")
    set(archives)
    foreach(archive ${ARGN})
        list(APPEND archives "${QUENDRA_WEB_PREFIX}/lib/lib${archive}.a")
    endforeach()
    target_link_libraries(${name} INTERFACE ${archives})
endfunction()

# WebGL 2 is OpenGL ES 3.0; GLEW's names are kept (emscripten answers them) so that the game's
# GL code reads the same on both systems.
add_library(quendra_web_gl INTERFACE)
target_link_options(quendra_web_gl INTERFACE -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    -sFULL_ES3=1)
add_library(GLEW::GLEW ALIAS quendra_web_gl)
add_library(OpenGL::GL ALIAS quendra_web_gl)
add_library(OpenGL::GLU ALIAS quendra_web_gl)
add_library(glfw ALIAS quendra_web_gl)

quendra_web_library(glm::glm)
quendra_web_library(Freetype::Freetype freetype z)
target_include_directories(Freetype::Freetype SYSTEM INTERFACE "${QUENDRA_WEB_PREFIX}/include/freetype2")
quendra_web_library(assimp::assimp assimp minizip z)
quendra_web_library(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${QUENDRA_WEB_PREFIX}/include/bullet")
# The world importer needs BulletFileLoader (not Bullet2FileLoader), and both come before Bullet.
quendra_web_library(quendra_bullet_extras BulletWorldImporter BulletFileLoader)
target_link_libraries(quendra_bullet_extras INTERFACE PkgConfig::BULLET)
quendra_web_library(quendra_freeimage freeimage png16 jpeg z)
