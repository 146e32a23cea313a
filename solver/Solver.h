#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "solver/SimGame.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

struct SolveOptions {
    // Longest sequence tried, waits included.
    int maxMoves = 12;
    // A sequence counts as a win only if it wins with every seed 1..seeds.
    int seeds = 32;
    // Seed of the games the search plays.
    std::uint64_t searchSeed = 1;
    // Game time a move may take before the game counts as stuck.
    float moveSeconds = 30.0f;
    // Games played side by side.
    std::size_t jobs = 1;
    // Plays the moves after a settled position from that position laid out as a level, instead of
    // replaying the level from its start; every win found is still replayed whole.
    bool restage = true;
    // Plays the moves on the rules' boards where the rules answer them exactly, and only the
    // others in the full game; on levels where something moves by itself, every move is played in
    // the full game. A win found either way is replayed whole in the full game before it counts.
    bool useRules = true;
    // Moves made before the search: it looks for the shortest win from where they lead.
    std::string after;
    // A win counts when it wins with `searchSeed` alone: the hint answers for one player's game.
    bool searchSeedOnly = false;
    // The search gives up after this many positions, or this many seconds of the machine's time.
    long maxStates = DEFAULT_MAX_STATES;
    double maxSeconds = DEFAULT_MAX_SECONDS;
    static constexpr long DEFAULT_MAX_STATES = 1000000;
    static constexpr double DEFAULT_MAX_SECONDS = 120.0;
    // A win shorter than this ends the search at once, without the seed check, as `tooShort`:
    // for a caller that wants no such level (the generator), whatever the seeds would say. Such a
    // caller gets no fragile win either for a level without a robust one.
    int minMoves = 0;
    // Told how far the search is, from the thread that runs it, after each batch of positions.
    std::function<void(long states, int depth, double seconds)> progress;
};

struct SolveResult {
    // The level cannot be set up: the reason, and nothing else is set.
    std::string problem;
    bool solvable = false;
    // The shortest sequence that wins with every seed, when solvable.
    std::string moves;
    // A shorter (or, without a robust win, the shortest) sequence that wins with some seeds only.
    bool fragile = false;
    std::string fragileMoves;
    std::vector<std::uint64_t> losingSeeds;
    // Positions reached by the search.
    long states = 0;
    // The budget ran out before the search could tell: "states" or "time"; empty otherwise.
    std::string gaveUp;
    // A win shorter than `minMoves` was found: solvable is false, and nothing was checked.
    bool tooShort = false;
    // Where `after` left the game: Ready, or Won or Lost already (nothing searched), or Stuck.
    Stop start = Stop::Ready;
};

// The moves worth trying: the four swipes, and a wait where the level has hazards in motion.
std::string MoveAlphabet(const TilemapData& level);

// The seeds among 1..seeds (or the search seed alone) with which `moves` does not win.
std::vector<std::uint64_t> LosingSeeds(const LevelRef& level, const std::string& moves, const SolveOptions& options);

// Breadth-first search for the shortest winning sequence of moves from `alphabet` (after
// `options.after`, which `moves` leaves out), playing every sequence in the full game and pruning
// positions reached before.
SolveResult Solve(const LevelRef& level, const std::string& alphabet, const SolveOptions& options);

}  // namespace Quillmarch::solver
