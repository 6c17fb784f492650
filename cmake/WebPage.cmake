# SPDX-License-Identifier: GPL-3.0-or-later
# The browser game: a folder of static files (page/ in the build folder) that any web server can
# serve: index.html with its script and style, quendra.js, quendra.wasm and quendra.data, the game's
# data tree as the desktop build's generator made it, loaded before the first frame.
set(QUENDRA_WEB_DATA "${CMAKE_SOURCE_DIR}/build/data" CACHE PATH
    "The data tree of a desktop build (its generator makes the models, pictures and sounds)")
if(NOT EXISTS "${QUENDRA_WEB_DATA}/.assets.stamp")
    message(FATAL_ERROR "No generated data in ${QUENDRA_WEB_DATA}: build the desktop game first (scripts/web does)")
endif()
set(QUENDRA_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
set_target_properties(quendra PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${QUENDRA_PAGE_DIR}")
# The shaders are packed from the source tree, the rest of the data from the generator's folder.
file(GLOB QUENDRA_WEB_DATA_FILES CONFIGURE_DEPENDS "${QUENDRA_WEB_DATA}/*")
list(FILTER QUENDRA_WEB_DATA_FILES EXCLUDE REGEX "/(shaders|\\.assets\\.stamp)$")
set(QUENDRA_WEB_PRELOAD "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/shaders@/data/shaders")
foreach(entry ${QUENDRA_WEB_DATA_FILES})
    get_filename_component(name "${entry}" NAME)
    list(APPEND QUENDRA_WEB_PRELOAD "SHELL:--preload-file ${entry}@/data/${name}")
endforeach()
target_link_options(quendra PRIVATE
    ${QUENDRA_WEB_PRELOAD}
    # Assimp reports a malformed model by an exception that it catches itself.
    -fexceptions
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    # The page starts the game once the player answered its question and the data is in.
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=['callMain','ENV','FS']"
    -sENVIRONMENT=web)
set_property(TARGET quendra APPEND PROPERTY LINK_DEPENDS "${QUENDRA_WEB_DATA}/.assets.stamp")
file(GLOB QUENDRA_SHADER_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/shaders/*")
set_property(TARGET quendra APPEND PROPERTY LINK_DEPENDS ${QUENDRA_SHADER_SOURCES})

set(QUENDRA_PAGE_COPIES)
foreach(name index.html page.js page.css)
    add_custom_command(OUTPUT "${QUENDRA_PAGE_DIR}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/${name}" "${QUENDRA_PAGE_DIR}/${name}"
        DEPENDS "${CMAKE_SOURCE_DIR}/web/${name}" VERBATIM)
    list(APPEND QUENDRA_PAGE_COPIES "${QUENDRA_PAGE_DIR}/${name}")
endforeach()
add_custom_target(quendra_page ALL DEPENDS ${QUENDRA_PAGE_COPIES})
add_dependencies(quendra quendra_page)
