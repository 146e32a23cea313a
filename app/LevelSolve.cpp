#include "app/LevelSolve.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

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
};

// A scratch folder of its own for the games' save files, removed at the end; in memory where
// the system has a memory file system, since every game writes and syncs its save file.
class ScratchDir {
public:
    ScratchDir() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "quillmarch-solve-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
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
    return line.dump();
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

    // Games in one process still share the event bus, so they are played one at a time.
    const std::size_t threads = 1;
    std::vector<std::optional<Solved>> results(jobs.size());
    std::vector<std::unique_ptr<ScratchDir>> scratch(threads);
    std::atomic<std::size_t> nextJob{0};
    std::mutex outputLock;
    std::size_t nextOutput = 0;
    bool allGood = true;
    const auto worker = [&](std::size_t w) {
        scratch[w] = std::make_unique<ScratchDir>();
        solver::SolveOptions options;
        options.maxMoves = command.maxMoves;
        options.seeds = command.seeds;
        options.dataDir = scratch[w]->path() / "data";
        for (std::size_t i; (i = nextJob++) < jobs.size();) {
            const auto started = std::chrono::steady_clock::now();
            Solved solved{solver::Solve(jobs[i].ref, solver::MoveAlphabet(*jobs[i].level), options), 0.0};
            solved.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const std::lock_guard lock(outputLock);
            results[i] = std::move(solved);
            // Lines go out in catalogue order, as soon as the levels before are done.
            for (; nextOutput < jobs.size() && results[nextOutput]; ++nextOutput) {
                LevelJob& job = jobs[nextOutput];
                const Solved& done = *results[nextOutput];
                const solver::SolveResult& r = done.result;
                if (!r.problem.empty()) {
                    err << "quillmarch levels solve: " << job.file.string() << ": " << r.problem << "\n";
                    allGood = false;
                    continue;
                }
                out << (command.json ? JsonLine(job, done) : TextLine(job, done, command.maxMoves)) << std::endl;
                if (command.writePar) allGood = WritePar(job, r, err) && allGood;
                allGood = allGood && r.solvable && !r.fragile && (command.writePar || ParMatches(job, r));
            }
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t w = 1; w < threads; ++w) pool.emplace_back(worker, w);
    worker(0);
    for (auto& t : pool) t.join();
    return allGood ? 0 : 1;
}

}  // namespace Quillmarch::app
