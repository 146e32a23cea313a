/*
 * Measures how hard a level plays from the graph of positions its moves lead through. RateLevel
 * explores that graph, RateGraph reads the measures off it, and ShortestWins spells out winning
 * sequences, which RateLevel replays to drop those that lose with some seed. A backward flood
 * marks the positions that can still win, and a table over the number of moves left counts wins
 * and chances. Position 0 is the start throughout, and a move's target below zero is an outcome,
 * not a position.
 */
#include "solver/LevelRating.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace Quillmarch::solver {

namespace {

using Graph = PositionGraph;

std::size_t At(int position) { return static_cast<std::size_t>(position); }

// Whether a win can still be reached from each position: the positions that lead to a win, then
// those that lead to them, until nothing changes.
std::vector<char> Winnable(const Graph& graph) {
    const std::size_t n = graph.next.size();
    std::vector<std::vector<int>> from(n);
    std::vector<char> winnable(n, 0);
    std::vector<int> todo;
    for (std::size_t p = 0; p < n; ++p) {
        for (const int to : graph.next[p]) {
            if (to >= 0) from[At(to)].push_back(static_cast<int>(p));
            if ((to == Graph::WON || to == Graph::UNPLAYED) && !winnable[p]) {
                winnable[p] = 1;
                todo.push_back(static_cast<int>(p));
            }
        }
    }
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        for (const int q : from[At(p)]) {
            if (!winnable[At(q)]) {
                winnable[At(q)] = 1;
                todo.push_back(q);
            }
        }
    }
    return winnable;
}

// value[k][p] over k moves from p: `won` for a move that wins, `step` folding the moves' values.
template <class Value>
std::vector<std::vector<Value>> OverMoves(const Graph& graph, int moves,
                                          const std::function<Value(const std::vector<Value>&, int)>& fold) {
    const std::size_t n = graph.next.size();
    // Layer 0 stays at zero, as nothing wins with no moves left. Each later layer reads only the
    // one before it, so positions that lead back to themselves need no special care. A negative
    // `moves` counts as 0.
    std::vector<std::vector<Value>> value(static_cast<std::size_t>(std::max(moves, 0)) + 1,
                                          std::vector<Value>(n, Value{}));
    for (std::size_t k = 1; k < value.size(); ++k) {
        for (std::size_t p = 0; p < n; ++p) {
            Value sum{};
            for (const int to : graph.next[p]) sum += fold(value[k - 1], to);
            value[k][p] = sum;
        }
    }
    return value;
}

}  // namespace

LevelRating RateGraph(const Graph& graph, int par) {
    LevelRating rating;
    const std::size_t n = graph.next.size();
    rating.complete = graph.complete;
    rating.positions = static_cast<long>(n);
    // Without positions or letters the defaults stand; the divisions by both counts below rely on
    // this.
    if (n == 0 || graph.alphabet.empty()) return rating;
    const std::vector<char> winnable = Winnable(graph);
    rating.deadEnds = static_cast<long>(std::count(winnable.begin(), winnable.end(), 0));
    rating.deadEndShare = static_cast<double>(rating.deadEnds) / static_cast<double>(n);

    // A winning move adds 1, a move to another position adds the wins that position has with one
    // move fewer, and other outcomes add nothing.
    const auto ways = OverMoves<double>(graph, par, [](const std::vector<double>& before, int to) {
        return to == Graph::WON ? 1.0 : to >= 0 ? before[At(to)] : 0.0;
    });
    rating.shortestSolutions = par > 0 ? ways[At(par)][0] : 0;
    const double moves = static_cast<double>(graph.alphabet.size());
    // Every letter is equally likely, so each move's value is divided by the alphabet's size: with
    // 5 letters and a single winning sequence of 2 moves, the last move gives 1 / 5 = 0.2 and the
    // first 0.2 / 5 = 0.04.
    const auto chance = OverMoves<double>(graph, par, [moves](const std::vector<double>& before, int to) {
        return (to == Graph::WON ? 1.0 : to >= 0 ? before[At(to)] : 0.0) / moves;
    });
    rating.randomWinShare = par > 0 ? chance[At(par)][0] : 0;

    // Breadth first through the positions a player reaches without going wrong: the first one
    // with a move that loses or leads nowhere gives the move at which the level can be spoilt.
    const auto spoils = [&](int to) {
        return to == Graph::LOST || to == Graph::STUCK || (to >= 0 && !winnable[At(to)]);
    };
    std::vector<int> seen(n, -1);
    std::vector<int> layer;
    // A start that cannot win leaves the layer empty, so no spoiling move is reported for it.
    if (winnable[0]) {
        layer.push_back(0);
        seen[0] = 0;
    }
    for (int move = 1; !layer.empty() && !rating.firstSpoilingMove; ++move) {
        std::vector<int> next;
        for (const int p : layer) {
            for (const int to : graph.next[At(p)]) {
                // The rest of the layer is still walked, but it shares this move number, and the
                // loop ends before the next layer.
                if (spoils(to)) rating.firstSpoilingMove = move;
                if (to >= 0 && winnable[At(to)] && seen[At(to)] < 0) {
                    seen[At(to)] = move;
                    next.push_back(to);
                }
            }
        }
        layer = std::move(next);
    }
    rating.firstMoveFree = std::none_of(graph.next[0].begin(), graph.next[0].end(), spoils);
    return rating;
}

std::vector<std::string> ShortestWins(const Graph& graph, int par, std::size_t limit) {
    std::vector<std::string> out;
    if (graph.next.empty() || par <= 0) return out;
    const auto ways = OverMoves<double>(graph, par, [](const std::vector<double>& before, int to) {
        return to == Graph::WON ? 1.0 : to >= 0 ? before[At(to)] : 0.0;
    });
    std::string moves;
    const std::function<void(int, int)> walk = [&](int p, int left) {
        // Letter i belongs to entry i of a position's moves. The limit is tested before each
        // letter, so a full list ends the walk at every depth.
        for (std::size_t i = 0; i < graph.alphabet.size() && out.size() < limit; ++i) {
            const int to = graph.next[At(p)][i];
            moves.push_back(graph.alphabet[i]);
            if (left == 1 && to == Graph::WON) out.push_back(moves);
            // The table keeps the walk out of positions with no win in the moves left, which
            // spares it trying every sequence of the alphabet.
            if (left > 1 && to >= 0 && ways[At(left - 1)][At(to)] > 0) walk(to, left - 1);
            moves.pop_back();
        }
    };
    walk(0, par);
    return out;
}

std::optional<LevelRating> RateLevel(const LevelRef& ref, const std::string& alphabet, const SolveResult& solved,
                                     const SolveOptions& options, const ExploreOptions& explore) {
    LevelRef level = ref;
    std::string problem;
    if (!level.assets && !LoadLevel(level, problem)) return std::nullopt;
    const PositionGraph graph = ExplorePositions(level, alphabet, options, explore, problem);
    if (!problem.empty()) return std::nullopt;
    const int par = static_cast<int>(solved.moves.size());
    LevelRating rating = RateGraph(graph, par);
    constexpr std::size_t kReplayed = 64;
    // Up to 64 the list holds all the wins counted, so the replayed count can replace the graph's.
    // Above that the graph's count stands without replay. The random win share stays the graph's
    // either way.
    if (rating.shortestSolutions <= static_cast<double>(kReplayed)) {
        const auto wins = ShortestWins(graph, par, kReplayed);
        rating.shortestSolutions = static_cast<double>(std::count_if(
            wins.begin(), wins.end(), [&](const std::string& m) { return LosingSeeds(level, m, options).empty(); }));
    }
    return rating;
}

}  // namespace Quillmarch::solver
