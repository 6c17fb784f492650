// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
struct GLFWwindow;

void initGame(GLFWwindow* window);
void shutdownGame();
