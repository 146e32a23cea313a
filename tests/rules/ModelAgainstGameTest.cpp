/*
 * Plays the same swipes in the headless game and in the rule model and compares the two after each
 * move the model calls exact. PlayBoth does this for both tests: one feeds it the documented
 * solutions, the other random small levels grown from a seed. It compares the printed positions
 * first, then the whole board as read back from the scene, and goes on from the model's own board.
 * The first difference ends the run and comes back as text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "rules/ApplyMove.h"
#include "sim/BoardPosition.h"
#include "sim/HeadlessGame.h"
#include "sim/ModelBoard.h"
#include "support/ModelPosition.h"
#include "support/ShippedSolutions.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch::rules {
namespace {

using testsupport::GamePosition;
using testsupport::ModelPosition;

struct Compared {
    int moves = 0;
    // Moves that got as far as the comparison, so never more than `moves`. A run cut short by an
    // inexact move still has an empty `failure`.
    int exactMoves = 0;
    std::string failure;
};

// The game's own board, read for the model, holds what the model's does.
bool SameAsGame(sim::HeadlessGame& game, const Board& board) {
    std::optional<Board> read = sim::ModelBoard(*game.Engine().scenes().current(), board.layout);
    // A scene that cannot be read as a board counts as a difference.
    if (!read) return false;
    // Taken over from the model, so the comparison says nothing about this count.
    read->hazardFrames = board.hazardFrames;
    return *read == board;
}

// Plays `moves` in the game and in the model side by side, comparing after every move for as
// long as the model calls its answers exact.
Compared PlayBoth(sim::HeadlessGame::Settings settings, const std::string& moves) {
    Compared out;
    settings.quiet = true;
    std::string problem;
    auto game = sim::HeadlessGame::Start(settings, problem);
    if (!game) {
        out.failure = "the game did not start: " + problem;
        return out;
    }
    const TilemapData* level = sim::BoardLevel(*game->Engine().scenes().current());
    if (!level) {
        out.failure = "the game has no level";
        return out;
    }
    Board board = StartBoard(*level);
    Outcome outcome = OutcomeOf(board);
    // The mines under starting armies go off within the first frames of play, and the armies they
    // kill are gone a moment later, before a player's first swipe.
    game->Wait(1.0f);
    // Mines under the starting armies can decide a level before any swipe. The outcomes are then
    // compared and no move is played.
    if (outcome != Outcome::Going) {
        if (GamePosition(*game).Text(true) != ModelPosition(board, outcome).Text(true)) {
            out.failure = "the start differs: game " + GamePosition(*game).Text(false) + ", model " +
                          ModelPosition(board, outcome).Text(false);
        }
        return out;
    }
    // Blades and obstacles may have cut soldiers down meanwhile: the first move says so.
    if (!board.layout->HasMovingHazards() && !SameAsGame(*game, board)) {
        out.failure =
            "the start differs\n" + GamePosition(*game).Text(false) + "\n" + ModelPosition(board, outcome).Text(false);
        return out;
    }
    std::string played;
    for (const char letter : moves) {
        if (outcome != Outcome::Going) break;
        const std::optional<Move> move = MoveFromLetter(letter);
        // A character that is no move is passed over on both sides and does not count.
        if (!move) continue;
        const MoveResult result = ApplyMove(board, *move);
        // A swipe the game refuses counts as not settled, and no frames are stepped for it.
        const bool settled = game->Move(letter) && game->StepUntilSettled();
        played += letter;
        ++out.moves;
        // Past an inexact answer the two boards may rightly differ, so the run stops without a
        // failure. The move is in `moves` but not in `exactMoves`.
        if (!result.exact) break;
        // A decided level may leave an army running round boosters for ever.
        const bool gameDecided = GamePosition(*game).outcome != "going";
        // Both must agree on whether the board comes to rest, unless both hold the level decided:
        // then an army still circling in the game is no difference.
        if (settled != result.settles && !(gameDecided && result.outcome != Outcome::Going)) {
            out.failure = "after " + played + " the game " + (settled ? "settled" : "never settled") +
                          ", the model says it " + (result.settles ? "does" : "does not");
            return out;
        }
        // Here both sides agree that the board never rests, so there is no final position to
        // compare.
        if (!settled && !gameDecided) break;
        ++out.exactMoves;
        const bool decided = result.outcome != Outcome::Going;
        // The model's verdict picks the form of both texts, so that like is compared with like.
        const std::string want = GamePosition(*game).Text(decided);
        const std::string got = ModelPosition(result.board, result.outcome).Text(decided);
        // Any value switches this on; just the presence of the variable is tested.
        if (std::getenv("QM_MODEL_VERBOSE")) std::cout << played << "  " << got << "\n";
        if (want != got) {
            out.failure = "after " + played + "\n  game:  " + want + "\n  model: " + got;
            return out;
        }
        // Equal texts can still hide a difference in the fuller board, which the next move would
        // build on. A decided level has no next move.
        if (!decided && !SameAsGame(*game, result.board)) {
            out.failure = "after " + played + " the game's board as the model reads it differs";
            return out;
        }
        board = result.board;
        outcome = result.outcome;
    }
    return out;
}

TEST(ModelAgainstGame, EveryShippedSolutionStandsAlikeAfterEachMove) {
    const auto solutions = testsupport::DocumentedSolutions();
    // With an empty list the loop below would pass without having compared anything.
    ASSERT_FALSE(solutions.empty());
    int exact = 0;
    int moves = 0;
    for (const auto& [id, swipes] : solutions) {
        sim::HeadlessGame::Settings settings;
        settings.level = id;
        const Compared c = PlayBoth(settings, swipes);
        EXPECT_EQ(c.failure, "") << "level " << id << " " << swipes;
        exact += c.exactMoves;
        moves += c.moves;
    }
    // A run that stops at an inexact move passes too, so the exact count is what tells how much
    // was really compared.
    std::cout << "shipped solutions: " << solutions.size() << " levels, " << moves << " moves, " << exact << " exact\n";
}

// A small random level with every tile and object kind: walls, stickies, boosters, mines,
// sawblade ends and empty cells, armies, enemies and both power-ups, now and then an obstacle.
TilemapData RandomLevel(std::mt19937& random) {
    // Both ends are included. All draws share one generator, so adding, dropping or reordering a
    // pick changes what a given seed produces from there on. The standard leaves the
    // distribution's algorithm open, so another standard library may also build other levels from
    // the same seed.
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    TilemapData level;
    level.id = 1;
    level.EnsureInitialized();
    const int width = pick(3, 6);
    const int height = pick(3, 6);
    bool player = false;
    bool enemy = false;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // The limits below add up: 12 in 100 are walls, 8 each sticky tiles, boosters and
            // mines, 4 each sawblades and empty cells, and the other 56 plain tiles. A roll of 25
            // fails the tests for 12 and 20 and passes the one for 28: a booster.
            const int roll = pick(0, 99);
            TileTypeData tile{TileType::Tile, 0};
            if (roll < 12) {
                tile = {TileType::Wall, 0};
            } else if (roll < 20) {
                tile = {TileType::Sticky, 0};
            } else if (roll < 28) {
                tile = {TileType::Booster, pick(0, 3)};
            } else if (roll < 36) {
                tile = {TileType::Minefield, 0};
                tile.tileValue = pick(1, 3);
            } else if (roll < 40) {
                tile = {TileType::Sawblade, pick(1, 2)};
            } else if (roll < 44) {
                tile = {TileType::None, 0};
            }
            TileObjectData object;
            const int what = pick(0, 99);
            if (tile.tileType != TileType::Wall) {
                // An army is never drawn onto a wall or a cell without a tile.
                if (what < 12 && tile.tileType != TileType::None) {
                    object = {TileObjectType::Player, pick(1, 6)};
                    player = true;
                } else if (what < 24) {
                    object = {TileObjectType::Enemy, pick(1, 6)};
                    enemy = true;
                } else if (what < 30) {
                    object = {TileObjectType::Add, pick(1, 4)};
                } else if (what < 33) {
                    object = {TileObjectType::Double, 0};
                }
            }
            level.UpdateTile(x, y, tile, object);
        }
    }
    // The first free cell gets a missing army, the last one a missing enemy.
    const auto place = [&](bool first, TileObjectType type) {
        for (int i = 0; i < width * height; ++i) {
            const int at = first ? i : width * height - 1 - i;
            // Cells are numbered column by column, as in the loops above: with a height of 4,
            // number 6 is x = 1, y = 2.
            const TileData cell = level.GetTile(at / height, at % height, false);
            // Free means without an object. The tile is replaced by a plain one, so even a wall
            // can give way; if every cell holds an object, nothing is placed.
            if (cell.tileObjectData.objectType != TileObjectType::None) continue;
            level.UpdateTile(cell.x, cell.y, {TileType::Tile, 0}, {type, pick(1, 6)});
            return;
        }
    };
    if (!player) place(true, TileObjectType::Player);
    // Comes after the army, whose cell is no longer free by then.
    if (!enemy) place(false, TileObjectType::Enemy);
    if (pick(0, 9) == 0) level.obstacles.push_back({0, height - 1, width - 1, height - 1});
    return level;
}

std::string RandomMoves(std::mt19937& random, int count) {
    std::string moves;
    for (int i = 0; i < count; ++i) moves += "URDL"[std::uniform_int_distribution<int>(0, 3)(random)];
    return moves;
}

unsigned EnvNumber(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    // The fallback serves an unset variable alone; text that does not start with a number reads as
    // 0.
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// QM_MODEL_SEED and QM_MODEL_LAYOUTS replay a failure or run a longer sweep.
TEST(ModelAgainstGame, RandomLevelsStandAlikeAfterEveryExactMove) {
    const unsigned seed = EnvNumber("QM_MODEL_SEED", 2027);
    const unsigned layouts = EnvNumber("QM_MODEL_LAYOUTS", 200);
    std::mt19937 random(seed);
    int moves = 0;
    int exact = 0;
    const auto start = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < layouts; ++i) {
        // Level, swipes and game seed are drawn in turn from one generator, so a layout depends on
        // all those before it. Replaying layout 57 takes the same seed and at least 58 layouts.
        const TilemapData level = RandomLevel(random);
        const std::string swipes = RandomMoves(random, 6);
        sim::HeadlessGame::Settings settings;
        settings.game.levelRecord = level;
        settings.seed = random();
        const Compared c = PlayBoth(settings, swipes);
        moves += c.moves;
        exact += c.exactMoves;
        EXPECT_EQ(c.failure, "") << "seed " << seed << ", layout " << i << ", moves " << swipes << "\n"
                                 << DrawLevelGrid(level);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "random levels: seed " << seed << ", " << layouts << " layouts, " << moves << " moves, " << exact
              << " exact, " << seconds << " s\n";
}

}  // namespace
}  // namespace Quillmarch::rules
