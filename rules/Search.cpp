/*
 * Searches the positions that swipes can reach, either for the shortest win or to list them.
 * Explore appends each new position to one vector that is both the queue and the tree of parents,
 * so a node's index must stay fixed once its children refer to it. PathTo reads the swipes back
 * from that tree. Moves are played by the caller's resolver if there is one, otherwise by
 * ApplyMove.
 */
#include "rules/Search.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace Quillmarch::rules {

namespace {

// The start is node 0 and its own parent, so its move means nothing. The exact flag covers the
// whole path from the start, not just the last swipe.
struct Node {
    Board board;
    std::uint32_t parent = 0;
    Move move = Move::Up;
    Outcome outcome = Outcome::Going;
    bool exact = true;
};

std::string PathTo(const std::vector<Node>& nodes, std::uint32_t at) {
    std::string path;
    while (at != 0) {
        path.push_back(Letter(nodes[at].move));
        at = nodes[at].parent;
    }
    // The walk runs from the end to the start: a swipe R followed by U is collected as "UR" and
    // turned into "RU".
    std::reverse(path.begin(), path.end());
    return path;
}

// Breadth first over the positions from `start`; `found(node)` ends the search when it answers
// true. Answers whether every position was seen within the budget.
template <class Found>
bool Explore(const Board& start, const SearchLimits& limits, const MoveResolver& resolve, std::vector<Node>& nodes,
             Found&& found) {
    // The set holds indices and looks the boards up through the vector, which avoids a second copy
    // of each board. It points at the vector itself, not its elements, so it survives
    // reallocation.
    struct ByBoard {
        const std::vector<Node>* nodes;
        std::size_t operator()(std::uint32_t i) const { return (*nodes)[i].board.Hash(); }
        bool operator()(std::uint32_t a, std::uint32_t b) const { return (*nodes)[a].board == (*nodes)[b].board; }
    };
    const ByBoard by{&nodes};
    std::unordered_set<std::uint32_t, ByBoard, ByBoard> seen(1024, by, by);
    nodes.push_back({start, 0, Move::Up, OutcomeOf(start), true});
    seen.insert(0);
    if (found(nodes[0])) return true;
    for (std::uint32_t at = 0; at < nodes.size(); ++at) {
        if (nodes[at].outcome != Outcome::Going) continue;
        for (const Move move : kMoves) {
            const std::string path = resolve ? PathTo(nodes, at) : std::string();
            MoveResult result = resolve ? resolve(nodes[at].board, move, path) : ApplyMove(nodes[at].board, move);
            if (!result.settles && result.outcome == Outcome::Going) continue;
            // Tested before the duplicate check, so with the budget full even a swipe back to a
            // known position ends the search as incomplete.
            if (nodes.size() >= limits.maxStates) return false;
            // The board has to be in the vector before the set can hash its index; a duplicate is
            // then taken off again, leaving the earlier node and its path.
            nodes.push_back({std::move(result.board), at, move, result.outcome, nodes[at].exact && result.exact});
            const auto index = static_cast<std::uint32_t>(nodes.size() - 1);
            if (!seen.insert(index).second) {
                nodes.pop_back();
                continue;
            }
            if (found(nodes[index])) return true;
        }
    }
    return true;
}

}  // namespace

WinSearch ShortestWin(const Board& start, const SearchLimits& limits, const MoveResolver& resolve) {
    std::vector<Node> nodes;
    std::int64_t win = -1;
    // Nodes are created in order of path length, so the first won one has the fewest swipes.
    const bool complete = Explore(start, limits, resolve, nodes, [&](const Node& node) {
        if (node.outcome != Outcome::Won) return false;
        win = static_cast<std::int64_t>(&node - nodes.data());
        return true;
    });
    WinSearch out;
    out.states = nodes.size();
    if (win >= 0) {
        out.found = true;
        out.moves = PathTo(nodes, static_cast<std::uint32_t>(win));
        out.exact = nodes[static_cast<std::size_t>(win)].exact;
    } else {
        // Without a win, false here means that the search ran out of positions, not of budget.
        out.gaveUp = !complete;
    }
    return out;
}

Reachable ReachablePositions(const Board& start, const SearchLimits& limits, const MoveResolver& resolve) {
    std::vector<Node> nodes;
    Reachable out;
    out.complete = Explore(start, limits, resolve, nodes, [](const Node&) { return false; });
    out.positions.reserve(nodes.size());
    for (std::uint32_t i = 0; i < nodes.size(); ++i) {
        out.positions.push_back({nodes[i].board, PathTo(nodes, i), nodes[i].outcome, nodes[i].exact});
    }
    return out;
}

}  // namespace Quillmarch::rules
