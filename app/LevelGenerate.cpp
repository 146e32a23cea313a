/*
 * Searches for new levels and adds those that pass to a catalogue folder. GenerateLevels checks
 * the options, then gives solver::Generate callbacks to solve a layout, rate it, show progress and
 * take in a found level. Solving and rating share one candidate file in a scratch folder, so the
 * order of these calls matters. A found level is validated, printed and numbered by AddLevels, and
 * FaceTheTutorial may turn it while it is being added.
 */
#include "app/LevelGenerate.h"

#include <cmath>
#include <functional>
#include <ostream>

#include "app/LevelTools.h"
#include "app/ProgressLine.h"
#include "app/ScratchDir.h"
#include "solver/LevelGenerator.h"
#include "solver/LevelRating.h"
#include "solver/LevelTurns.h"
#include "solver/ParallelMap.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {

namespace fs = std::filesystem;

namespace {

// The swipe the tutorial hint of a level id asks for first: none past the tutorial.
std::string TutorialSwipes(int id) {
    switch (id) {
        case 1:
            return "R";
        case 2:
            return "L";
        case 3:
            return "UD";
        case 4:
            return "D";
        default:
            return {};
    }
}

// Turns a level that takes a tutorial id so that its shortest win starts with the swipe that the
// hint shows, proven by solving it again. False when no turn does.
bool FaceTheTutorial(TilemapData& level, const std::function<solver::SolveResult(const TilemapData&)>& solve,
                     std::ostream& out) {
    const std::string wanted = TutorialSwipes(level.id);
    // Nothing to turn counts as success: ids past the tutorial have no wanted swipe, and without a
    // par there is no length to compare a turned win with.
    if (wanted.empty() || !level.par) return true;
    // Turn 0 is the level as it stands, tried first so that one already facing the right way is
    // kept unchanged.
    for (int turn = 0; turn < solver::TURNS; ++turn) {
        auto turned = turn == 0 ? std::optional<TilemapData>(level) : solver::TurnLevel(level, turn);
        if (!turned) continue;
        const solver::SolveResult r = solve(*turned);
        // A turn must win in exactly par moves, not be fragile, and start with one of the wanted
        // letters. For id 3 the wanted letters are "UD", so with a par of 4 a win "DLLU" is
        // accepted and "LDDR" is passed over.
        if (!r.solvable || r.fragile || static_cast<int>(r.moves.size()) != *level.par ||
            wanted.find(r.moves.front()) == std::string::npos)
            continue;
        if (turn != 0)
            out << "level " << level.id << " turned to start with " << r.moves.front() << ": " << r.moves << "\n";
        level = std::move(*turned);
        return true;
    }
    return false;
}

}  // namespace

int GenerateLevels(const fs::path& dir, const GenerateCommand& command, std::ostream& out, std::ostream& err) {
    solver::GenerateOptions options;
    std::string problem;
    if (!solver::ParseMechanics(command.mechanics, options.mechanics, problem)) {
        err << "quillmarch levels generate: --mechanics: " << problem << "\n";
        return 2;
    }
    // Left out when a tier is named, because the tier's own minimum par replaces --min-par and is
    // compared with --max-moves below.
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

    const ScratchDir scratch("quillmarch-generate");
    if (scratch.Path().empty()) {
        err << "quillmarch levels generate: no scratch folder could be made in the temporary folder\n";
        return 1;
    }
    solver::SolveOptions solve;
    solve.maxMoves = command.maxMoves;
    solve.seeds = command.seeds;
    // A layout whose shortest win is too short is dropped without the seed check.
    solve.minMoves = options.minPar;
    // Zero or a negative number of jobs means the solver's default.
    solve.jobs = command.jobs > 0 ? static_cast<std::size_t>(command.jobs) : solver::DefaultJobs();
    const fs::path candidate = scratch.Path() / "candidate.json";
    solver::LevelRef ref;
    ref.levelFile = candidate;
    solver::ExploreOptions explore;
    explore.maxPositions = command.maxPositions;
    // Each call overwrites the one candidate file that `ref` points to, so calls must not overlap.
    // A file that cannot be written comes back as a result with its `problem` set, and the solver
    // is not run.
    const std::function<solver::SolveResult(const TilemapData&)> solveLayout = [&](const TilemapData& level) {
        std::string error;
        if (!WriteLevelFile(candidate, level, error)) {
            solver::SolveResult unwritten;
            unwritten.problem = error;
            return unwritten;
        }
        return solver::Solve(ref, solver::MoveAlphabet(level), solve);
    };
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
    // Answers false only when AddLevels failed. A level refused by the reader below answers true
    // without raising `added`, so the final count covers levels that really reached the catalogue.
    options.found = [&](const solver::Generated& found) {
        // Only what `levels check` accepts is written.
        std::vector<std::string> problems;
        if (!ReadLevelText(LevelToJson(found.level), problems) || !problems.empty()) return true;
        progress.Clear();
        out << "par " << found.result.moves.size() << ", moves " << found.result.moves;
        if (const auto& rating = found.rating) {
            // The share is a fraction, rounded to a whole percentage: 0.256 is printed as 26%.
            out << ", " << rating->shortestSolutions << " shortest, " << rating->positions << " positions, "
                << std::lround(rating->deadEndShare * 100.0) << "% dead ends, random wins " << rating->randomWinShare;
        }
        out << "\n";
        std::vector<TilemapData> level{found.level};
        // The callback gets the level once it has its id, which decides the tutorial swipe.
        // Turning it solves again and overwrites the candidate file; that does no harm here, as
        // `found` already carries its result and rating. When no turn fits, a note is printed and
        // the level stays unturned.
        failed = AddLevels(dir, level, out, err, [&](TilemapData& numbered) {
            if (!FaceTheTutorial(numbered, solveLayout, out))
                out << "level " << numbered.id << ": no turn of it starts its win as its tutorial hint shows\n";
        });
        if (failed == 0) ++added;
        return failed == 0;
    };
    // The rating callback writes no file of its own: it relies on being called straight after
    // `solveLayout` for the same level, before another layout replaces the candidate.
    solver::Generate(options, solveLayout,
                     // Rates the candidate just solved, still in its file.
                     [&](const TilemapData& level, const solver::SolveResult& solved) {
                         return solver::RateLevel(ref, solver::MoveAlphabet(level), solved, solve, explore);
                     });
    progress.Clear();
    // A failure to add levels comes before the count below, so its own exit code is the one
    // answered.
    if (failed) return failed;
    // Too few levels answers 1, though those already added stay in the catalogue.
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
