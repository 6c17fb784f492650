// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is placed in the world, owned here; the game's set-up makes it and its shutdown resets it.

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vessa::scene {
class Light;
class Mesh;
class Movable_Mesh;
class Linked_Mesh;

// The live waste, ordered by address so that a piece is found by its plain pointer.
struct ByAddress {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A& a, const B& b) const {
        return std::less<const void*>()(address(a), address(b));
    }

private:
    template <typename T> static const void* address(const std::unique_ptr<T>& p) { return p.get(); }
    template <typename T> static const void* address(T* p) { return p; }
};

// Its owner destroys it where the classes above are complete.
struct WorldObjects {
    std::unique_ptr<vessa::scene::Movable_Mesh> ship;
    std::unique_ptr<vessa::scene::Mesh> station;
    std::unique_ptr<vessa::scene::Linked_Mesh> shipSpotlightMesh;
    std::unique_ptr<vessa::scene::Linked_Mesh> arrow;
    std::unique_ptr<vessa::scene::Linked_Mesh> shipWindow;
    std::unique_ptr<vessa::scene::Linked_Mesh> stationPropeller;
    std::unique_ptr<vessa::scene::Linked_Mesh> stationDish;
    std::unique_ptr<vessa::scene::Light> light;
    std::vector<std::unique_ptr<vessa::scene::Mesh>> wasteTemplates;
    // Each live waste object, with the template it was spawned from.
    std::map<std::unique_ptr<vessa::scene::Mesh>, vessa::scene::Mesh*, ByAddress> spawnedWaste; // template not owning
    // Seconds of the sky's animation, which picks the sky shown.
    float skyBoxTimer = 0.0f;
};

} // namespace vessa::scene
