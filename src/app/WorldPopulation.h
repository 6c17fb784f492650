#pragma once

void createWasteTemplates();
void spawnWaste();
void createShip();
void createStation();
