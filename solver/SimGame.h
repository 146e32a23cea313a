#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/HeadlessGame.h"

namespace Quillmarch::solver {

// Which level a game plays: a catalogue level by id, or a level record file.
struct LevelRef {
    std::optional<std::filesystem::path> levelsDir;
    std::optional<std::filesystem::path> levelFile;
    std::optional<int> level;
    // The catalogue loaded once for all games of this level (LoadLevel); none: each game loads it.
    std::shared_ptr<const content::GameAssets> assets;
};

// The level with its catalogue loaded. False with the reason.
bool LoadLevel(LevelRef& level, std::string& problem);

// Where a game stopped after its moves.
enum class Stop {
    Ready,  // it takes another move now
    Won,
    Lost,
    Stuck,  // neither within the time given (an army relaunched for ever, say)
};

// One game of a level from its start with a seed and a move sequence, played headless exactly
// as `run --headless --swipes` plays it. A position is rebuilt by replaying its seed and moves.
class SimGame {
public:
    // The game keeps its save in memory, so that every game starts as on a fresh device.
    SimGame(const LevelRef& level, std::uint64_t seed, std::string moves);

    // Builds the game and starts the level. False with the reason.
    bool Start(std::string& problem);
    // Game time the game may take to call a level with no enemy or no army left won or lost.
    static constexpr float DECISION_SECONDS = 5.0f;

    // Makes the moves; stops once the game would take another, or the level is decided, or
    // `maxSeconds` of game time have passed.
    Stop Play(float maxSeconds);
    // As Play, `seconds` of game time at most at a time: none while the game is still on its way.
    std::optional<Stop> Advance(float seconds);
    // What the outcome depends on at this point, as bytes equal for equal positions; for a game
    // started part way through its level, with the mines spent before its start.
    std::string Key(const std::vector<std::pair<int, int>>& spentBefore = {});

    sim::HeadlessGame& Game() { return _game; }

private:
    sim::HeadlessGame _game;
};

}  // namespace Quillmarch::solver
