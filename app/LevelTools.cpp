/*
 * Declares the levels subcommands, runs the one chosen, and checks, shows and adds level records.
 * AddLevelsCommand binds the flags to an options object that the parser fills, and
 * RunLevelsCommand reads that object after parsing. The functions here that add a level share
 * their steps: OpenCatalogueForWriting takes the folder lock and loads the catalogue, the database
 * gives the next id, and AddLevel writes the record and then the catalogue. The lock lives in the
 * calling function, so it is held from the choice of the id until the catalogue is written.
 */
#include "app/LevelTools.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/LevelCodeTools.h"
#include "app/ProgressLine.h"
#include "content/LevelAssets.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FolderLock.h"
#include "solver/ParallelMap.h"
#include "solver/Solver.h"
#include "solver/Traps.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch::app {

namespace {

namespace fs = std::filesystem;

// A grid of 10 rows of 10 tokens with comments fits many times over.
constexpr std::size_t kMaxGridFileBytes = std::size_t{1} << 20;

std::string Comment(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out += "; " + line + "\n";
    return out;
}

// Accepts the text only when all of it is a number that fits 32 bits: "7" and "-7" give ids, while
// "7a", "+7" and an empty string give none, and LoadLevelTarget then takes the text for a file
// name.
std::optional<std::int32_t> ParseID(const std::string& text) {
    std::int32_t id = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return id;
}

// The catalogue to add a record to: the folder's own, or a new one when it has none yet. Locked
// from here until `lock` goes, so that tools run at once add their levels one after another
// instead of each writing over the others' catalogue.
bool OpenCatalogueForWriting(const fs::path& dir, engine::FolderLock& lock, CatalogueFile& file,
                             LevelsDatabase& database, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string error;
    // The lock comes before the first look at the catalogue. A tool that read it earlier could
    // hold an old list and choose an id another tool has just used.
    if (lock.Take(dir, true, error) != engine::FolderLock::Result::Taken) {
        err << "quillmarch levels: " << dir.string() << ": cannot lock the catalogue folder: " << error << "\n";
        return false;
    }
    if (!fs::exists(dir / CATALOGUE_FILE_NAME, ec)) {
        // A new catalogue replays all its levels until its author narrows the range.
        file.minRestartLevel = 1;
        // AddLevel widens the range only while maxRestartLevel is highestID + 1, which 1 meets for
        // a highestID of 0.
        file.maxRestartLevel = 1;
        return true;
    }
    LoadedCatalogue loaded = LoadCatalogue(dir);
    if (!loaded.database) {
        err << "quillmarch levels: fix the catalogue first: " << loaded.problems.front() << "\n";
        return false;
    }
    file = loaded.file;
    database = std::move(*loaded.database);
    return true;
}

// Writes the record under its id's file name, never over an existing file, and lists it.
int AddLevel(const fs::path& dir, TilemapData& level, CatalogueFile& catalogue, const LevelsDatabase& database,
             std::ostream& out, std::ostream& err) {
    // The caller takes level.id from this database beforehand, since the database's highestID is
    // what ends up in the catalogue below.
    const std::string name = LevelsDatabase::GetAssetFileName(level.id);
    const fs::path file = dir / name;
    std::string error;
    // The record comes before the catalogue, so a record that cannot be created leaves the
    // catalogue as it was, and the list does not name a file that was never written.
    if (!CreateLevelFile(file, level, error)) {
        std::error_code ec;
        if (fs::exists(file, ec)) {
            err << "quillmarch levels: " << file.string()
                << " already exists and is not in the catalogue; not overwriting it\n";
        } else {
            err << "quillmarch levels: " << error << "\n";
        }
        return 1;
    }
    catalogue.levels.push_back(name);
    // A replay range that runs to the last level keeps doing so.
    if (std::int64_t{catalogue.maxRestartLevel} == std::int64_t{catalogue.highestID} + 1) {
        // With highestID 7 and maxRestartLevel 8, a database whose highestID is now 8 moves the
        // limit to 9, while a limit of 5 stays at 5. The sums are made in 64 bits because
        // highestID + 1 overflows at the largest 32-bit id, and the result is capped there.
        catalogue.maxRestartLevel = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{database.highestID} + 1, std::numeric_limits<std::int32_t>::max()));
    }
    // This has to follow the test above, which compares with the highestID from before this level.
    catalogue.highestID = database.highestID;
    if (!WriteCatalogueFile(dir, catalogue, error)) {
        err << "quillmarch levels: " << error << "\n";
        return 1;
    }
    out << "Level " << level.id << " written to " << file.string() << " and added to "
        << (dir / CATALOGUE_FILE_NAME).string() << "\n";
    return 0;
}

// Why the catalogue level cannot count as winnable; empty when it wins with every seed.
std::string SolveProblem(const fs::path& dir, const TilemapData& level) {
    solver::LevelRef ref;
    ref.levelsDir = dir;
    ref.level = level.id;
    solver::SolveOptions options;
    options.jobs = solver::DefaultJobs();
    const solver::SolveResult r = solver::Solve(ref, solver::MoveAlphabet(level), options);
    if (!r.problem.empty()) return r.problem;
    // Both reasons can apply at once and are then joined by "; ". The text stays empty only when
    // neither does, which is the caller's sign that the level passed.
    std::string what;
    if (!r.solvable) what = "cannot be won within " + std::to_string(options.maxMoves) + " moves";
    if (r.fragile) {
        std::string seeds;
        for (const auto seed : r.losingSeeds) seeds += (seeds.empty() ? "" : ", ") + std::to_string(seed);
        what += (what.empty() ? "" : "; ") + std::string("won by ") + r.fragileMoves +
                " only with some seeds, lost with seeds " + seeds;
    }
    return what;
}

}  // namespace

// The facts before the grid and the legend after it carry "; ", the comment mark, which sets them
// apart from the grid's rows. fileName is only printed; nothing is opened here.
void PrintLevel(const TilemapData& level, const std::string& fileName, std::ostream& out) {
    const auto offset = level.GetOffset();
    std::ostringstream centre;
    centre << offset[0] << ", " << offset[1];
    out << "; Level " << level.id << " (" << fileName << "), " << (level.isActive ? "active" : "inactive") << "\n";
    out << "; realWidth " << level.realWidth << ", realHeight " << level.realHeight << ", offsetX " << level.offsetX
        << ", offsetY " << level.offsetY << ", centre (" << centre.str() << ")\n";
    out << DrawLevelGrid(level);
    out << Comment(NOTATION_LEGEND);
}

// Registers each option with a reference into options, which therefore has to stay in place until
// parsing is done. A flag that is not given leaves its field at the value it had. The returned
// command is the one to pass to RunLevelsCommand, which asks it for the subcommand given.
CLI::App* AddLevelsCommand(CLI::App& cli, LevelToolOptions& options) {
    auto* levels = cli.add_subcommand("levels", "Check, show and add level records");
    // Exactly one subcommand has to be given, which lets RunLevelsCommand treat its last case as
    // the only one left.
    levels->require_subcommand(1);
    levels->add_option("--levels", options.levelsDir, "Catalogue folder to work on (a catalogue.json and its records)");
    auto* check =
        levels->add_subcommand("check", "Load and check the catalogue and every record; one line per problem");
    check->add_flag("--solve", options.checkSolve, "Also report levels that cannot be won, or only with some seeds");
    auto* show = levels->add_subcommand("show", "Draw a level's grid as text, with its extents");
    show->add_option("level", options.target, "A level id, or a record file")->required();
    auto* import = levels->add_subcommand("import", "Add a level drawn as a text grid, under the next free id");
    import->add_option("file", options.target, "The text grid file")->required();
    auto* fresh = levels->add_subcommand("new", "Add an empty, inactive level under the next free id");
    auto* solve = levels->add_subcommand("solve", "Find the shortest sequence of moves that wins, with every seed");
    SolveCommand& s = options.solve;
    auto* target = solve->add_option("level", s.target, "A level id, or a record file");
    // CLI11 refuses --all together with a level; giving neither passes the parser and is caught by
    // SolveLevels.
    solve->add_flag("--all", s.all, "Every active level of the catalogue")->excludes(target);
    solve->add_option("--max-moves", s.maxMoves, "Longest sequence tried, waits included (default 12)")
        ->check(CLI::Range(1, 40));
    // The range starts at 1, but it is not applied to a missing flag, so SolveLevels still sees
    // the default 0 and uses one job per core.
    solve->add_option("--jobs", s.jobs, "Searches run side by side (default and most: one per core)")
        ->check(CLI::Range(1, 256));
    solve->add_option("--seeds", s.seeds, "A win counts when it wins with every seed 1..N (default 32)")
        ->check(CLI::Range(1, 1000));
    solve->add_flag("--json", s.json, "One JSON object per level instead of a line of text");
    solve->add_flag("--write-par", s.writePar, "Store each par found in its level record");
    solve->add_flag("--rate", s.rate,
                    "Also rate each level: shortest solutions, positions, dead ends, random wins, first move");
    solve->add_option("--max-positions", s.maxPositions, "Positions a rating looks at (default 20000)")
        ->check(CLI::Range(1L, 10000000L));
    // solve and hint share these two limits, so their flags, ranges and help texts are kept in one
    // place. The cast to int shortens the default only in the help text.
    const auto budget = [](CLI::App* sub, long& states, double& seconds) {
        sub->add_option("--max-states", states,
                        "Positions a search plays before it gives up (default " +
                            std::to_string(solver::SolveOptions::DEFAULT_MAX_STATES) + ")")
            ->check(CLI::Range(1L, 1000000000L));
        sub->add_option("--max-seconds", seconds,
                        "Seconds of the machine's time a search takes before it gives up (default " +
                            std::to_string(static_cast<int>(solver::SolveOptions::DEFAULT_MAX_SECONDS)) + ")")
            ->check(CLI::Range(0.001, 86400.0));
    };
    budget(solve, s.maxStates, s.maxSeconds);
    auto* hint = levels->add_subcommand("hint", "The next move of a shortest win from the position after some swipes");
    HintCommand& h = options.hint;
    hint->add_option("level", h.target, "A level id, or a record file")->required();
    hint->add_option("--swipes", h.swipes, "Moves made so far, as run --swipes takes them: U, D, L, R, and . to wait");
    hint->add_option("--seed", h.seed, "Seed of the game played (default 1, as run --headless)");
    hint->add_flag("--json", h.json, "One JSON object instead of a line of text");
    budget(hint, h.maxStates, h.maxSeconds);
    auto* generate = levels->add_subcommand("generate", "Add random layouts whose shortest robust win is long");
    GenerateCommand& g = options.generate;
    generate->add_option("--mechanics", g.mechanics,
                         "What layouts hold: walls, merge, power-ups, battles, sticky, "
                         "boosters, mines, sawblades, obstacles (comma-separated)");
    auto* minPar =
        generate->add_option("--min-par", g.minPar, "Shortest par kept (default 4)")->check(CLI::Range(1, 40));
    // A tier brings its own targets, so it cannot be combined with --min-par; CLI11 refuses the
    // pair in either order.
    generate
        ->add_option("--tier", g.tier,
                     "easy, medium, hard or expert: keep only levels that meet the tier's targets "
                     "(see the levels README)")
        ->excludes(minPar);
    generate->add_option("--max-positions", g.maxPositions, "Positions a tier's rating looks at (default 20000)")
        ->check(CLI::Range(1L, 10000000L));
    generate->add_option("--seed", g.seed, "Seed of the random layouts (default 1)");
    generate->add_option("--count", g.count, "Levels to add (default 1)")->check(CLI::Range(1, 100));
    generate->add_option("--tries", g.tries, "Layouts tried before giving up (default 300)")
        ->check(CLI::Range(1, 100000));
    generate->add_option("--max-moves", g.maxMoves, "Longest sequence the solver tries (default 10)")
        ->check(CLI::Range(1, 40));
    generate->add_option("--jobs", g.jobs, "Games played side by side (default: one per core)")
        ->check(CLI::Range(1, 256));
    auto* code = levels->add_subcommand("code", "Print a level's share code, the text of its link");
    code->add_option("level", options.target, "A level id, or a record file")->required();
    auto* decode = levels->add_subcommand("decode", "Show the level of a share code, or write its record");
    decode->add_option("code", options.target, "The share code")->required();
    decode->add_option("-o,--output", options.output, "Write the level's record to this file instead");
    auto* daily = levels->add_subcommand("daily", "Make the day's level, the same for every player, and prove it");
    daily->add_option("--date", options.daily.date, "The day, YYYY-MM-DD (default: today, in UTC)");
    daily->add_option("-o,--output", options.daily.output, "Write the level's record to this file instead");
    // fallthrough passes an option that a subcommand does not know up to its parent, so --levels
    // also works after the subcommand, as in "levels show 3 --levels dir". A new subcommand has to
    // join this list for that.
    for (CLI::App* sub : {check, show, import, fresh, solve, hint, generate, code, decode, daily}) sub->fallthrough();
    return levels;
}

// Asks for each subcommand in turn and returns the exit code of its function unchanged. "new" is
// the last case and has no test of its own, so a subcommand added to the parser without a line
// here would add an empty level.
int RunLevelsCommand(const CLI::App& levelsCommand, const LevelToolOptions& options, std::ostream& out,
                     std::ostream& err) {
    const fs::path dir = options.levelsDir ? fs::path(*options.levelsDir) : content::ShippedLevelsDir();
    if (levelsCommand.got_subcommand("check")) return CheckLevels(dir, out, options.checkSolve);
    if (levelsCommand.got_subcommand("show")) return ShowLevel(dir, options.target, out, err);
    if (levelsCommand.got_subcommand("import")) return ImportLevel(dir, options.target, out, err);
    if (levelsCommand.got_subcommand("solve")) {
        // options is const, so progress is set on a copy; it depends on whether the error stream
        // is a terminal, where a line can be rewritten.
        SolveCommand solve = options.solve;
        solve.progress = ProgressLine::ErrorIsTerminal();
        return SolveLevels(dir, solve, out, err);
    }
    if (levelsCommand.got_subcommand("hint")) return HintLevel(dir, options.hint, out, err);
    if (levelsCommand.got_subcommand("generate")) {
        GenerateCommand generate = options.generate;
        generate.progress = ProgressLine::ErrorIsTerminal();
        return GenerateLevels(dir, generate, out, err);
    }
    if (levelsCommand.got_subcommand("daily")) return DailyLevelCommand(options.daily, out, err);
    if (levelsCommand.got_subcommand("code")) return PrintLevelCode(dir, options.target, out, err);
    if (levelsCommand.got_subcommand("decode")) return DecodeLevel(options.target, options.output, out, err);
    return NewLevel(dir, out, err);
}

// Goes through all levels instead of stopping at the first problem, and answers 1 when the
// catalogue does not load, a level has a trap or a requested solve fails. Traps and army sizes are
// looked at for inactive levels too, while the search for a win covers only active ones.
int CheckLevels(const fs::path& dir, std::ostream& out, bool solve) {
    const LoadedCatalogue loaded = LoadCatalogue(dir);
    for (const std::string& problem : loaded.problems) out << problem << "\n";
    if (!loaded.database) return 1;
    const LevelsDatabase& db = *loaded.database;
    std::size_t problems = 0;
    solver::ArmyGrowth largest;
    std::string largestFile;
    // The two lists run in parallel: index i gives a level and its file name, and testing both
    // sizes keeps the lookup in range should they differ in length.
    for (std::size_t i = 0; i < db.levels.size() && i < loaded.file.levels.size(); ++i) {
        const auto* level = dynamic_cast<const TilemapData*>(db.levels[i].get());
        if (!level) continue;
        const std::string file = (dir / loaded.file.levels[i]).string();
        // The comparison is strict, so of two levels with equally large armies the first in the
        // catalogue is the one named.
        if (const solver::ArmyGrowth growth = solver::LargestArmy(*level); growth.soldiers > largest.soldiers) {
            largest = growth;
            largestFile = loaded.file.levels[i];
        }
        for (const std::string& trap : solver::FindTraps(*level)) {
            out << file << ": " << trap << "\n";
            ++problems;
        }
        if (solve && level->isActive) {
            if (const std::string what = SolveProblem(dir, *level); !what.empty()) {
                out << file << ": " << what << "\n";
                ++problems;
            }
        }
    }
    if (problems) return 1;
    out << (dir / CATALOGUE_FILE_NAME).string() << ": " << db.levels.size()
        << (db.levels.size() == 1 ? " level" : " levels") << ", highestID " << db.highestID << ", replay from "
        << db.minRestartLevel << " up to " << db.maxRestartLevel << (db.testModeLevel ? ", test mode on" : "");
    if (largest.soldiers > 0) out << ", largest army " << largest.soldiers << " soldiers (" << largestFile << ")";
    out << ": no problems\n";
    return 0;
}

// A number is looked up in the catalogue; other text is read as a record file, which needs no
// catalogue at all. On failure the reason goes to err, the result is null and fileName keeps its
// old value, so callers only have to pass the failure on.
std::shared_ptr<const TilemapData> LoadLevelTarget(const fs::path& dir, const std::string& target,
                                                   std::string& fileName, std::ostream& err) {
    if (const auto id = ParseID(target)) {
        const LoadedCatalogue loaded = LoadCatalogue(dir);
        if (!loaded.database) {
            err << "quillmarch levels: fix the catalogue first: " << loaded.problems.front() << "\n";
            return nullptr;
        }
        auto level = std::dynamic_pointer_cast<const TilemapData>(loaded.database->GetLevelCustom(*id));
        if (!level) {
            err << "quillmarch levels: no level with id " << *id << " in " << (dir / CATALOGUE_FILE_NAME).string()
                << "\n";
            return nullptr;
        }
        fileName = LevelsDatabase::GetAssetFileName(*id);
        return level;
    }
    std::string problem;
    auto level = ReadLevelFile(target, problem);
    if (!level) {
        err << "quillmarch levels: " << problem << "\n";
        return nullptr;
    }
    fileName = fs::path(target).filename().string();
    return level;
}

int ShowLevel(const fs::path& dir, const std::string& target, std::ostream& out, std::ostream& err) {
    std::string fileName;
    const auto level = LoadLevelTarget(dir, target, fileName, err);
    if (!level) return 1;
    PrintLevel(*level, fileName, out);
    return 0;
}

// The checks follow what they need: the file, the catalogue, the grid, the record's rules and at
// last the traps, which are all listed before the import is refused. No record or catalogue is
// written before AddLevel, so a refused grid adds nothing.
int ImportLevel(const fs::path& dir, const fs::path& gridFile, std::ostream& out, std::ostream& err) {
    std::string error;
    // Read before the lock is taken, so an unreadable file fails without creating the folder or
    // holding up other tools.
    const auto bytes = engine::ReadWholeFile(gridFile, error, kMaxGridFileBytes);
    if (!bytes) {
        err << "quillmarch levels: " << gridFile.string() << ": cannot be read: " << error << "\n";
        return 1;
    }
    const std::string text(bytes->begin(), bytes->end());
    engine::FolderLock lock;
    CatalogueFile catalogue;
    LevelsDatabase database;
    if (!OpenCatalogueForWriting(dir, lock, catalogue, database, err)) return 1;

    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    if (!ReadLevelGrid(text, level, problem)) {
        err << "quillmarch levels: " << gridFile.string() << ": " << problem << "\n";
        return 1;
    }
    // The id is set before CheckLevel, so the check sees the record as it will be written.
    level.id = database.GetNextID();
    if (const std::string what = CheckLevel(level); !what.empty()) {
        err << "quillmarch levels: " << gridFile.string() << ": " << what << "\n";
        return 1;
    }
    if (const auto traps = solver::FindTraps(level); !traps.empty()) {
        for (const std::string& trap : traps) err << "quillmarch levels: " << gridFile.string() << ": " << trap << "\n";
        return 1;
    }
    const int code = AddLevel(dir, level, catalogue, database, out, err);
    if (code == 0) {
        const solver::ArmyGrowth growth = solver::LargestArmy(level);
        out << "Its largest army: " << growth.soldiers << " soldiers, " << growth.path << "\n";
    }
    return code;
}

// Adds a batch under one lock, so no other tool's level lands in between. numbered, when given,
// runs once the id is known and before the record is written, so what it changes is stored. A
// failure ends the batch, but the levels added before it stay, since each writes the catalogue
// itself. An empty batch writes no catalogue.
int AddLevels(const fs::path& dir, std::vector<TilemapData>& levels, std::ostream& out, std::ostream& err,
              const std::function<void(TilemapData&)>& numbered) {
    engine::FolderLock lock;
    CatalogueFile catalogue;
    LevelsDatabase database;
    if (!OpenCatalogueForWriting(dir, lock, catalogue, database, err)) return 1;
    for (TilemapData& level : levels) {
        level.id = database.GetNextID();
        if (numbered) numbered(level);
        if (const int code = AddLevel(dir, level, catalogue, database, out, err)) return code;
        // The next id is taken after this one.
        database.levels.push_back(std::make_shared<TilemapData>(level));
    }
    return 0;
}

// Takes the same lock, id and AddLevel steps as an import, but skips CheckLevel and FindTraps,
// since the level has no content yet to judge.
int NewLevel(const fs::path& dir, std::ostream& out, std::ostream& err) {
    engine::FolderLock lock;
    CatalogueFile catalogue;
    LevelsDatabase database;
    if (!OpenCatalogueForWriting(dir, lock, catalogue, database, err)) return 1;
    TilemapData level;
    level.EnsureInitialized();
    level.id = database.GetNextID();
    // An empty level cannot be played; the game skips it until it is filled and activated.
    level.isActive = false;
    return AddLevel(dir, level, catalogue, database, out, err);
}

}  // namespace Quillmarch::app
