#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "rules/ApplyMove.h"
#include "sim/BoardPosition.h"
#include "sim/HeadlessGame.h"

namespace testsupport {

// A position as text, written the same way for the game and for the rules model, so that two
// can be compared and a difference read: the outcome, the armies in list order, the enemies, the
// power-ups still standing and the spent mines.
struct PositionText {
    std::string outcome;
    std::vector<std::string> armies;
    std::vector<std::string> enemies;
    std::vector<std::pair<int, int>> powerUps;
    std::vector<std::pair<int, int>> spentMines;

    std::string Text(bool decided) const {
        std::string out = outcome;
        // Once decided only the outcome counts: the game lets its armies run on.
        if (decided) return out;
        const auto list = [&out](const char* name, const auto& items) {
            out += std::string(" ") + name + ":";
            for (const auto& item : items) out += " " + item;
        };
        const auto cells = [](std::vector<std::pair<int, int>> in) {
            std::sort(in.begin(), in.end());
            std::vector<std::string> out;
            out.reserve(in.size());
            for (const auto& [x, y] : in) out.push_back(std::to_string(x) + "," + std::to_string(y));
            return out;
        };
        list("armies", armies);
        list("enemies", enemies);
        list("power-ups", cells(powerUps));
        list("spent", cells(spentMines));
        return out;
    }
};

// A quiet game of a level record held in memory, started; null with the reason in `problem`.
inline std::unique_ptr<Quillmarch::sim::HeadlessGame> StartRecord(const Quillmarch::TilemapData& level,
                                                                  std::string& problem) {
    Quillmarch::sim::HeadlessGame::Settings settings;
    settings.game.levelRecord = level;
    settings.quiet = true;
    return Quillmarch::sim::HeadlessGame::Start(settings, problem);
}

inline std::string ArmyText(int x, int y, int soldiers) {
    return std::to_string(x) + "," + std::to_string(y) + "x" + std::to_string(soldiers);
}

inline const char* OutcomeName(Quillmarch::rules::Outcome outcome) {
    using Quillmarch::rules::Outcome;
    return outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "going";
}

inline PositionText GamePosition(Quillmarch::sim::HeadlessGame& game) {
    using namespace Quillmarch;
    PositionText p;
    const sim::GameView view = game.State();
    p.outcome = view.state == GameState::GameEndedVictory ? "won"
                : view.state == GameState::GameEndedLost  ? "lost"
                                                          : "going";
    for (const auto& a : view.armies) p.armies.push_back(ArmyText(a.x, a.y, a.soldiers));
    for (const auto& e : view.enemies) {
        if (e.soldiers > 0) p.enemies.push_back(ArmyText(e.x, e.y, e.soldiers));
    }
    for (const auto& c : view.cells) {
        if (c.occupant == sim::Occupant::PowerUp) p.powerUps.emplace_back(c.x, c.y);
    }
    if (const engine::Scene* scene = game.Engine().scenes().current()) p.spentMines = sim::SpentMines(*scene);
    return p;
}

inline PositionText ModelPosition(const Quillmarch::rules::Board& board, Quillmarch::rules::Outcome outcome) {
    PositionText p;
    p.outcome = OutcomeName(outcome);
    for (const auto& a : board.armies) p.armies.push_back(ArmyText(a.cell.x, a.cell.y, a.soldiers));
    for (const auto& e : board.enemies) p.enemies.push_back(ArmyText(e.cell.x, e.cell.y, e.soldiers));
    for (const auto& u : board.powerUps) p.powerUps.emplace_back(u.cell.x, u.cell.y);
    for (int i = 0; i < Quillmarch::rules::kCells; ++i) {
        if (board.spentMines.test(static_cast<std::size_t>(i))) p.spentMines.emplace_back(i / 10, i % 10);
    }
    return p;
}

}  // namespace testsupport
