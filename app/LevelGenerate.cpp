#include "app/LevelGenerate.h"

#include <cmath>
#include <ostream>
#include <random>

#include "app/LevelTools.h"
#include "app/ProgressLine.h"
#include "solver/LevelGenerator.h"
#include "solver/LevelRating.h"
#include "solver/ParallelMap.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {

namespace fs = std::filesystem;

namespace {

// A scratch folder of its own for the candidates, removed when the search is over.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device random;
        std::error_code ec;
        for (int attempt = 0; attempt < 16 && _path.empty(); ++attempt) {
            fs::path candidate = fs::temp_directory_path(ec) / ("quillmarch-generate-" + std::to_string(random()));
            if (fs::create_directory(candidate, ec)) _path = std::move(candidate);
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

}  // namespace

int GenerateLevels(const fs::path& dir, const GenerateCommand& command, std::ostream& out, std::ostream& err) {
    solver::GenerateOptions options;
    std::string problem;
    if (!solver::ParseMechanics(command.mechanics, options.mechanics, problem)) {
        err << "quillmarch levels generate: --mechanics: " << problem << "\n";
        return 2;
    }
    if (command.tier.empty() && command.minPar > command.maxMoves) {
        err << "quillmarch levels generate: --min-par " << command.minPar << " is above --max-moves "
            << command.maxMoves << ": the solver never tries a sequence that long, so no layout could be kept\n";
        return 2;
    }
    options.minPar = command.minPar;
    if (!command.tier.empty()) {
        solver::Tier tier{};
        if (!solver::ParseTier(command.tier, tier, problem)) {
            err << "quillmarch levels generate: --tier: " << problem << "\n";
            return 2;
        }
        options.tier = tier;
        options.minPar = solver::TargetsOf(tier).minPar;
        if (options.minPar > command.maxMoves) {
            err << "quillmarch levels generate: --tier " << command.tier << " needs a par of " << options.minPar
                << " or more, beyond --max-moves " << command.maxMoves << "\n";
            return 2;
        }
    }
    options.seed = command.seed;
    options.count = command.count;
    options.tries = command.tries;

    const ScratchDir scratch;
    if (scratch.Path().empty()) {
        err << "quillmarch levels generate: no scratch folder could be made in the temporary folder\n";
        return 1;
    }
    solver::SolveOptions solve;
    solve.maxMoves = command.maxMoves;
    solve.seeds = command.seeds;
    solve.jobs = solver::DefaultJobs();
    ProgressLine progress(err, command.progress);
    options.progress = [&](int tried, int kept) {
        progress.Show([&] {
            return std::to_string(tried) + " of " + std::to_string(command.tries) + " layouts tried, " +
                   std::to_string(kept) + " of " + std::to_string(command.count) + " levels found";
        });
    };
    // Each level goes into the catalogue as soon as it is found: a stopped run keeps them.
    int added = 0;
    int failed = 0;
    options.found = [&](const solver::Generated& found) {
        // Only what `levels check` accepts is written.
        std::vector<std::string> problems;
        if (!ReadLevelText(LevelToJson(found.level), problems) || !problems.empty()) return true;
        progress.Clear();
        out << "par " << found.result.moves.size() << ", moves " << found.result.moves;
        if (const auto& rating = found.rating) {
            out << ", " << rating->shortestSolutions << " shortest, " << rating->positions << " positions, "
                << std::lround(rating->deadEndShare * 100.0) << "% dead ends, random wins " << rating->randomWinShare;
        }
        out << "\n";
        std::vector<TilemapData> level{found.level};
        failed = AddLevels(dir, level, out, err);
        if (failed == 0) ++added;
        return failed == 0;
    };
    const fs::path candidate = scratch.Path() / "candidate.json";
    solver::LevelRef ref;
    ref.levelFile = candidate;
    solver::ExploreOptions explore;
    explore.maxPositions = command.maxPositions;
    solver::Generate(
        options,
        [&](const TilemapData& level) {
            std::string error;
            if (!WriteLevelFile(candidate, level, error)) {
                solver::SolveResult unwritten;
                unwritten.problem = error;
                return unwritten;
            }
            return solver::Solve(ref, solver::MoveAlphabet(level), solve);
        },
        // Rates the candidate just solved, still in its file.
        [&](const TilemapData& level, const solver::SolveResult& solved) {
            return solver::RateLevel(ref, solver::MoveAlphabet(level), solved, solve, explore);
        });
    progress.Clear();
    if (failed) return failed;
    if (added < command.count) {
        err << "quillmarch levels generate: " << added << " of " << command.count << " levels found "
            << (command.tier.empty() ? "with a par of " + std::to_string(command.minPar) + " or more"
                                     : "of the " + command.tier + " tier")
            << " in " << command.tries << " layouts; try more (--tries) or another --seed\n";
        return 1;
    }
    return 0;
}

}  // namespace Quillmarch::app
