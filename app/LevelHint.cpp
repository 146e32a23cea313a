/*
 * Finds the next move of a shortest win for one level, starting from the position after the given
 * swipes. The swipes and the target are checked first, then a single search runs and its result
 * goes out as a text or a JSON line. The exit code is read from that same result, so the line and
 * the code agree.
 */
#include "app/LevelHint.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/HeadlessRunner.h"
#include "app/LevelTargets.h"

namespace Quillmarch::app {

namespace {

// Longer than any win a level can need: the search ends when it has seen every position.
constexpr int kNoDepthLimit = 1000000;

}  // namespace

int HintLevel(const std::filesystem::path& dir, const HintCommand& command, std::ostream& out, std::ostream& err) {
    const std::string tool = "quillmarch levels hint";
    if (const std::string wrong = CheckSwipes(command.swipes); !wrong.empty()) {
        err << tool << ": " << wrong << "\n";
        return 2;
    }
    std::vector<LevelTarget> found;
    if (const int code = FindLevels(dir, command.target, false, tool, found, err)) return code;
    const LevelTarget& target = found.front();

    solver::SolveOptions options;
    options.after = command.swipes;
    options.searchSeed = command.seed;
    options.searchSeedOnly = true;
    // With no practical depth limit, a finished search without a win means that no sequence wins,
    // rather than none up to some length; maxStates and maxSeconds are what can cut it short.
    options.maxMoves = kNoDepthLimit;
    options.maxStates = command.maxStates;
    options.maxSeconds = command.maxSeconds;
    const auto started = std::chrono::steady_clock::now();
    const solver::SolveResult r = solver::Solve(target.ref, solver::MoveAlphabet(*target.level), options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!r.problem.empty()) {
        err << tool << ": " << target.file.string() << ": " << r.problem << "\n";
        return 1;
    }

    const std::string reason = r.start == solver::Stop::Lost ? "lost" : "no win";
    // When the swipes have won already, moves is empty and substr(0, 1) gives an empty string
    // without throwing; for "LUR" it gives "L".
    const std::string next = r.moves.substr(0, 1);
    if (command.json) {
        nlohmann::ordered_json line;
        line["level"] = target.level->id;
        line["after"] = command.swipes;
        // A search that ran out of budget knows neither answer, so win is null here, while false
        // is kept for a finished search.
        if (!r.gaveUp.empty()) {
            line["win"] = nullptr;
            line["gaveUp"] = r.gaveUp;
        } else {
            line["win"] = r.solvable;
            if (r.solvable) {
                line["next"] = next;
                line["moves"] = r.moves;
            } else {
                line["reason"] = reason;
            }
        }
        line["states"] = r.states;
        line["seconds"] = std::round(seconds * 1000.0) / 1000.0;
        out << line.dump() << "\n";
    } else {
        out << "level " << target.level->id << " after \"" << command.swipes << "\": ";
        if (r.gaveUp == "states") {
            out << "gave up after " << command.maxStates << " positions (--max-states)";
        } else if (!r.gaveUp.empty()) {
            out << "gave up after " << command.maxSeconds << " s (--max-seconds)";
        } else if (r.solvable && r.moves.empty()) {
            out << "won already";
        } else if (r.solvable) {
            out << "next " << next << ", a win in " << r.moves.size() << ": " << r.moves;
        } else {
            out << (r.start == solver::Stop::Lost ? "lost already" : "no win from here");
        }
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", seconds);
        out << " (" << r.states << " states, " << time << " s)\n";
    }
    // gaveUp is tested before solvable, as an unfinished search has to answer 3 and not the 1 of a
    // level without a win.
    if (!r.gaveUp.empty()) return 3;
    return r.solvable ? 0 : 1;
}

}  // namespace Quillmarch::app
