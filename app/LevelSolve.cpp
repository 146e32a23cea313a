/*
 * Solves one level or all active ones side by side and reports each as a text or JSON line in
 * catalogue order. Worker threads draw level indexes from a shared counter, search, rate when
 * asked, and put the result in the slot of that index. A flush under one mutex then prints the
 * slots that are ready from the front, stores pars when asked and gathers the verdict that becomes
 * the exit code. Records are written only during that flush, so two writes never overlap.
 */
#include "app/LevelSolve.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <thread>

#include "app/LevelTargets.h"
#include "app/ProgressLine.h"
#include "solver/LevelRating.h"
#include "solver/ParallelMap.h"
#include "solver/Solver.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {

namespace {

namespace fs = std::filesystem;

// What one worker leaves for a level: seconds covers the search and the rating together, and
// rating stays empty unless --rate was given and the level has a win.
struct Solved {
    solver::SolveResult result;
    double seconds = 0;
    std::optional<solver::LevelRating> rating;
};

std::string SeedList(const std::vector<std::uint64_t>& seeds) {
    std::string out;
    for (const auto seed : seeds) out += (out.empty() ? "" : ", ") + std::to_string(seed);
    return out;
}

// A level without a recorded par matches whatever the search found. One with a par needs a win of
// exactly that length, so an unsolvable level with a par never matches.
bool ParMatches(const LevelTarget& job, const solver::SolveResult& r) {
    return !job.level->par || (r.solvable && static_cast<std::size_t>(*job.level->par) == r.moves.size());
}

std::string JsonLine(const LevelTarget& job, const Solved& solved) {
    const solver::SolveResult& r = solved.result;
    nlohmann::ordered_json line;
    line["level"] = job.level->id;
    line["file"] = job.file.string();
    // solvable is null when the budget ran out, which keeps "unknown" apart from a search that
    // finished without a win.
    if (!r.gaveUp.empty()) {
        line["solvable"] = nullptr;
        line["gaveUp"] = r.gaveUp;
    } else {
        line["solvable"] = r.solvable;
    }
    if (r.solvable) {
        line["par"] = r.moves.size();
        line["moves"] = r.moves;
    }
    line["states"] = r.states;
    line["seconds"] = std::round(solved.seconds * 1000.0) / 1000.0;
    line["fragile"] = r.fragile;
    if (r.fragile) {
        line["fragileMoves"] = r.fragileMoves;
        line["losingSeeds"] = r.losingSeeds;
    }
    if (job.level->par) line["recordedPar"] = *job.level->par;
    if (const auto& rating = solved.rating) {
        line["positions"] = rating->positions;
        line["deadEnds"] = rating->deadEnds;
        line["deadEndShare"] = std::round(rating->deadEndShare * 10000.0) / 10000.0;
        line["shortestSolutions"] = rating->shortestSolutions;
        line["randomWinShare"] = rating->randomWinShare;
        line["firstMoveFree"] = rating->firstMoveFree;
        if (rating->firstSpoilingMove) {
            line["firstSpoilingMove"] = *rating->firstSpoilingMove;
        } else {
            line["firstSpoilingMove"] = nullptr;
        }
        line["ratingComplete"] = rating->complete;
    }
    return line.dump();
}

std::string RatingText(const solver::LevelRating& rating) {
    char text[256];
    std::snprintf(text, sizeof text, "%.0f shortest, %ld positions (%.0f%% dead ends%s), random wins %.2g, %s",
                  rating.shortestSolutions, rating.positions, rating.deadEndShare * 100.0,
                  rating.complete ? "" : ", cut short", rating.randomWinShare,
                  rating.firstMoveFree ? "first move free" : "first move can spoil");
    std::string out = text;
    out += rating.firstSpoilingMove ? ", spoilt from move " + std::to_string(*rating.firstSpoilingMove)
                                    : ", cannot be spoilt";
    return out;
}

std::string TextLine(const LevelTarget& job, const Solved& solved, const SolveCommand& command) {
    const solver::SolveResult& r = solved.result;
    std::string out = "level " + std::to_string(job.level->id) + " (" + job.file.filename().string() + "): ";
    if (r.gaveUp == "states") {
        out += "gave up after " + std::to_string(command.maxStates) + " positions (--max-states)";
    } else if (!r.gaveUp.empty()) {
        out += "gave up after " + std::to_string(static_cast<long>(command.maxSeconds)) + " s (--max-seconds)";
    } else {
        out += r.solvable ? "par " + std::to_string(r.moves.size()) + ", moves " + r.moves
                          : "not solvable within " + std::to_string(command.maxMoves) + " moves";
    }
    if (r.fragile) {
        out += "; fragile: " + r.fragileMoves + " wins only with some seeds, losing with " + SeedList(r.losingSeeds);
    }
    // ParMatches is false only when a par is recorded, so the par read here has a value; a search
    // that gave up has nothing to compare.
    if (r.gaveUp.empty() && !ParMatches(job, r)) out += "; the recorded par is " + std::to_string(*job.level->par);
    if (const auto& rating = solved.rating) out += "; " + RatingText(*rating);
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", solved.seconds);
    return out + " (" + std::to_string(r.states) + " states, " + time + " s)";
}

// Stores the length of the win as par, but only for a win that is not fragile. Other results leave
// the record alone and still answer true, since false means a failed write.
bool WritePar(LevelTarget& job, const solver::SolveResult& r, std::ostream& err) {
    if (!r.solvable || r.fragile) return true;
    job.level->par = static_cast<std::int32_t>(r.moves.size());
    std::string error;
    if (WriteLevelFile(job.file, *job.level, error)) return true;
    err << "quillmarch levels solve: " << error << "\n";
    return false;
}

}  // namespace

int SolveLevels(const fs::path& dir, const SolveCommand& command, std::ostream& out, std::ostream& err) {
    // Equal sides mean that both or neither were given: --all with a target is true == true, no
    // --all and no target is false == false.
    if (command.all == !command.target.empty()) {
        err << "quillmarch levels solve: give either a level (an id or a record file) or --all\n";
        return 2;
    }
    std::vector<LevelTarget> jobs;
    if (const int code = FindLevels(dir, command.target, command.all, "quillmarch levels solve", jobs, err))
        return code;

    // Each game has its own bus, clock and random numbers, so games and whole searches run side by
    // side: several levels at once, or one level's games. Never more threads than cores.
    const std::size_t cores = solver::DefaultJobs();
    const std::size_t threads = std::min(command.jobs > 0 ? static_cast<std::size_t>(command.jobs) : cores, cores);
    // FindLevels has answered 0, so jobs is not empty and cannot bring searches to 0, which the
    // division below relies on. With 8 threads, 3 levels run 3 searches of 8 / 3 = 2 jobs each, a
    // single level gets all 8, and 20 levels run 8 searches of 1 job.
    const std::size_t searches = std::min(threads, jobs.size());
    solver::SolveOptions options;
    options.maxMoves = command.maxMoves;
    options.seeds = command.seeds;
    options.maxStates = command.maxStates;
    options.maxSeconds = command.maxSeconds;
    options.jobs = std::max<std::size_t>(1, threads / searches);

    ProgressLine progress(err, command.progress);
    std::mutex mutex;
    std::vector<std::optional<Solved>> solved(jobs.size());
    std::size_t printed = 0;
    bool allGood = true, gaveUp = false;
    // Lines go out in catalogue order, each as soon as the levels before it are done.
    const auto flush = [&] {
        // Stops at the first empty slot: if the second level finishes before the first, nothing is
        // printed, and the worker that brings the first prints both. The caller holds the mutex,
        // which guards solved, printed and both flags.
        for (; printed < jobs.size() && solved[printed]; ++printed) {
            LevelTarget& job = jobs[printed];
            const solver::SolveResult& r = solved[printed]->result;
            progress.Clear();
            if (!r.problem.empty()) {
                err << "quillmarch levels solve: " << job.file.string() << ": " << r.problem << "\n";
                allGood = false;
                continue;
            }
            out << (command.json ? JsonLine(job, *solved[printed]) : TextLine(job, *solved[printed], command))
                << std::endl;
            if (!r.gaveUp.empty()) {
                gaveUp = true;
                continue;
            }
            // Runs after the line is out, so a JSON line still shows the par recorded before.
            // WritePar stands left of &&, so that an earlier failure does not keep this par from
            // being written.
            if (command.writePar) allGood = WritePar(job, r, err) && allGood;
            // A par that differs is no failure under --write-par, as it has just been replaced; an
            // unsolvable or fragile level fails either way.
            allGood = allGood && r.solvable && !r.fragile && (command.writePar || ParMatches(job, r));
        }
    };
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            solver::SolveOptions mine = options;
            const int id = jobs[i].level->id;
            mine.progress = [&, id](long states, int depth, double seconds) {
                progress.Show([&] {
                    char time[32];
                    std::snprintf(time, sizeof time, "%.1f", seconds);
                    return std::to_string(done.load()) + " of " + std::to_string(jobs.size()) + " levels done; level " +
                           std::to_string(id) + ": " + std::to_string(states) + " states, depth " +
                           std::to_string(depth) + ", " + time + " s";
                });
            };
            const auto started = std::chrono::steady_clock::now();
            Solved result{solver::Solve(jobs[i].ref, solver::MoveAlphabet(*jobs[i].level), mine), 0.0, std::nullopt};
            const solver::SolveResult& r = result.result;
            if (command.rate && r.problem.empty() && r.solvable) {
                solver::ExploreOptions explore;
                explore.maxPositions = command.maxPositions;
                result.rating = solver::RateLevel(jobs[i].ref, solver::MoveAlphabet(*jobs[i].level), r, mine, explore);
            }
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            ++done;
            const std::lock_guard lock(mutex);
            solved[i] = std::move(result);
            flush();
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < searches; ++t) helpers.emplace_back(work);
    // This thread works too, which is why only searches - 1 helpers start. The joins come before
    // the flags are read, so every slot has been flushed by then.
    work();
    for (auto& t : helpers) t.join();
    progress.Clear();
    // A failure outranks a search that gave up: one level failing and another out of budget answer
    // 1.
    if (!allGood) return 1;
    return gaveUp ? 3 : 0;
}

}  // namespace Quillmarch::app
