# SPDX-License-Identifier: GPL-3.0-or-later
# GLEW's static library in the Windows prefix, as the GLEW::GLEW target CMake's FindGLEW looks
# for: its users compile with GLEW_STATIC, so nothing is imported from a glew32.dll.
if(NOT TARGET GLEW::GLEW)
    get_filename_component(_glew_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
    add_library(GLEW::GLEW STATIC IMPORTED)
    set_target_properties(GLEW::GLEW PROPERTIES
        IMPORTED_LOCATION "${_glew_prefix}/lib/libglew32s.a"
        IMPORTED_LOCATION_RELEASE "${_glew_prefix}/lib/libglew32s.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_glew_prefix}/include"
        INTERFACE_COMPILE_DEFINITIONS GLEW_STATIC
        INTERFACE_LINK_LIBRARIES opengl32)
    unset(_glew_prefix)
endif()
set(GLEW_CONFIG "${CMAKE_CURRENT_LIST_FILE}")
set(GLEW_VERSION 2.2.0)
set(GLEW_FOUND TRUE)
