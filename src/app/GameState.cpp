// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameState.h"

GameState gameState;
