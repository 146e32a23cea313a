#pragma once

namespace Quillmarch::rules {

// The numbers of the game's movement, battles and templates that decide what a swipe does, as
// the game ships them (content/settings/MovementSettings.json, the army and hazard templates,
// the battle manager's delays). The test that plays the model against the game holds them equal.
struct MoveTuning {
    float frameSeconds = 1.0f / 60.0f;
    float speed = 10.0f;
    float acceleration = 100.0f;
    float objectRayDistance = 1.5f;
    float armyRayDistance = 1.0f;
    float minToTileDistance = 0.1f;
    // The trigger the rays find on an army, an enemy army and a power-up.
    float colliderRadius = 0.35f;
    float mineRadius = 0.3f;
    float battleDelay = 0.15f;
    float shootingDelay = 0.07f;
    // An army's death clip: how long its collider stays after its last soldier fell.
    int deathFrames = 30;
    // How near a blade's or an obstacle's track an army's centre may come before the soldiers
    // around it might be touched: the soldiers' reach from their centre and the blade's own.
    float hazardReach = 2.0f;
    // Frames a slide across the whole field takes at most, from rest.
    int longestSlideFrames = 90;
    // A swipe whose armies are still on their way after this long never ends.
    int mostFrames = 60 * 60;
};

}  // namespace Quillmarch::rules
