#pragma once

#include "rules/Board.h"
#include "rules/Move.h"

namespace Quillmarch::rules {

enum class Outcome : std::uint8_t { Going, Won, Lost };

// A board after one swipe.
struct MoveResult {
    // Where everything came to rest; once the level is decided, where it stood then.
    Board board;
    Outcome outcome = Outcome::Going;
    // False where the outcome hangs on timing that the rules leave to the game's physics and
    // clock: a blade's or an obstacle's phase as an army passes, armies arriving at a battle that
    // ends in an exchange of last soldiers, armies or enemies without soldiers. The game itself
    // must then play the move.
    bool exact = true;
    // What first made it inexact, for a log or a test; empty while exact.
    const char* inexactBecause = "";
    // False when the armies never come to rest (boosters relaunching an army for ever): the game
    // takes no further swipe.
    bool settles = true;
    // Frames of 1/60 s from the swipe until everything rested or the level was decided.
    int frames = 0;
};

// Plays one swipe on `board` as the game plays it: every army slides as far as its tiles let it
// (the slide rule), in list order, all at once; an army merges into another army it reaches,
// collects the power-ups it reaches, sets off the mines it crosses, stops before an enemy army
// and fights it, and goes on once it won; a booster sends an army on. A board that is already
// decided is answered as it is.
MoveResult ApplyMove(const Board& board, Move move);

// Whether the board is decided as it stands: lost without armies, won with armies and no enemy.
Outcome OutcomeOf(const Board& board);

}  // namespace Quillmarch::rules
