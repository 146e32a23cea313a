#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Quillmarch::content {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kGameplayScene = "Gameplay";

// Registers the game's layers, templates and scenes with the engine. Answers false with the
// reason in `problem` when the authored content cannot be used.
bool SetUpGame(engine::Engine& engine, std::string& problem);

}  // namespace Quillmarch::content
