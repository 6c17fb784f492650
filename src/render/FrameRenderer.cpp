#include "render/FrameRenderer.h"

void drawFrame(int) {}
void drawStationGroup() {}
void drawShipGroup() {}
void drawSkyBoxPass() {}
