# SPDX-License-Identifier: GPL-3.0-or-later
# GLM is headers alone: Debian's libglm-dev headers, copied into the Windows prefix beside this
# file's lib/cmake/glm folder.
if(NOT TARGET glm::glm)
    get_filename_component(_glm_include "${CMAKE_CURRENT_LIST_DIR}/../../../include" ABSOLUTE)
    add_library(glm::glm INTERFACE IMPORTED)
    set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_glm_include}")
    unset(_glm_include)
endif()
set(glm_FOUND TRUE)
