#include "app/LevelSolve.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "solver/LevelRating.h"
#include "solver/ParallelMap.h"
#include "solver/Solver.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {

namespace {

namespace fs = std::filesystem;

struct LevelJob {
    solver::LevelRef ref;
    std::shared_ptr<TilemapData> level;
    fs::path file;
};

struct Solved {
    solver::SolveResult result;
    double seconds = 0;
    std::optional<solver::LevelRating> rating;
};

std::optional<int> ParseID(const std::string& text) {
    int id = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return id;
}

// The levels asked for; false with a message for a target that names none.
int FindLevels(const fs::path& dir, const SolveCommand& command, std::vector<LevelJob>& jobs, std::ostream& err) {
    const bool byFile = !command.all && !ParseID(command.target);
    const LoadedCatalogue loaded = LoadCatalogue(dir);
    if (!loaded.database) {
        err << "quillmarch levels solve: fix the catalogue first: " << loaded.problems.front() << "\n";
        return 1;
    }
    if (byFile) {
        std::string problem;
        auto level = ReadLevelFile(command.target, problem);
        if (!level) {
            err << "quillmarch levels solve: " << problem << "\n";
            return fs::exists(command.target) ? 1 : 2;
        }
        jobs.push_back({{dir, fs::path(command.target), std::nullopt, nullptr}, std::move(level), command.target});
        return 0;
    }
    const std::optional<int> only = command.all ? std::nullopt : ParseID(command.target);
    const auto& levels = loaded.database->levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto level = std::dynamic_pointer_cast<TilemapData>(levels[i]);
        if (!level || (only && level->id != *only) || (!only && !level->isActive)) continue;
        jobs.push_back({{dir, std::nullopt, level->id, nullptr}, level, dir / loaded.file.levels[i]});
        if (only) break;
    }
    if (jobs.empty()) {
        err << "quillmarch levels solve: " << (only ? "no level with id " + command.target : "no active level")
            << " in " << (dir / CATALOGUE_FILE_NAME).string() << "\n";
        return 2;
    }
    return 0;
}

std::string SeedList(const std::vector<std::uint64_t>& seeds) {
    std::string out;
    for (const auto seed : seeds) out += (out.empty() ? "" : ", ") + std::to_string(seed);
    return out;
}

bool ParMatches(const LevelJob& job, const solver::SolveResult& r) {
    return !job.level->par || (r.solvable && static_cast<std::size_t>(*job.level->par) == r.moves.size());
}

std::string JsonLine(const LevelJob& job, const Solved& solved) {
    const solver::SolveResult& r = solved.result;
    nlohmann::ordered_json line;
    line["level"] = job.level->id;
    line["file"] = job.file.string();
    line["solvable"] = r.solvable;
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

std::string TextLine(const LevelJob& job, const Solved& solved, int maxMoves) {
    const solver::SolveResult& r = solved.result;
    std::string out = "level " + std::to_string(job.level->id) + " (" + job.file.filename().string() + "): ";
    out += r.solvable ? "par " + std::to_string(r.moves.size()) + ", moves " + r.moves
                      : "not solvable within " + std::to_string(maxMoves) + " moves";
    if (r.fragile) {
        out += "; fragile: " + r.fragileMoves + " wins only with some seeds, losing with " + SeedList(r.losingSeeds);
    }
    if (!ParMatches(job, r)) out += "; the recorded par is " + std::to_string(*job.level->par);
    if (const auto& rating = solved.rating) out += "; " + RatingText(*rating);
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", solved.seconds);
    return out + " (" + std::to_string(r.states) + " states, " + time + " s)";
}

bool WritePar(LevelJob& job, const solver::SolveResult& r, std::ostream& err) {
    if (!r.solvable || r.fragile) return true;
    job.level->par = static_cast<std::int32_t>(r.moves.size());
    std::string error;
    if (WriteLevelFile(job.file, *job.level, error)) return true;
    err << "quillmarch levels solve: " << error << "\n";
    return false;
}

}  // namespace

int SolveLevels(const fs::path& dir, const SolveCommand& command, std::ostream& out, std::ostream& err) {
    if (command.all == !command.target.empty()) {
        err << "quillmarch levels solve: give either a level (an id or a record file) or --all\n";
        return 2;
    }
    std::vector<LevelJob> jobs;
    if (const int code = FindLevels(dir, command, jobs, err)) return code;

    // Each game has its own bus, clock and random numbers, so a level's games are played side by side.
    solver::SolveOptions options;
    options.maxMoves = command.maxMoves;
    options.seeds = command.seeds;
    options.jobs =
        command.jobs > 0 ? static_cast<std::size_t>(command.jobs) : std::max(1u, std::thread::hardware_concurrency());
    bool allGood = true;
    for (LevelJob& job : jobs) {
        const auto started = std::chrono::steady_clock::now();
        Solved solved{solver::Solve(job.ref, solver::MoveAlphabet(*job.level), options), 0.0, std::nullopt};
        const solver::SolveResult& r = solved.result;
        if (command.rate && r.problem.empty() && r.solvable) {
            solver::ExploreOptions explore;
            explore.maxPositions = command.maxPositions;
            solved.rating = solver::RateLevel(job.ref, solver::MoveAlphabet(*job.level), r, options, explore);
        }
        solved.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!r.problem.empty()) {
            err << "quillmarch levels solve: " << job.file.string() << ": " << r.problem << "\n";
            allGood = false;
            continue;
        }
        out << (command.json ? JsonLine(job, solved) : TextLine(job, solved, command.maxMoves)) << std::endl;
        if (command.writePar) allGood = WritePar(job, r, err) && allGood;
        allGood = allGood && r.solvable && !r.fragile && (command.writePar || ParMatches(job, r));
    }
    return allGood ? 0 : 1;
}

}  // namespace Quillmarch::app
