#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "rules/ApplyMove.h"

namespace Quillmarch::rules {

// How much a search may take on.
struct SearchLimits {
    // Distinct positions it may hold; past them it gives up.
    std::size_t maxStates = 2'000'000;
};

// Plays one move for a search: `path` is the letters of the moves from the search's start to
// `from`. The default plays the model; a search that trusts only exact answers passes one that
// plays the game wherever the model's answer is not exact.
using MoveResolver = std::function<MoveResult(const Board& from, Move move, const std::string& path)>;

struct WinSearch {
    bool found = false;
    // A shortest winning sequence, as letters U, R, D, L; empty when none was found.
    std::string moves;
    // Distinct positions seen.
    std::size_t states = 0;
    // The budget ran out before the search could say.
    bool gaveUp = false;
    // Every move of `moves` was exact (or resolved by the resolver).
    bool exact = true;
};

// A shortest sequence of swipes that wins from `start`, breadth first, each position once.
WinSearch ShortestWin(const Board& start, const SearchLimits& limits = {}, const MoveResolver& resolve = {});

// A position the search reached, and the first way it found there.
struct Reached {
    Board board;
    std::string path;
    Outcome outcome = Outcome::Going;
    // Every move on the way was exact.
    bool exact = true;
};

struct Reachable {
    // In breadth-first order, the start first; decided positions are listed and not gone on from.
    std::vector<Reached> positions;
    // False when the budget ran out before every position was seen.
    bool complete = true;
};

// Every position reachable from `start` within the limits.
Reachable ReachablePositions(const Board& start, const SearchLimits& limits = {}, const MoveResolver& resolve = {});

}  // namespace Quillmarch::rules
