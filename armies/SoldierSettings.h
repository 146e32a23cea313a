#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace Quillmarch {

// Tuning shared by every soldier of both sides; one asset, referenced by each soldier.
struct SoldierSettings {
    // Force scale of the pull toward the army's centre.
    float attractionForce = 300;
    // Seconds of every turning tween.
    float rotateToDuration = 1;
    // Beyond this distance a player soldier jumps toward its centre.
    float maxDistanceFromCenter = 1.5f;
    // Material names; no rule reads them, the soldier models carry their own.
    std::string defaultMaterial;
    std::string unassignedMaterial;
    // Sprite colour in an army and while waiting at a power-up.
    engine::Color defaultColor{0, 0, 1, 1};
    engine::Color unassignedColor{0.5f, 0.5f, 0.5f, 1};

    // The soldier's physics body, used by the soldier templates.
    float bodyMass = 1;
    // Slows the body by this fraction of its speed per second; with the pull it sets how fast a
    // group follows its centre.
    float bodyLinearDamping = 15;
    float bodyRadius = 0.09f;
};

// Reads the settings asset. Fields left out keep their defaults; an unknown field or a value of
// the wrong kind is refused with a message naming the file and the field.
std::optional<SoldierSettings> LoadSoldierSettings(const std::filesystem::path& file, std::string& problem);

}  // namespace Quillmarch
