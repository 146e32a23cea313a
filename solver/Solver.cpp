#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>

#include "sim/BoardPosition.h"
#include "solver/ModelSearch.h"
#include "solver/ParallelMap.h"
#include "solver/PositionGraph.h"
#include "solver/Restage.h"

namespace Quillmarch::solver {

namespace {

// A position of the search: its moves from the level's start, and the last settled position on
// the way, from which its game starts instead of replaying every move (none: the level's start).
struct Node {
    std::string moves;
    std::shared_ptr<const Restaged> from;
    // Moves made before `from`.
    std::size_t since = 0;
};

struct Played {
    Stop stop = Stop::Stuck;
    std::string key;
    std::string problem;
    // The position the game came to, restaged when it is settled and restaging is asked for.
    std::shared_ptr<const Restaged> settled;
};

Played PlayNode(const LevelRef& level, std::uint64_t seed, const Node& node, bool restage,
                const SolveOptions& options) {
    Played out;
    std::string moves = node.moves.substr(node.since);
    const float seconds = options.moveSeconds * static_cast<float>(moves.size() + 1);
    SimGame game(node.from ? node.from->level : level, seed, std::move(moves));
    if (!game.Start(out.problem)) return out;
    out.stop = game.Play(seconds);
    if (out.stop != Stop::Ready) return out;
    out.key = game.Key(node.from ? node.from->spentMines : CellList{});
    if (restage) out.settled = Restage(game.Game(), level, node.from.get());
    return out;
}

// Plays `moves` from the level's start; the key only for a game that takes more moves.
Played PlayMoves(const LevelRef& level, std::uint64_t seed, const std::string& moves, const SolveOptions& options) {
    return PlayNode(level, seed, Node{moves, nullptr, 0}, false, options);
}

}  // namespace

std::string MoveAlphabet(const TilemapData& level) { return CanRestage(level) ? "UDLR" : "UDLR."; }

std::vector<std::uint64_t> LosingSeeds(const LevelRef& level, const std::string& moves, const SolveOptions& options) {
    std::vector<std::uint64_t> seeds;
    if (options.searchSeedOnly) {
        seeds.push_back(options.searchSeed);
    } else {
        for (int seed = 1; seed <= options.seeds; ++seed) seeds.push_back(static_cast<std::uint64_t>(seed));
    }
    const auto won = ParallelMap<char>(seeds.size(), options.jobs, [&](std::size_t i) {
        return PlayMoves(level, seeds[i], moves, options).stop == Stop::Won ? 1 : 0;
    });
    std::vector<std::uint64_t> losing;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        if (!won[i]) losing.push_back(seeds[i]);
    }
    return losing;
}

namespace {

// A sequence that lost in the search may still win with other seeds: then the level's shortest
// win depends on the seed. Looks at the ones shorter than the win found (all without one). Each
// is played with the other seeds from where the search played it; one that wins with some seed
// there is replayed whole with every seed before it is reported.
void FindFragileWin(const LevelRef& level, const std::vector<Node>& lost, const SolveOptions& options,
                    SolveResult& result) {
    if (options.searchSeedOnly) return;
    const auto seeds = static_cast<std::size_t>(std::max(options.seeds, 0));
    for (const Node& node : lost) {
        if (result.fragile || (result.solvable && node.moves.size() >= result.moves.size())) return;
        const auto won = ParallelMap<char>(seeds, options.jobs, [&](std::size_t i) {
            const std::uint64_t seed = i + 1;
            if (seed == options.searchSeed) return char{0};
            return PlayNode(level, seed, node, false, options).stop == Stop::Won ? char{1} : char{0};
        });
        if (std::none_of(won.begin(), won.end(), [](char w) { return w != 0; })) continue;
        std::vector<std::uint64_t> losing = LosingSeeds(level, node.moves, options);
        if (losing.size() < seeds) {
            result.fragile = true;
            result.fragileMoves = node.moves.substr(options.after.size());
            result.losingSeeds = std::move(losing);
        }
    }
}

}  // namespace

namespace {

// The search itself; with `restage`, positions after a settled one are played from it.
SolveResult Search(const LevelRef& level, const std::string& alphabet, const SolveOptions& options, bool restage,
                   bool& modelFailed) {
    SolveResult result;
    const auto began = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    // The level's own start needs no restaging: its games start there anyway.
    const Played start = PlayNode(level, options.searchSeed, Node{options.after, nullptr, 0},
                                  restage && !options.after.empty(), options);
    if (!start.problem.empty()) {
        result.problem = start.problem;
        return result;
    }
    result.start = start.stop;
    if (start.stop == Stop::Won) result.solvable = true;
    if (start.stop != Stop::Ready) return result;
    std::unordered_set<std::string> seen{start.key};
    std::vector<Node> layer{start.settled ? Node{options.after, start.settled, options.after.size()}
                                          : Node{options.after, nullptr, 0}};
    std::vector<Node> lost;
    const auto overBudget = [&] {
        if (result.states >= options.maxStates)
            result.gaveUp = "states";
        else if (seconds() >= options.maxSeconds)
            result.gaveUp = "time";
        return !result.gaveUp.empty();
    };
    for (int depth = 1; depth <= options.maxMoves && !layer.empty() && !result.solvable && result.gaveUp.empty();
         ++depth) {
        std::vector<Node> children;
        for (const Node& parent : layer) {
            for (const char move : alphabet) children.push_back(Node{parent.moves + move, parent.from, parent.since});
        }
        std::vector<Node> next;
        // Games are played side by side a batch at a time, then looked at in order, as one by one;
        // the batch that holds the win is the last.
        const std::size_t batch = std::max<std::size_t>(16, options.jobs * 8);
        for (std::size_t from = 0, count = 0; from < children.size() && !result.solvable; from += count) {
            if (overBudget()) break;
            count =
                std::min({batch, children.size() - from, static_cast<std::size_t>(options.maxStates - result.states)});
            const auto outcomes = ParallelMap<Played>(count, options.jobs, [&](std::size_t i) {
                return PlayNode(level, options.searchSeed, children[from + i], restage, options);
            });
            for (std::size_t i = 0; i < count && !result.solvable; ++i) {
                Node& child = children[from + i];
                const Played& played = outcomes[i];
                ++result.states;
                if (played.stop == Stop::Won) {
                    std::vector<std::uint64_t> losing = LosingSeeds(level, child.moves, options);
                    if (losing.empty()) {
                        result.solvable = true;
                        result.moves = child.moves.substr(options.after.size());
                    } else if (child.from &&
                               losing.size() ==
                                   (options.searchSeedOnly ? 1u : static_cast<std::size_t>(options.seeds))) {
                        // A win from a restaged position that the whole game never makes.
                        modelFailed = true;
                        return result;
                    } else if (!result.fragile && !options.searchSeedOnly) {
                        result.fragile = true;
                        result.fragileMoves = child.moves.substr(options.after.size());
                        result.losingSeeds = std::move(losing);
                    }
                } else if (played.stop == Stop::Lost) {
                    lost.push_back(child);
                } else if (played.stop == Stop::Ready && seen.insert(played.key).second) {
                    if (played.settled) {
                        child.from = played.settled;
                        child.since = child.moves.size();
                    }
                    next.push_back(std::move(child));
                }
            }
            if (options.progress) options.progress(result.states, depth, seconds());
        }
        layer = std::move(next);
    }
    // Gave up: what was found so far says nothing.
    if (!result.gaveUp.empty() && !result.solvable) return result;
    result.gaveUp.clear();
    // A fragile win as long as the safe one does not make the shortest win depend on the seed.
    if (result.fragile && result.solvable && result.fragileMoves.size() >= result.moves.size()) {
        result.fragile = false;
        result.fragileMoves.clear();
        result.losingSeeds.clear();
    }
    FindFragileWin(level, lost, options, result);
    return result;
}

}  // namespace

namespace {

// The search on the rules' boards; none when the rules cannot hold the level or one of their
// wins is lost by the full game with every seed (the search in the full game then answers).
std::optional<SolveResult> SearchOnRules(const LevelRef& level, const std::string& alphabet,
                                         const SolveOptions& options) {
    SolveResult result;
    const auto began = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    SimGame start(level, options.searchSeed, options.after);
    if (!start.Start(result.problem)) return result;
    result.start = start.Play(options.moveSeconds * static_cast<float>(options.after.size() + 1));
    if (result.start == Stop::Won) result.solvable = true;
    if (result.start != Stop::Ready) return result;
    std::optional<rules::Board> board = SettledBoard(start);
    if (!board || board->layout->HasMovingHazards()) return std::nullopt;

    ModelSearch::Settings settings;
    settings.level = level;
    if (const engine::Scene* scene = start.Game().Engine().scenes().current()) {
        if (const TilemapData* record = sim::BoardLevel(*scene))
            settings.record = std::make_shared<TilemapData>(*record);
    }
    settings.seed = options.searchSeed;
    settings.played = options.after;
    settings.alphabet = alphabet;
    settings.maxMoves = options.maxMoves;
    settings.maxStates = options.maxStates;
    settings.moveSeconds = options.moveSeconds;
    // Nothing waits for the games of this search: each plays on to its end.
    settings.sliceSeconds = options.moveSeconds;
    ModelSearch search(std::move(*board), settings);
    const std::size_t seedCount = options.searchSeedOnly ? 1u : static_cast<std::size_t>(std::max(options.seeds, 0));
    for (;;) {
        const ModelSearch::State state = search.Work(std::chrono::steady_clock::now() + std::chrono::milliseconds(250));
        result.states = search.States();
        if (options.progress) options.progress(result.states, search.Depth(), seconds());
        if (state == ModelSearch::State::Won) {
            if (static_cast<int>(search.WinMoves().size()) < options.minMoves) {
                result.tooShort = true;
                return result;
            }
            std::vector<std::uint64_t> losing = LosingSeeds(level, options.after + search.WinMoves(), options);
            if (losing.empty()) {
                result.solvable = true;
                result.moves = search.WinMoves();
                break;
            }
            if (losing.size() == seedCount) return std::nullopt;
            if (!result.fragile && !options.searchSeedOnly) {
                result.fragile = true;
                result.fragileMoves = search.WinMoves();
                result.losingSeeds = std::move(losing);
            }
            search.Reject();
            continue;
        }
        if (state == ModelSearch::State::GaveUp) {
            result.gaveUp = "states";
            return result;
        }
        // A position the rules could not hold: the full game's search answers instead.
        if (state == ModelSearch::State::Cut && search.Unreadable()) return std::nullopt;
        if (state != ModelSearch::State::Searching) break;
        if (seconds() >= options.maxSeconds) {
            result.gaveUp = "time";
            return result;
        }
    }
    if (result.fragile && result.solvable && result.fragileMoves.size() >= result.moves.size()) {
        result.fragile = false;
        result.fragileMoves.clear();
        result.losingSeeds.clear();
    }
    // Sequences the full game lost with the search's seed may win with another; a caller that
    // wants long wins only keeps no level without a robust one, fragile or not.
    if (options.minMoves > 0 && !result.solvable) return result;
    std::vector<Node> lost;
    for (const std::string& moves : search.LostInGame()) lost.push_back(Node{options.after + moves, nullptr, 0});
    FindFragileWin(level, lost, options, result);
    return result;
}

}  // namespace

SolveResult Solve(const LevelRef& ref, const std::string& alphabet, const SolveOptions& options) {
    LevelRef level = ref;
    if (!level.assets) {
        SolveResult result;
        if (!LoadLevel(level, result.problem)) return result;
    }
    if (options.useRules) {
        if (std::optional<SolveResult> result = SearchOnRules(level, alphabet, options)) return std::move(*result);
    }
    bool modelFailed = false;
    if (options.restage) {
        SolveResult result = Search(level, alphabet, options, true, modelFailed);
        if (!modelFailed) return result;
    }
    return Search(level, alphabet, options, false, modelFailed);
}

PositionGraph ExplorePositions(const LevelRef& ref, const std::string& alphabet, const SolveOptions& options,
                               const ExploreOptions& explore, std::string& problem) {
    PositionGraph graph;
    graph.alphabet = alphabet;
    LevelRef level = ref;
    if (!level.assets && !LoadLevel(level, problem)) return graph;
    const bool restage = options.restage && !alphabet.empty();
    const Played start = PlayMoves(level, options.searchSeed, "", options);
    if (!start.problem.empty()) {
        problem = start.problem;
        return graph;
    }
    std::unordered_map<std::string, int> index{{start.key, 0}};
    std::vector<Node> nodes{Node{}};
    graph.next.emplace_back(alphabet.size(), PositionGraph::UNPLAYED);
    graph.depth.push_back(0);
    std::vector<int> layer{0};
    const std::size_t batch = std::max<std::size_t>(16, options.jobs * 8);
    for (int depth = 1; !layer.empty(); ++depth) {
        if (depth > explore.maxMoves) {
            graph.complete = false;
            break;
        }
        std::vector<int> nextLayer;
        const std::size_t children = layer.size() * alphabet.size();
        for (std::size_t from = 0; from < children; from += batch) {
            if (static_cast<long>(nodes.size()) >= explore.maxPositions) {
                graph.complete = false;
                return graph;
            }
            const std::size_t count = std::min(batch, children - from);
            const auto outcomes = ParallelMap<Played>(count, options.jobs, [&](std::size_t i) {
                const std::size_t c = from + i;
                const Node& parent = nodes[static_cast<std::size_t>(layer[c / alphabet.size()])];
                return PlayNode(level, options.searchSeed,
                                Node{parent.moves + alphabet[c % alphabet.size()], parent.from, parent.since}, restage,
                                options);
            });
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t c = from + i;
                const int parentIndex = layer[c / alphabet.size()];
                const Played& played = outcomes[i];
                int to = PositionGraph::STUCK;
                if (played.stop == Stop::Won) {
                    to = PositionGraph::WON;
                } else if (played.stop == Stop::Lost) {
                    to = PositionGraph::LOST;
                } else if (played.stop == Stop::Ready) {
                    const auto [it, added] = index.try_emplace(played.key, static_cast<int>(nodes.size()));
                    to = it->second;
                    if (added) {
                        const Node& parent = nodes[static_cast<std::size_t>(parentIndex)];
                        Node child{parent.moves + alphabet[c % alphabet.size()], parent.from, parent.since};
                        if (played.settled) {
                            child.from = played.settled;
                            child.since = child.moves.size();
                        }
                        nodes.push_back(std::move(child));
                        graph.next.emplace_back(alphabet.size(), PositionGraph::UNPLAYED);
                        graph.depth.push_back(depth);
                        nextLayer.push_back(to);
                    }
                }
                graph.next[static_cast<std::size_t>(parentIndex)][c % alphabet.size()] = to;
            }
        }
        layer = std::move(nextLayer);
    }
    return graph;
}

}  // namespace Quillmarch::solver
