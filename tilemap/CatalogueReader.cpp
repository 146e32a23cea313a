/*
 * Turns a catalogue file and the level records it names into a LevelsDatabase, or into a list of
 * problem lines. The catalogue's fields are read first, then its replay range and record names are
 * checked, and only then are records opened. Records are loaded at once or, in on-demand mode,
 * through a stored reader that runs later. Field faults travel as exceptions inside the file and
 * become text in LoadCatalogue, while record faults are gathered so that one run can report
 * several.
 */
#include <map>
#include <system_error>

#include "tilemap/LevelFiles.h"
#include "tilemap/RecordFields.h"
#include "tilemap/RecordPlaces.h"

namespace Quillmarch {

namespace {

namespace fs = std::filesystem;
using namespace recordfields;

// The name of a record file, from the list `levels` or from testModeLevel.
std::string RecordName(const json& v, const Path& where) {
    if (!v.is_string()) Fail(where, "must be the name of a record file, not " + Describe(v));
    return v.get<std::string>();
}

std::vector<std::string> ReadLevelNames(const json& doc) {
    const json& levels = Field(doc, {}, "levels");
    if (!levels.is_array()) Fail(Path{nullptr, "levels"}, "must be a list of record files, not " + Describe(levels));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < levels.size(); ++i) names.push_back(RecordName(levels[i], {nullptr, "levels", i}));
    if (names.empty()) Fail(Path{nullptr, "levels"}, "the catalogue lists no level");
    return names;
}

// Stops at the first bad field, since Fail leaves by a FieldFault that LoadCatalogue catches. The
// remaining fields are then not looked at.
CatalogueFile ReadCatalogueFields(const json& doc) {
    if (!doc.is_object()) Fail({}, "must hold a JSON object, not " + Describe(doc));
    CatalogueFile file;
    file.levels = ReadLevelNames(doc);
    file.highestID = Int(doc, {}, "highestID");
    // Both bounds are optional: an absent one keeps the default of CatalogueFile, but one that is
    // present must pass Int.
    for (const auto& [name, target] :
         {std::pair{"minRestartLevel", &file.minRestartLevel}, std::pair{"maxRestartLevel", &file.maxRestartLevel}}) {
        if (doc.contains(name)) *target = Int(doc, {}, name);
    }
    // A missing field and an explicit null mean the same: testModeLevel stays unset and no test
    // record is opened.
    if (const auto test = doc.find("testModeLevel"); test != doc.end() && !test->is_null()) {
        if (!test->is_string()) {
            Fail(Path{nullptr, "testModeLevel"}, "must be the name of a record file or null, not " + Describe(*test));
        }
        file.testModeLevel = test->get<std::string>();
    }
    return file;
}

// The walk after highestID draws from the replay range and climbs to highestID, so the range must
// start at a level id no higher than highestID and hold at least one id.
void CheckReplayRange(const CatalogueFile& file) {
    const std::string range =
        "the replay range " + std::to_string(file.minRestartLevel) + " up to " + std::to_string(file.maxRestartLevel);
    // The upper bound is not part of the range, so 5 up to 5 is empty and 5 up to 6 holds only
    // level 5.
    if (file.maxRestartLevel <= file.minRestartLevel) {
        Fail(Path{nullptr, "maxRestartLevel"}, range + " is empty: maxRestartLevel must be above minRestartLevel");
    }
    if (file.minRestartLevel < 1) Fail(Path{nullptr, "minRestartLevel"}, range + " starts below level id 1");
    if (file.minRestartLevel > file.highestID) {
        Fail(Path{nullptr, "minRestartLevel"},
             range + " starts above highestID " + std::to_string(file.highestID) + ", so no level could be replayed");
    }
}

// A record file named by the catalogue must lie inside its folder: a relative path that does not
// climb out, and, when it exists, does not lead out through a link either (LinkOutProblem).
std::string NameOutsideProblem(const std::string& name) {
    // Dumping the name as JSON adds the quotes and escapes control characters, so a name with a
    // line break still gives a one-line message.
    const std::string quoted = json(name).dump();
    for (const char c : name) {
        // Without the cast, bytes of non-ASCII letters would be negative where char is signed, and
        // such names would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return quoted + " is not a file name";
    }
    const fs::path relative(name);
    if (name.empty() || relative.has_root_path()) return quoted + " must be a file inside the catalogue's folder";
    // Normalising first makes the test exact: "a/../b.json" becomes "b.json" and passes, while
    // "a/../../b.json" becomes "../b.json" and is refused. This works on the text alone and does
    // not touch the disk.
    for (const fs::path& part : relative.lexically_normal()) {
        if (part == "..") return quoted + " must be a file inside the catalogue's folder";
    }
    return {};
}

std::string LinkOutProblem(const fs::path& dir, const std::string& name) {
    const std::string quoted = json(name).dump();
    std::error_code ec;
    const fs::path file = dir / fs::path(name);
    // symlink_status looks at the entry itself, so a link counts as present even if its target is
    // gone. A name with nothing behind it is no problem here and is left to the later read.
    if (!fs::exists(fs::symlink_status(file, ec))) return {};
    const fs::path real = fs::weakly_canonical(file, ec);
    // The folder is resolved as well, so a catalogue folder that is itself reached through a link
    // does not make its own files look outside.
    const fs::path realDir = fs::weakly_canonical(dir, ec);
    if (ec) return quoted + " cannot be resolved: " + ec.message();
    // For a folder /data/levels, a file resolved to /data/other/a.json gives "../other/a.json",
    // whose first part shows that it left the folder.
    const fs::path inside = real.lexically_relative(realDir);
    if (inside.empty() || *inside.begin() == "..") return quoted + " leads out of the catalogue's folder";
    return {};
}

std::string OutsideFolderProblem(const fs::path& dir, const std::string& name, bool followLinks) {
    std::string problem = NameOutsideProblem(name);
    // The text check comes first, so the disk is consulted only for names that already stay inside
    // on paper.
    if (problem.empty() && followLinks) problem = LinkOutProblem(dir, name);
    return problem;
}

// Every record file name of the catalogue that lies outside its folder; without `followLinks`,
// the links of the list's files are left to be followed when each is read.
std::vector<std::string> CheckRecordNames(const fs::path& dir, const CatalogueFile& file, const std::string& where,
                                          bool followLinks) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        if (std::string p = OutsideFolderProblem(dir, file.levels[i], followLinks); !p.empty()) {
            problems.push_back(where + "levels[" + std::to_string(i) + "]: " + p);
        }
    }
    if (file.testModeLevel) {
        // Links are followed here whatever followLinks says, because LoadCatalogue opens the test
        // record straight away in both modes.
        if (std::string p = OutsideFolderProblem(dir, *file.testModeLevel, true); !p.empty()) {
            problems.push_back(where + "testModeLevel: " + p);
        }
    }
    return problems;
}

void Append(std::vector<std::string>& to, std::vector<std::string>&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Reads the records in catalogue order into `database`, with one problem line per fault.
std::map<std::string, std::shared_ptr<TilemapData>> LoadRecords(const fs::path& dir, const CatalogueFile& file,
                                                                const std::string& where, LevelsDatabase& database,
                                                                std::vector<std::string>& problems) {
    std::map<std::string, std::shared_ptr<TilemapData>> byFile;
    RecordPlaces places(file.highestID);
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const std::string& name = file.levels[i];
        const std::string field = where + "levels[" + std::to_string(i) + "]: " + name;
        // A catalogue that lists one file a million times loads at once.
        if (!places.FirstListing(name, field, problems)) continue;
        // Each record gets its own list, which is passed on only when the read returns no level.
        std::vector<std::string> recordProblems;
        auto level = ReadLevelFile(dir / name, recordProblems);
        if (!level) {
            Append(problems, std::move(recordProblems));
            continue;
        }
        if (!places.Admit(name, level->id, field, problems)) continue;
        // Keyed by file name so that LoadCatalogue can share this same object as the test level
        // instead of reading the file twice.
        byFile.emplace(name, level);
        database.levels.push_back(level);
    }
    return byFile;
}

// Record i read when the game first needs it, after the check of its links.
UnreadRecords Unread(const fs::path& dir, const CatalogueFile& file, const std::string& where) {
    UnreadRecords unread;
    unread.files = file.levels;
    unread.where = where;
    // Everything is captured by value because the reader is kept in the database and runs after
    // LoadCatalogue has returned. The index must be below the number of listed files, as it is
    // used unchecked.
    unread.read = [dir, where, files = file.levels](
                      std::size_t i, std::vector<std::string>& problems) -> std::shared_ptr<TilemapBase> {
        // In this mode the list's links were not followed up front, so each read must do it before
        // opening the file.
        if (std::string p = LinkOutProblem(dir, files[i]); !p.empty()) {
            problems.push_back(where + "levels[" + std::to_string(i) + "]: " + p);
            return nullptr;
        }
        std::vector<std::string> recordProblems;
        auto level = ReadLevelFile(dir / files[i], recordProblems);
        Append(problems, std::move(recordProblems));
        return level;
    };
    return unread;
}

}  // namespace

// The caller gets a database only when the problem list is empty. The parsed catalogue fields stay
// in the result even when later checks fail.
LoadedCatalogue LoadCatalogue(const fs::path& dir, CatalogueReading reading) {
    LoadedCatalogue out;
    const fs::path catalogueFile = dir / CATALOGUE_FILE_NAME;
    const std::string where = catalogueFile.string() + ": ";
    std::string problem;
    const auto doc = ReadDocument(catalogueFile, problem);
    if (!doc) {
        out.problems.push_back(problem);
        return out;
    }
    try {
        out.file = ReadCatalogueFields(*doc);
    } catch (const FieldFault& fault) {
        out.problems.push_back(where + fault.what());
        return out;
    }
    const CatalogueFile& file = out.file;
    // A bad replay range does not end the load, so faults in names and records are still reported
    // in the same run.
    try {
        CheckReplayRange(file);
    } catch (const FieldFault& fault) {
        out.problems.push_back(where + fault.what());
    }
    const bool onDemand = reading == CatalogueReading::OnDemand;
    std::vector<std::string> outside = CheckRecordNames(dir, file, where, !onDemand);
    const bool anyOutside = !outside.empty();
    Append(out.problems, std::move(outside));
    // A record named outside the folder is never opened.
    if (anyOutside) return out;

    auto database = std::make_shared<LevelsDatabase>();
    database->highestID = file.highestID;
    database->minRestartLevel = file.minRestartLevel;
    database->maxRestartLevel = file.maxRestartLevel;
    // In on-demand mode this map is empty, so a test level is always read separately below.
    const auto byFile = onDemand ? std::map<std::string, std::shared_ptr<TilemapData>>()
                                 : LoadRecords(dir, file, where, *database, out.problems);
    if (onDemand) database->ReadOnDemand(Unread(dir, file, where));
    if (file.testModeLevel) {
        // The lookup goes by the name as written: two spellings of one path count as different
        // files and lead to a second read.
        if (const auto known = byFile.find(*file.testModeLevel); known != byFile.end()) {
            database->testModeLevel = known->second;
        } else {
            std::vector<std::string> recordProblems;
            database->testModeLevel = ReadLevelFile(dir / *file.testModeLevel, recordProblems);
            Append(out.problems, std::move(recordProblems));
        }
    }
    // One problem anywhere, even in the replay range, withholds the whole database.
    if (out.problems.empty()) out.database = std::move(database);
    return out;
}

}  // namespace Quillmarch
