#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/Layers.h"

namespace Quillmarch {

// Tuning of the armies' slide across the grid; one asset shared by the scene.
struct MovementSettings {
    // Cruising speed of an army, in world units per second.
    float defaultMovementSpeed = 10;
    // How fast an army gains speed, in world units per second squared.
    float accelerationSpeed = 100;
    // Length of the ray that finds enemies and power-ups ahead.
    float defaultRayDistance = 1.5f;
    // Length of the ray that finds other armies ahead.
    float playersRayDistance = 1;
    // An army this close to its target has arrived.
    float minToTileDistance = 0.1f;
    // Layers the object ray hits: the enemy and power-up colliders.
    engine::LayerMask objectRayMask = 0;
    // Layers the army ray hits: the colliders on the armies' centre objects.
    engine::LayerMask playerRayMask = 0;
};

// Reads the settings asset; the masks are lists of layer names known to `layers`. Fields left
// out keep their defaults; an unknown field, layer or a value of the wrong kind is refused with
// a message naming the file and the field.
std::optional<MovementSettings> LoadMovementSettings(const std::filesystem::path& file, const engine::Layers& layers,
                                                     std::string& problem);

}  // namespace Quillmarch
