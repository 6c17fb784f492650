// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ModelImport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using vessa::assets::ImportedModel;
using vessa::assets::importModel;
using vessa::assets::importModelBytes;

namespace {

// A textured square with no normals, and a line, which has no surface to draw.
const std::string kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                            "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                            "f 1/1 2/2 3/3 4/4\n"
                            "l 1 3\n";

int cornerCount(const ImportedModel& model) {
    int corners = 0;
    for (const ImportedModel::SubMesh& subMesh : model.subMeshes) {
        corners += static_cast<int>(subMesh.corners.size());
    }
    return corners;
}

} // namespace

TEST(ModelImportTest, BytesImportAsTheFileHoldingThemDoes) {
    quendra::test::TempDir dir;
    std::ofstream(dir.file("square.obj")) << kSquare;
    ImportedModel fromFile;
    ImportedModel fromBytes;
    ASSERT_TRUE(importModel(dir.file("square.obj"), fromFile));
    ASSERT_TRUE(importModelBytes(kSquare.data(), kSquare.size(), "obj", fromBytes));

    // The square as two triangles; the line goes to a sub-mesh of its own with no corners.
    EXPECT_EQ(cornerCount(fromBytes), 6);
    ASSERT_EQ(fromBytes.subMeshes.size(), fromFile.subMeshes.size());
    for (std::size_t s = 0; s < fromBytes.subMeshes.size(); ++s) {
        const ImportedModel::SubMesh& a = fromBytes.subMeshes[s];
        const ImportedModel::SubMesh& b = fromFile.subMeshes[s];
        ASSERT_EQ(a.corners.size(), b.corners.size());
        for (std::size_t i = 0; i < a.corners.size(); ++i) {
            EXPECT_EQ(a.corner(i).position, b.corner(i).position);
            EXPECT_EQ(a.corner(i).uv, b.corner(i).uv);
            // A model without normals gets the game's stand-in normal.
            EXPECT_EQ(a.corner(i).normal, glm::vec3(1.0f)) << "corner " << i;
        }
    }
    EXPECT_EQ(fromBytes.materials.size(), fromFile.materials.size());
}

TEST(ModelImportTest, NothingToReadImportsNothing) {
    ImportedModel model;
    model.subMeshes.resize(3); // left over from an earlier import, which must not show through
    EXPECT_FALSE(importModelBytes(kSquare.data(), 0, "obj", model));
    EXPECT_TRUE(model.subMeshes.empty());
    quendra::test::TempDir dir;
    EXPECT_FALSE(importModel(dir.file("missing.obj"), model));
}

// A damaged material library beside a model once crashed Assimp (a texture map before any
// material); it is now as good as missing, and the model loads with Assimp's default material.
// Whatever file a model names as its library is read as one: another extension, or the model.
TEST(ModelImportTest, ADamagedMaterialLibraryIsPassedOver) {
    struct Case {
        const char* name;
        const char* libraryFile;
        const char* library; // null: the model names itself
        bool textured;
    };
    const Case cases[] = {
        {"sound library", "square.mtl", "newmtl hull\nmap_Kd hull.png\n", true},
        {"texture before any material", "square.mtl", "map_Pr x.png\nnewmtl hull\nmap_Kd hull.png\n", false},
        {"another extension", "square.txt", "map_Pr x.png\nnewmtl hull\nmap_Kd hull.png\n", false},
        {"the model itself", "square.obj", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quendra::test::TempDir dir;
        // An OBJ reader passes over "map_Pr"; a material library reader takes it for a texture.
        std::ofstream(dir.file("square.obj")) << "mtllib " << c.libraryFile << "\nmap_Pr x.png\nusemtl hull\n"
                                              << kSquare;
        if (c.library) {
            std::ofstream(dir.file(c.libraryFile)) << c.library;
        }
        ImportedModel model;
        ASSERT_TRUE(importModel(dir.file("square.obj"), model));
        EXPECT_EQ(cornerCount(model), 6);
        bool textured = false;
        for (const ImportedModel::Material& material : model.materials) {
            textured = textured || (material.hasTexture && material.texture == "hull.png");
        }
        EXPECT_EQ(textured, c.textured);
    }
}
