// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GLEW must come before any other OpenGL header, GLFW included.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
