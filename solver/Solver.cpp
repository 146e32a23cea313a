#include "solver/Solver.h"

#include <algorithm>
#include <unordered_set>

#include "solver/ParallelMap.h"

namespace Quillmarch::solver {

namespace {

struct Played {
    Stop stop = Stop::Stuck;
    std::string key;
    std::string problem;
};

// Plays `moves` from the level's start; the key only for a game that takes more moves.
Played PlayMoves(const LevelRef& level, std::uint64_t seed, const std::string& moves, const SolveOptions& options) {
    Played out;
    SimGame game(level, seed, moves);
    if (!game.Start(out.problem)) return out;
    out.stop = game.Play(options.moveSeconds * static_cast<float>(moves.size() + 1));
    if (out.stop == Stop::Ready) out.key = game.Key();
    return out;
}

}  // namespace

std::string MoveAlphabet(const TilemapData& level) {
    bool inMotion = !level.obstacles.empty();
    for (const TileData& cell : level.tiles) inMotion = inMotion || cell.tileTypeData.tileType == TileType::Sawblade;
    return inMotion ? "UDLR." : "UDLR";
}

std::vector<std::uint64_t> LosingSeeds(const LevelRef& level, const std::string& moves, const SolveOptions& options) {
    const auto seeds = static_cast<std::size_t>(std::max(options.seeds, 0));
    const auto won = ParallelMap<char>(seeds, options.jobs, [&](std::size_t i) {
        return PlayMoves(level, i + 1, moves, options).stop == Stop::Won ? 1 : 0;
    });
    std::vector<std::uint64_t> losing;
    for (std::size_t i = 0; i < seeds; ++i) {
        if (!won[i]) losing.push_back(i + 1);
    }
    return losing;
}

namespace {

// A sequence that lost in the search may still win with other seeds: then the level's shortest
// win depends on the seed. Looks at the ones shorter than the win found (all without one).
void FindFragileWin(const LevelRef& level, const std::vector<std::string>& lost, const SolveOptions& options,
                    SolveResult& result) {
    for (const std::string& moves : lost) {
        if (result.fragile || (result.solvable && moves.size() >= result.moves.size())) return;
        std::vector<std::uint64_t> losing = LosingSeeds(level, moves, options);
        if (losing.size() < static_cast<std::size_t>(options.seeds)) {
            result.fragile = true;
            result.fragileMoves = moves;
            result.losingSeeds = std::move(losing);
        }
    }
}

}  // namespace

SolveResult Solve(const LevelRef& ref, const std::string& alphabet, const SolveOptions& options) {
    SolveResult result;
    LevelRef level = ref;
    if (!level.assets && !LoadLevel(level, result.problem)) return result;
    const Played start = PlayMoves(level, options.searchSeed, "", options);
    if (!start.problem.empty()) {
        result.problem = start.problem;
        return result;
    }
    std::unordered_set<std::string> seen{start.key};
    std::vector<std::string> layer{""};
    std::vector<std::string> lost;
    for (int depth = 1; depth <= options.maxMoves && !layer.empty() && !result.solvable; ++depth) {
        std::vector<std::string> children;
        for (const std::string& prefix : layer) {
            for (const char move : alphabet) children.push_back(prefix + move);
        }
        std::vector<std::string> next;
        // Games are played side by side a batch at a time, then looked at in order, as one by one;
        // the batch that holds the win is the last.
        const std::size_t batch = std::max<std::size_t>(16, options.jobs * 8);
        for (std::size_t from = 0; from < children.size() && !result.solvable; from += batch) {
            const std::size_t count = std::min(batch, children.size() - from);
            const auto outcomes = ParallelMap<Played>(count, options.jobs, [&](std::size_t i) {
                return PlayMoves(level, options.searchSeed, children[from + i], options);
            });
            for (std::size_t i = 0; i < count && !result.solvable; ++i) {
                const std::string& moves = children[from + i];
                const Played& played = outcomes[i];
                ++result.states;
                if (played.stop == Stop::Won) {
                    std::vector<std::uint64_t> losing = LosingSeeds(level, moves, options);
                    if (losing.empty()) {
                        result.solvable = true;
                        result.moves = moves;
                    } else if (!result.fragile) {
                        result.fragile = true;
                        result.fragileMoves = moves;
                        result.losingSeeds = std::move(losing);
                    }
                } else if (played.stop == Stop::Lost) {
                    lost.push_back(moves);
                } else if (played.stop == Stop::Ready && seen.insert(played.key).second) {
                    next.push_back(moves);
                }
            }
        }
        layer = std::move(next);
    }
    // A fragile win as long as the safe one does not make the shortest win depend on the seed.
    if (result.fragile && result.solvable && result.fragileMoves.size() >= result.moves.size()) {
        result.fragile = false;
        result.fragileMoves.clear();
        result.losingSeeds.clear();
    }
    FindFragileWin(level, lost, options, result);
    return result;
}

}  // namespace Quillmarch::solver
