// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Model.h"

#include <string>

// Writes <modelsDir>/<objFile> as Wavefront OBJ (shared position, uv and normal tables, one group
// per material), its .mtl, and every texture beside it. Returns false on any failure.
bool writeModel(const std::string& modelsDir, const Model& model);
