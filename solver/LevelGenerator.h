#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/LevelRating.h"
#include "solver/Solver.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// Raised whenever the same seed would draw other layouts, or the same layouts would be judged
// otherwise: the daily level's seed holds it.
inline constexpr int LEVEL_GENERATOR_VERSION = 2;

// What a generated layout holds besides its walls, one army and one enemy.
enum class Mechanic { Merge, PowerUps, Battles, Sticky, Boosters, Mines, Sawblades, Obstacles };

// "merge,sticky,mines" (also "walls", which every layout has); false with the name it does not know.
bool ParseMechanics(std::string_view list, std::vector<Mechanic>& mechanics, std::string& problem);

// The draws of one search; the same seed gives the same layouts on every platform.
class LayoutDraws {
public:
    // Each seed starts at a scrambled point of the one sequence all seeds walk: starting at
    // seed times the step, as before, made seed n + 1 draw what seed n drew one number later, so
    // nearby seeds soon gave the very same layouts.
    explicit LayoutDraws(std::uint64_t seed) : _state(Scramble(seed)) {}
    // A whole number from lo to hi, both included.
    int Between(int lo, int hi);
    bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
    static std::uint64_t Scramble(std::uint64_t z);
    std::uint64_t _state;
};

// A walled room of 7 to 10 cells a side with the mechanics asked for: an active record with id 1,
// no par, and soldier counts from 1 to 9.
TilemapData RandomLayout(const std::vector<Mechanic>& mechanics, LayoutDraws& draws);

// How hard a generated level must play.
enum class Tier { Easy, Medium, Hard, Expert };

// What a level of a tier must measure up to.
struct TierTargets {
    int minPar = 1;
    // None: no upper bound.
    std::optional<int> maxPar;
    // Most sequences of par moves that win; none: any number.
    std::optional<double> maxShortestSolutions;
    double minDeadEndShare = 0;
    // Random sequences of par moves must win less often than this.
    double maxRandomWinShare = 1.0;
    // A player must be able to spoil the level by this move at the latest; none: no need.
    std::optional<int> spoilableBy;
};

// "easy", "medium", "hard" or "expert"; false with the reason otherwise.
bool ParseTier(std::string_view name, Tier& tier, std::string& problem);
TierTargets TargetsOf(Tier tier);
// Why a level of `par` moves rated so falls short of the targets; empty when it meets them.
std::string MissedTarget(const TierTargets& targets, int par, const LevelRating& rating);

struct Generated {
    TilemapData level;
    SolveResult result;
    // With a tier: the measures the level met it with.
    std::optional<LevelRating> rating;
};

struct GenerateOptions {
    std::vector<Mechanic> mechanics;
    int minPar = 4;
    // With a tier, a level must also meet its targets (and minPar is the tier's).
    std::optional<Tier> tier;
    std::uint64_t seed = 1;
    int count = 1;
    // Layouts tried before the search gives up.
    int tries = 300;
    // Told of each level as soon as it is found, so that a stopped search keeps what it found;
    // false stops the search.
    std::function<bool(const Generated&)> found;
    // Told before each layout how many were tried so far and how many kept.
    std::function<void(int tried, int kept)> progress;
};

// The measures of a solved layout; none when it cannot be rated.
using RateLayout = std::function<std::optional<LevelRating>(const TilemapData&, const SolveResult&)>;

// Tries random layouts until `count` of them have a robust shortest win of at least `minPar`
// moves, and answers those, longest first, each with its par set. `solve` answers a layout's
// shortest robust win: the level solver, or a stand-in in tests.
// With a tier, `rate` measures each layout whose par is in the tier's range.
std::vector<Generated> Generate(const GenerateOptions& options,
                                const std::function<SolveResult(const TilemapData&)>& solve,
                                const RateLayout& rate = {});

}  // namespace Quillmarch::solver
