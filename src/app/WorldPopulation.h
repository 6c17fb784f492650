#pragma once

void createWasteTemplates();
void spawnWaste();
void createShip();
void createStation();
// Deletes every spawned waste object (and its body, when that body is no longer in a world)
// and empties spawnedWaste. Used by the restart and at shutdown.
void releaseWaste();
