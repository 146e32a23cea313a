#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace Quillmarch::rules {

// A swipe, in the order of a booster's directions: 0 up, 1 right, 2 down, 3 left.
enum class Move : std::uint8_t { Up, Right, Down, Left };

inline constexpr std::array<Move, 4> kMoves{Move::Up, Move::Right, Move::Down, Move::Left};

// The letter a move sequence writes for it: U, R, D or L.
inline char Letter(Move move) { return "URDL"[static_cast<std::size_t>(move)]; }

inline std::optional<Move> MoveFromLetter(char letter) {
    switch (letter) {
        case 'U':
            return Move::Up;
        case 'R':
            return Move::Right;
        case 'D':
            return Move::Down;
        case 'L':
            return Move::Left;
        default:
            return std::nullopt;
    }
}

// The move a booster of direction `index` makes; none outside 0..3 (such a booster pushes nowhere).
inline std::optional<Move> BoosterMove(std::int32_t index) {
    if (index < 0 || index > 3) return std::nullopt;
    return static_cast<Move>(index);
}

// One step of the move on the grid: up leads to the row above.
struct GridStep {
    int dx = 0;
    int dy = 0;
};
inline GridStep StepOf(Move move) {
    constexpr std::array<GridStep, 4> kSteps{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    return kSteps[static_cast<std::size_t>(move)];
}

}  // namespace Quillmarch::rules
