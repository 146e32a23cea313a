#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Light;
class SpriteRenderer;
class TextLabel3D;
}  // namespace engine

namespace Quillmarch {
class MinefieldScript;
class SawbladeScript;
}  // namespace Quillmarch

namespace Quillmarch::content {

// What a mine shows besides its model: the number of soldiers it kills, floating over it while it
// is armed, and when it goes off a bright flash of light, a thud and a scorch left on the tile.
class MineMarks final : public engine::Component {
public:
    engine::Handle<MinefieldScript> mine;
    // Under the mine model, so it goes with it.
    engine::Handle<engine::TextLabel3D> countLabel;
    engine::Handle<engine::Light> flash;
    engine::Handle<engine::SpriteRenderer> scorch;
    float flashSeconds = 0.25f;
    float flashIntensity = 9.0f;

protected:
    // The tile map has set the mine's tile by now.
    void Start() override;
    void Update() override;

private:
    bool _exploded = false;
    float _flashLeft = 0;
};

// The groove a blade runs along, drawn on the floor between the two ends of its track.
class BladeTrack final : public engine::Component {
public:
    engine::Handle<SawbladeScript> blade;

protected:
    // The blade's track is set by now.
    void Start() override;
};

}  // namespace Quillmarch::content
