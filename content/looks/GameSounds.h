#pragma once

namespace engine {
class Context;
class Mixer;
}  // namespace engine

namespace Quillmarch::content {

enum class GameSound {
    Swipe,
    Slide,
    Arrival,
    Merge,
    PowerUp,
    Shot,
    Fall,
    MineBlast,
    Blade,
    Win,
    Loss,
    Tap,
};

// Synthesises every sound of the game into the mixer, each with its gain and voice limit: short,
// soft-edged and low in the harsh frequencies, so that an hour of play does not tire.
void DefineGameSounds(engine::Mixer& mixer);
void PlaySound(engine::Context& context, GameSound sound);

}  // namespace Quillmarch::content
