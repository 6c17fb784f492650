// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class btCollisionShape;
class btRigidBody;

namespace vessa::app {

// Every model file the functions below load, in the order they load them.
std::vector<std::string> populationModels();

void createWasteTemplates();
void spawnWaste();
void createShip();
void createStation();

// The ship's kinematic body from its shape file, at its body start, added to the world: at the
// start and at every restart.
btRigidBody* makeShipBody();
// The station's body from its shape file, at the station. The start's keeps a negative margin
// (the ship comes closer to the hull) and waits out of the world for the rules to put it in; a
// restart's keeps the shape's own margin, stays awake and goes into the world at once.
enum class StationBody { AtStart, AtRestart };
btRigidBody* makeStationBody(StationBody kind);
// Prints the message and ends the program with status 1: without the body of the ship or the
// station nothing in the game can work.
[[noreturn]] void endForMissingBody(const char* message);
// Deletes every spawned waste object with its body (taking the body out of the world first)
// and empties spawnedWaste. Used by the restart and at shutdown.
void releaseWaste();
// Deletes everything the functions above made, and then the physics world with every body and
// shape: the counterpart of a whole set-up, used at shutdown.
void releasePopulation();

} // namespace vessa::app
