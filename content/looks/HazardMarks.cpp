/*
 * Adds the visible signs of two hazards, reading their state without changing it. MineMarks writes
 * the mine's damage on its label once, then watches each frame for the explosion and answers it
 * with sound, scorch and a fading light. BladeTrack works only at its start, laying one flat strip
 * between the blade's two waypoints.
 */
#include "content/looks/HazardMarks.h"

#include <algorithm>
#include <string>

#include "content/looks/GameSounds.h"
#include "content/looks/Palette.h"
#include "engine/Context.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "hazards/MinefieldScript.h"
#include "hazards/SawbladeScript.h"

namespace Quillmarch::content {

void MineMarks::Start() {
    const MinefieldScript* m = mine.Get();
    const MinefieldTile* tile = m ? m->Tile() : nullptr;
    if (engine::TextLabel3D* label = countLabel.Get(); label && tile) {
        label->text = "-" + std::to_string(tile->Damage());
    }
}

void MineMarks::Update() {
    const MinefieldScript* m = mine.Get();
    // HasExploded is polled, so `_exploded` keeps the blast from being played again on later
    // frames.
    if (m && m->HasExploded() && !_exploded) {
        _exploded = true;
        // Less motion drops only the light; the scorch and the sound still come.
        _flashLeft = context().comfort.reduceMotion ? 0 : flashSeconds;
        if (engine::SpriteRenderer* s = scorch.Get()) s->gameObject().SetActive(true);
        PlaySound(context(), GameSound::MineBlast);
    }
    engine::Light* light = flash.Get();
    if (!light) return;
    if (_flashLeft > 0) _flashLeft = std::max(0.0f, _flashLeft - context().clock.deltaTime());
    light->setEnabled(_flashLeft > 0);
    // Fades in a straight line: with 0.125 of 0.25 seconds left, intensity 9 gives 4.5. The lower
    // bound avoids dividing by zero when flashSeconds is 0.
    light->intensity = flashIntensity * _flashLeft / std::max(flashSeconds, 1e-3f);
}

void BladeTrack::Start() {
    const SawbladeScript* b = blade.Get();
    if (!b) return;
    const engine::Vec3 a = b->Waypoint1();
    const engine::Vec3 z = b->Waypoint2();
    const engine::Vec3 middle = (a + z) * 0.5f;
    const float length = engine::Vec3::Distance(a, z);
    const float yaw = SawbladeScript::TrackYaw(a, z);
    engine::GameObject& groove = scene().CreateObject("Track", &gameObject());
    groove.transform().setPosition({middle.x, 0.003f, middle.z});
    groove.transform().setEulerAngles({0, yaw, 0});
    auto& strip = groove.AddComponent<engine::SpriteRenderer>();
    strip.sprite = engine::SpriteShape::RoundedSquare;
    strip.cornerRadius = 0.5f;
    // Along the track's local X (a yaw of 90 turns it down a column).
    strip.size = {length + 0.5f, 0.22f};
    strip.material.color = palette::kTrack;
    strip.material.blend = engine::BlendMode::Transparent;
}

}  // namespace Quillmarch::content
