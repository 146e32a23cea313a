#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
class TextLabel3D;
}  // namespace engine

namespace Quillmarch::content {

// The little soldiers. Besides their colours the sides differ in shape, so that they are told
// apart without colour: the player's soldiers are round with a dome helmet and stand on a ring,
// the enemy's are square-shouldered with a spiked helmet and stand on a diamond.
void AddPlayerSoldierLook(engine::Scene& scene, engine::GameObject& blueModel, engine::GameObject& greyModel);
void AddEnemySoldierLook(engine::Scene& scene, engine::GameObject& redModel);

// How a soldier's muzzle flash, tracer and death burst are drawn.
void StyleSoldierEffects(engine::ParticleSystem& muzzle, engine::ParticleSystem& tracer, engine::ParticleSystem& death);
// Fireworks drawn as golden sparks, with confetti of the game's colours going off with them.
void StyleFireworks(engine::Scene& scene, engine::GameObject& fireworks);

// The floating counters over armies and power-ups.
void StyleCounter(engine::TextLabel3D& label);

}  // namespace Quillmarch::content
