// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BulletBlockCounter.h"
#include "support/LoadedShape.h"

#include <LinearMath/btSerializer.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A shape file as the game's tools write it, holding a sphere, a box, a hull and a compound.
std::vector<char> serializedShapes() {
    btSphereShape sphere(1.5f);
    btBoxShape box(btVector3(1, 2, 3));
    const btScalar points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
    btConvexHullShape hull(points, 5, 3 * sizeof(btScalar));
    // A hull never sets these, yet they are stored: left alone they hold whatever the stack held
    // (an earlier test's numbers, a pointer placed by address randomisation, sometimes NaN, which
    // the loader refuses). The game's shape writer clears them the same way.
    hull.setImplicitShapeDimensions(btVector3(0, 0, 0));
    btCompoundShape compound;
    btTransform offset;
    offset.setIdentity();
    offset.setOrigin(btVector3(1, 2, 3));
    compound.addChildShape(offset, &sphere);
    compound.addChildShape(offset, &hull);
    btDefaultSerializer serializer;
    serializer.startSerialization();
    sphere.serializeSingleShape(&serializer);
    box.serializeSingleShape(&serializer);
    hull.serializeSingleShape(&serializer);
    compound.serializeSingleShape(&serializer);
    serializer.finishSerialization();
    const auto* begin = static_cast<const char*>(static_cast<const void*>(serializer.getBufferPointer()));
    return std::vector<char>(begin, begin + serializer.getCurrentBufferSize());
}

// Leaves `leftover` in the stack below the caller, where the next call's locals will live: what an
// earlier test left there must not change what a later one writes.
[[gnu::noinline]] void fillStack(unsigned char leftover) {
    volatile unsigned char frame[1 << 16];
    for (auto& byte : frame) {
        byte = leftover;
    }
}

class ShapeFileTest : public ::testing::Test {
protected:
    void SetUp() override { path = ::testing::TempDir() + "quendra_shapes_" + std::to_string(getpid()) + ".bcs"; }
    void TearDown() override { std::remove(path.c_str()); }

    quendra::test::LoadedShape load(const std::vector<char>& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        return quendra::test::loadShape(path.c_str());
    }

    std::string path;
};

TEST_F(ShapeFileTest, YieldsTheFirstShapeOfTheFileAndANewOneOnEveryLoad) {
    const std::vector<char> file = serializedShapes();
    const quendra::test::LoadedShape first = load(file);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getShapeType(), SPHERE_SHAPE_PROXYTYPE);
    EXPECT_FLOAT_EQ(static_cast<btSphereShape*>(first.get())->getRadius(), 1.5f);
    const quendra::test::LoadedShape second = quendra::test::loadShape(path.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->getShapeType(), SPHERE_SHAPE_PROXYTYPE);
}

// All-ones bytes are NaN as floats: a fixture that stored leftover memory would differ, and be
// refused by the loader.
TEST_F(ShapeFileTest, TheFixtureIsTheSameWhateverTheMemoryHeldBefore) {
    fillStack(0x00);
    const std::vector<char> overZeros = serializedShapes();
    fillStack(0xFF);
    const std::vector<char> overOnes = serializedShapes();
    EXPECT_TRUE(overZeros == overOnes);
    EXPECT_NE(load(overOnes), nullptr);
}

// Every load builds five shapes and the importer's tables around them; only the first shape is
// handed out. Loading and releasing it again and again must not leave any of the rest behind.
TEST_F(ShapeFileTest, ReleasingALoadedShapeLeavesNothingOfTheLoadBehind) {
    const std::vector<char> file = serializedShapes();
    const quendra::test::BulletBlockCounter counter;
    for (int round = 0; round < 3; ++round) {
        const long before = counter.blocks();
        ASSERT_NE(load(file), nullptr); // released right here
        EXPECT_EQ(counter.blocks(), before) << "blocks kept by load " << round;
    }
}

TEST_F(ShapeFileTest, FilesWithoutAUsableShapeYieldNone) {
    const std::vector<char> good = serializedShapes();
    const std::vector<char> notBullet(good.size(), 'x');
    std::vector<char> otherPrecisionLetter = good;
    otherPrecisionLetter[6] = 'q';
    std::vector<char> headerOnly(good.begin(), good.begin() + 12);
    for (const auto& bytes : {notBullet, otherPrecisionLetter, headerOnly, std::vector<char>{}}) {
        EXPECT_EQ(load(bytes), nullptr);
    }
    EXPECT_EQ(quendra::test::loadShape((path + ".missing").c_str()), nullptr);
}

// Bullet's reader trusts every count, offset and pointer in the file; each damaged copy must be
// refused or read safely, never crash or hang. Every byte of the shape records is hit, the large
// type catalogue behind them more sparsely. Truncation always loses the catalogue at the end.
TEST_F(ShapeFileTest, DamagedFilesNeverCrashTheLoader) {
    const std::vector<char> good = serializedShapes();
    const std::string bytes(good.begin(), good.end());
    const std::size_t catalogue = bytes.find("DNA1");
    ASSERT_NE(catalogue, std::string::npos);
    const std::size_t catalogueStride = 13;
    for (std::size_t at = 0; at < good.size(); at += at < catalogue + 64 ? 1 : catalogueStride) {
        for (unsigned char mask : {0xFFu, 0x01u}) {
            std::vector<char> flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ mask);
            load(flipped); // any result is fine as long as the load returns
        }
        std::vector<char> truncated(good.begin(), good.begin() + std::ptrdiff_t(at));
        EXPECT_EQ(load(truncated), nullptr) << "truncated to " << at << " bytes";
    }
}

} // namespace
