#include "app/WorldPopulation.h"

void createWasteTemplates() {}
void spawnWaste() {}
void createShip() {}
void createStation() {}
void releaseWaste() {}
