#pragma once
struct GLFWwindow;

void initGame(GLFWwindow* window);
void shutdownGame();
