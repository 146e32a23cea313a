/*
 * Turns level records and the catalogue from JSON files into checked objects and back. Reading a
 * record has two stages: the parse checks field types and stops at the first bad one, then
 * CheckLevel applies the record's rules to the finished object. A failure travels up as text in
 * `problem`, and the function that knows the file puts its name in front. LoadCatalogue reads the
 * catalogue's own fields first and the records after them, and hands out a database only if
 * nothing went wrong. Writing builds the whole text in memory and then replaces the file
 * atomically.
 */
#include "tilemap/LevelFiles.h"

#include <array>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <tuple>

#include "engine/services/AtomicFile.h"

namespace Quillmarch {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// An empty path stands for the document itself, so a top-level field gets no leading dot: "" and
// "id" give "id", while "tiles[3]" and "x" give "tiles[3].x".
std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

// Where a value sits in the document, e.g. tiles[3].tileTypeData; spelled out only for a message.
struct Path {
    // Parent and name are only borrowed, so a Path must not outlive them. The chains here link
    // locals and temporaries of functions that are still running; do not store one.
    const Path* parent = nullptr;
    const char* name = nullptr;
    // Set for an item of the list `name`.
    std::optional<std::size_t> index;

    // Every argument has a default, so `{}` passed as a Path means the document root, whose text
    // is empty.
    Path(const Path* parent = nullptr, const char* name = nullptr, std::optional<std::size_t> index = std::nullopt)
        : parent(parent), name(name), index(index) {}

    std::string Text() const {
        // Recurses to the root first, so the steps come out from the outside in.
        std::string text = parent ? parent->Text() : std::string();
        if (name) text = Join(text, name);
        if (index) text += "[" + std::to_string(*index) + "]";
        return text;
    }
};

// Scalars are shown with their value, which helps to find the mistake in the file; lists and
// objects can be long, so only their kind is named. dump() puts quotes round a string, which tells
// the number 5 from the text "5".
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return v.dump();
        case json::value_t::string:
            return "the text " + v.dump();
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        // Covers the library's binary and discarded kinds, which do not come from JSON text that
        // parsed.
        default:
            return "something else";
    }
}

// Looks up a required field of `obj`; sets "<path>.<name>: missing" when it is absent.
const json* Field(const json& obj, const Path& path, const char* name, std::string& problem) {
    // On a value that is not an object, find gives end() and the field would be reported as
    // missing. Callers check the type first, so that the message names the real mistake.
    const auto it = obj.find(name);
    if (it == obj.end()) {
        problem = Path{&path, name}.Text() + ": missing";
        return nullptr;
    }
    // Points into `obj`, so it is valid only while the document lives and stays unchanged.
    return &*it;
}

// Goes by how the number is written: 3.0 parses as a floating-point value and is refused although
// it is whole. `out` keeps its old value on failure.
bool ReadInt(const json& v, const Path& where, std::int32_t& out, std::string& problem) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (!v.is_number_integer()) {
        problem = where.Text() + ": must be a whole number, not " + Describe(v);
        return false;
    }
    // The parser stores a non-negative whole number as unsigned and a negative one as signed, so
    // each is compared in its own type. Without the first branch, 18446744073709551615 read as a
    // signed value would wrap to -1 and pass.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                             : v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
    if (!fits) {
        problem = where.Text() + ": " + v.dump() + " does not fit in 32 bits";
        return false;
    }
    // The range check above makes both conversions exact.
    out = static_cast<std::int32_t>(v.get<std::int64_t>());
    return true;
}

bool ReadInt(const json& obj, const Path& path, const char* name, std::int32_t& out, std::string& problem) {
    const json* v = Field(obj, path, name, problem);
    // When `v` is null, Field has already written the "missing" message, so nothing is added here.
    return v && ReadInt(*v, Path{&path, name}, out, problem);
}

bool ReadBool(const json& obj, const Path& path, const char* name, bool& out, std::string& problem) {
    const json* v = Field(obj, path, name, problem);
    if (!v) return false;
    // There is no conversion: 0, 1 and the text "true" are refused.
    if (!v->is_boolean()) {
        problem = Path{&path, name}.Text() + ": must be true or false, not " + Describe(*v);
        return false;
    }
    out = v->get<bool>();
    return true;
}

// Null covers both a missing field and one of another type, each with its own message, so callers
// need to test only the pointer.
const json* ReadObject(const json& obj, const Path& path, const char* name, std::string& problem) {
    const json* v = Field(obj, path, name, problem);
    if (v && !v->is_object()) {
        problem = Path{&path, name}.Text() + ": must be an object, not " + Describe(*v);
        return nullptr;
    }
    return v;
}

bool ReadCell(const json& v, const Path& path, TileData& cell, std::string& problem) {
    if (!v.is_object()) {
        problem = path.Text() + ": must be an object, not " + Describe(v);
        return false;
    }
    std::int32_t tileType = 0;
    std::int32_t objectType = 0;
    const json* typeData = nullptr;
    const json* objectData = nullptr;
    const Path typePath{&path, "tileTypeData"};
    const Path objectPath{&path, "tileObjectData"};
    // One short-circuit chain: the first field that fails ends it, so no later step overwrites its
    // message. The two pointers are assigned inside the chain, and each is dereferenced only after
    // its own test; changing the order would break that.
    const bool ok = ReadInt(v, path, "x", cell.x, problem) && ReadInt(v, path, "y", cell.y, problem) &&
                    (typeData = ReadObject(v, path, "tileTypeData", problem)) &&
                    ReadInt(*typeData, typePath, "tileType", tileType, problem) &&
                    ReadInt(*typeData, typePath, "tileValue", cell.tileTypeData.tileValue, problem) &&
                    (objectData = ReadObject(v, path, "tileObjectData", problem)) &&
                    ReadInt(*objectData, objectPath, "objectType", objectType, problem) &&
                    ReadInt(*objectData, objectPath, "objectValue", cell.tileObjectData.objectValue, problem);
    // No range check happens here; CheckLevel compares both kinds with their enums afterwards.
    // After a failed chain the cell may be half filled, and ParseLevel drops it together with the
    // record.
    cell.tileTypeData.tileType = static_cast<TileType>(tileType);
    cell.tileObjectData.objectType = static_cast<TileObjectType>(objectType);
    return ok;
}

// An obstacle's end, {"x": .., "y": ..}.
bool ReadEnd(const json& obstacle, const Path& path, const char* name, std::int32_t& x, std::int32_t& y,
             std::string& problem) {
    const json* end = ReadObject(obstacle, path, name, problem);
    const Path endPath{&path, name};
    // A missing end stops at the null pointer before either coordinate is read.
    return end && ReadInt(*end, endPath, "x", x, problem) && ReadInt(*end, endPath, "y", y, problem);
}

// The optional list of moving obstacles.
bool ReadObstacles(const json& doc, TilemapData& level, std::string& problem) {
    const auto list = doc.find("obstacles");
    // A record without the field simply has no obstacles, which is not a problem. A field that is
    // present must be a list, so null is refused below.
    if (list == doc.end()) return true;
    if (!list->is_array()) {
        problem = "obstacles: must be a list, not " + Describe(*list);
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Path path{nullptr, "obstacles", i};
        const json& item = (*list)[i];
        if (!item.is_object()) {
            problem = path.Text() + ": must be an object, not " + Describe(item);
            return false;
        }
        ObstacleData o;
        if (!ReadEnd(item, path, "from", o.fromX, o.fromY, problem) ||
            !ReadEnd(item, path, "to", o.toX, o.toY, problem)) {
            return false;
        }
        // Added only once both ends have been read, so the list holds no half-filled obstacle.
        level.obstacles.push_back(o);
    }
    return true;
}

// The record's fields by type; the record's rules are checked afterwards by CheckLevel.
std::shared_ptr<TilemapData> ParseLevel(const json& doc, std::string& problem) {
    if (!doc.is_object()) {
        problem = "must hold a JSON object, not " + Describe(doc);
        return nullptr;
    }
    auto level = std::make_shared<TilemapData>();
    // The first bad field ends the reading. hasBeenInitialized has to be known before the tiles
    // are looked at, because it decides whether the list may be missing and whether it may hold
    // cells.
    if (!ReadInt(doc, {}, "id", level->id, problem) || !ReadInt(doc, {}, "offsetX", level->offsetX, problem) ||
        !ReadInt(doc, {}, "offsetY", level->offsetY, problem) ||
        !ReadInt(doc, {}, "realWidth", level->realWidth, problem) ||
        !ReadInt(doc, {}, "realHeight", level->realHeight, problem) ||
        !ReadBool(doc, {}, "hasBeenInitialized", level->hasBeenInitialized, problem) ||
        !ReadBool(doc, {}, "isActive", level->isActive, problem)) {
        return nullptr;
    }
    const auto tiles = doc.find("tiles");
    if (tiles == doc.end()) {
        // A record that was never initialised gets its cells below.
        if (level->hasBeenInitialized) {
            problem = "tiles: missing";
            return nullptr;
        }
    } else if (!tiles->is_array()) {
        problem = "tiles: must be a list, not " + Describe(*tiles);
        return nullptr;
    } else {
        // An empty list is accepted for a record that was never initialised, since no given cell
        // would be lost.
        if (!level->hasBeenInitialized && !tiles->empty()) {
            problem =
                "tiles: cells are given but hasBeenInitialized is false, so they would be replaced by empty cells";
            return nullptr;
        }
        level->tiles.reserve(tiles->size());
        for (std::size_t i = 0; i < tiles->size(); ++i) {
            TileData cell;
            // One bad cell gives up the whole record. The index goes into the Path, so the message
            // starts with, for example, tiles[12].x.
            if (!ReadCell((*tiles)[i], Path{nullptr, "tiles", i}, cell, problem)) return nullptr;
            level->tiles.push_back(cell);
        }
    }
    if (!ReadObstacles(doc, *level, problem)) return nullptr;
    // Optional: without the field the record keeps an empty par. The lower bound is tested here
    // because CheckLevel does not look at par.
    if (doc.contains("par")) {
        std::int32_t par = 0;
        if (!ReadInt(doc, {}, "par", par, problem)) return nullptr;
        if (par < 1) {
            problem = "par: " + std::to_string(par) + " is below 1";
            return nullptr;
        }
        level->par = par;
    }
    // Comes after the tiles and flags have been read, since a record with hasBeenInitialized false
    // gets its cells only now. ClearDirty stands last so that it also covers what this call did.
    level->EnsureInitialized();
    level->ClearDirty();
    return level;
}

// Both messages made here already name the file, so callers pass them on unchanged; messages about
// fields still need the name in front.
std::optional<json> ReadJsonFile(const fs::path& file, std::string& problem) {
    std::string error;
    const auto bytes = engine::ReadWholeFile(file, error);
    if (!bytes) {
        problem = file.string() + ": cannot be read: " + error;
        return std::nullopt;
    }
    try {
        // parse throws on bad syntax. The catch turns that into a problem text like the others,
        // with the library's description of the error.
        return json::parse(bytes->begin(), bytes->end());
    } catch (const json::parse_error& e) {
        problem = file.string() + ": not JSON: " + e.what();
        return std::nullopt;
    }
}

std::string CellName(const TileData& cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// The span only views `text`, which the caller keeps alive through the call. On failure the file
// name is put in front of the reason already in `error`.
bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (engine::WriteFileAtomically(file, std::span<const std::uint8_t>(data, text.size()), error)) return true;
    error = file.string() + ": " + error;
    return false;
}

}  // namespace

// Returns at the first broken rule, in the order id, cells, obstacles, player army. The order
// within a cell matters as well: the coordinates must pass before they are used to index `seen`.
std::string CheckLevel(const TilemapData& level) {
    if (level.id < 1) return "id: " + std::to_string(level.id) + " is below 1";
    // Holds, per cell, the index of the entry that gave it plus one, so the initial 0 means not
    // given yet. If tiles[0] and tiles[7] both name (2, 3), seen[2][3] is 1 when tiles[7] comes,
    // and the message subtracts the one again to name tiles[0].
    std::array<std::array<int, TilemapData::MAX_HEIGHT>, TilemapData::MAX_WIDTH> seen{};
    bool hasPlayer = false;
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const TileData& cell = level.tiles[i];
        const auto path = [i] { return "tiles[" + std::to_string(i) + "]"; };
        // The ranges in these messages are plain text, so a change of MAX_WIDTH, MAX_HEIGHT or the
        // enums has to be carried into them by hand.
        if (cell.x < 0 || cell.x >= TilemapData::MAX_WIDTH)
            return path() + ".x: " + std::to_string(cell.x) + " is outside 0..9";
        if (cell.y < 0 || cell.y >= TilemapData::MAX_HEIGHT)
            return path() + ".y: " + std::to_string(cell.y) + " is outside 0..9";
        int& first = seen[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
        if (first)
            return path() + ": cell " + CellName(cell) + " is given twice, first in tiles[" +
                   std::to_string(first - 1) + "]";
        first = static_cast<int>(i) + 1;

        const auto tileType = static_cast<std::int32_t>(cell.tileTypeData.tileType);
        // Sticky is taken as the last tile kind, and Add below as the last object kind. A kind
        // added after them must take their place in these tests, or records that use it are
        // refused.
        if (tileType < 0 || tileType > static_cast<std::int32_t>(TileType::Sticky)) {
            return path() + ".tileTypeData.tileType: " + std::to_string(tileType) + " is not a tile kind (0..6)";
        }
        const std::int32_t value = cell.tileTypeData.tileValue;
        // tileValue is limited only for boosters, where it picks one of four directions. The other
        // tile kinds may carry any number here.
        if (cell.tileTypeData.tileType == TileType::Booster && (value < 0 || value > 3)) {
            return path() + ".tileTypeData.tileValue: booster direction " + std::to_string(value) + " is outside 0..3";
        }
        const auto objectType = static_cast<std::int32_t>(cell.tileObjectData.objectType);
        if (objectType < 0 || objectType > static_cast<std::int32_t>(TileObjectType::Add)) {
            return path() + ".tileObjectData.objectType: " + std::to_string(objectType) +
                   " is not an object kind (0..3)";
        }
        if (cell.tileObjectData.objectType == TileObjectType::Player) {
            if (cell.tileTypeData.tileType == TileType::None) {
                return path() + ".tileObjectData.objectType: a player army stands on the empty cell " + CellName(cell);
            }
            hasPlayer = true;
        }
    }
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleData& o = level.obstacles[i];
        const auto path = [i] { return "obstacles[" + std::to_string(i) + "]"; };
        // Both ends go through the same test. The tuples pair copies of the coordinates with the
        // field name, so a bad second end is reported as, for example, obstacles[2].to.
        for (const auto& [name, x, y] : {std::tuple{"from", o.fromX, o.fromY}, std::tuple{"to", o.toX, o.toY}}) {
            if (x < 0 || x >= TilemapData::MAX_WIDTH || y < 0 || y >= TilemapData::MAX_HEIGHT) {
                return path() + "." + name + ": cell (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") is outside the grid";
            }
        }
        if (o.fromX == o.toX && o.fromY == o.toY)
            return path() + ": it starts and ends on the same cell, so it never moves";
    }
    // Nothing could ever end such a level.
    if (level.isActive && !hasPlayer) return "tiles: an active level needs at least one player army";
    return {};
}

// Three stages, each run only if the one before succeeded: file and syntax, field types, record
// rules. The first names the file itself; the other two report through `what` and get the name
// here, as in "a.json: tiles[3].x: 12 is outside 0..9".
std::shared_ptr<TilemapData> ReadLevelFile(const fs::path& file, std::string& problem) {
    const auto doc = ReadJsonFile(file, problem);
    if (!doc) return nullptr;
    std::string what;
    auto level = ParseLevel(*doc, what);
    if (level && what.empty()) what = CheckLevel(*level);
    if (!what.empty()) {
        problem = file.string() + ": " + what;
        return nullptr;
    }
    return level;
}

// While the catalogue's own fields are read, one `problem` is carried along and later steps run
// only while it is empty, so the first message stands. The records are then read one by one and
// each adds its own problem, so one bad record does not hide the next. `file` keeps what was read
// even when `database` stays null.
LoadedCatalogue LoadCatalogue(const fs::path& dir) {
    LoadedCatalogue out;
    const fs::path catalogueFile = dir / CATALOGUE_FILE_NAME;
    const std::string where = catalogueFile.string() + ": ";
    std::string problem;
    const auto doc = ReadJsonFile(catalogueFile, problem);
    if (!doc) {
        // ReadJsonFile has already named the file, so `where` is not added.
        out.problems.push_back(problem);
        return out;
    }
    if (!doc->is_object()) {
        out.problems.push_back(where + "must hold a JSON object, not " + Describe(*doc));
        return out;
    }
    CatalogueFile& file = out.file;
    // Field returns null only after setting `problem`, so wherever `problem` is still empty
    // `levels` can be dereferenced.
    const json* levels = Field(*doc, {}, "levels", problem);
    if (levels && !levels->is_array()) problem = "levels: must be a list of record files, not " + Describe(*levels);
    if (problem.empty()) {
        for (std::size_t i = 0; i < levels->size() && problem.empty(); ++i) {
            const json& name = (*levels)[i];
            if (name.is_string()) {
                file.levels.push_back(name.get<std::string>());
            } else {
                problem = "levels[" + std::to_string(i) + "]: must be the name of a record file, not " + Describe(name);
            }
        }
    }
    // An empty list counts as a problem, so a database that is handed out has at least one level.
    if (problem.empty() && file.levels.empty()) problem = "levels: the catalogue lists no level";
    if (problem.empty()) ReadInt(*doc, {}, "highestID", file.highestID, problem);
    // Both fields are optional and keep the defaults of CatalogueFile, 5 and 8, when absent. The
    // pairs hold pointers into `file`, so ReadInt writes straight into it.
    for (const auto& [name, target] :
         {std::pair{"minRestartLevel", &file.minRestartLevel}, std::pair{"maxRestartLevel", &file.maxRestartLevel}}) {
        if (problem.empty() && doc->contains(name)) ReadInt(*doc, {}, name, *target, problem);
    }
    // An absent field and null both mean that there is no test level; CatalogueToJson writes null
    // for it.
    if (problem.empty() && doc->contains("testModeLevel")) {
        const json& test = (*doc)["testModeLevel"];
        if (test.is_string()) {
            file.testModeLevel = test.get<std::string>();
        } else if (!test.is_null()) {
            problem = "testModeLevel: must be the name of a record file or null, not " + Describe(test);
        }
    }
    // No record is read after a bad catalogue field, since the list and highestID are needed to
    // judge the records.
    if (!problem.empty()) {
        out.problems.push_back(where + problem);
        return out;
    }

    auto database = std::make_shared<LevelsDatabase>();
    database->highestID = file.highestID;
    database->minRestartLevel = file.minRestartLevel;
    database->maxRestartLevel = file.maxRestartLevel;
    // byFile lets the test level share a record that is already loaded. byID finds ids used twice
    // and remembers which file had the id first.
    std::map<std::string, std::shared_ptr<TilemapData>> byFile;
    std::map<std::int32_t, std::string> byID;
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const std::string& name = file.levels[i];
        const auto field = [&] { return where + "levels[" + std::to_string(i) + "]: " + name; };
        std::string recordProblem;
        auto level = ReadLevelFile(dir / name, recordProblem);
        if (!level) {
            // recordProblem starts with the record's own file. The two problems below concern the
            // catalogue entry and start with catalogue.json instead.
            out.problems.push_back(recordProblem);
            continue;
        }
        // emplace leaves the first entry in place when the id is taken, so `it` names the earlier
        // file: with id 4 in both, "b.json has id 4, as a.json does". A file listed twice is
        // caught here too, by its own id.
        const auto [it, fresh] = byID.emplace(level->id, name);
        if (!fresh) {
            out.problems.push_back(field() + " has id " + std::to_string(level->id) + ", as " + it->second + " does");
            continue;
        }
        // Only the upper bound is needed, as CheckLevel has refused ids below 1. Gaps and any
        // order of ids are accepted.
        if (level->id > file.highestID) {
            out.problems.push_back(field() + " has id " + std::to_string(level->id) + ", above highestID " +
                                   std::to_string(file.highestID) + ", so it would never be played");
            continue;
        }
        byFile.emplace(name, level);
        database->levels.push_back(level);
    }
    if (file.testModeLevel) {
        // A listed test level is the same object as in `levels`. One outside the list is read on
        // its own and is not held against the listed ids or highestID.
        const auto known = byFile.find(*file.testModeLevel);
        if (known != byFile.end()) {
            database->testModeLevel = known->second;
        } else {
            std::string recordProblem;
            database->testModeLevel = ReadLevelFile(dir / *file.testModeLevel, recordProblem);
            if (!database->testModeLevel) out.problems.push_back(recordProblem);
        }
    }
    if (out.problems.empty()) out.database = std::move(database);
    return out;
}

// Building the text by hand gives a fixed field order and one cell per line. It holds only
// numbers, booleans and fixed names, so nothing is escaped; a text field would need that. A field
// added here must be added to ParseLevel too, which ignores names it does not know.
std::string LevelToJson(const TilemapData& level) {
    // Each line ends in a comma, which is valid JSON only because the tiles list follows as the
    // last field. Add new fields before it.
    auto line = [](const char* name, const std::string& value) {
        return std::string("  \"") + name + "\": " + value + ",\n";
    };
    auto boolText = [](bool b) { return std::string(b ? "true" : "false"); };
    std::string out = "{\n";
    out += line("id", std::to_string(level.id));
    out += line("offsetX", std::to_string(level.offsetX));
    out += line("offsetY", std::to_string(level.offsetY));
    out += line("realWidth", std::to_string(level.realWidth));
    out += line("realHeight", std::to_string(level.realHeight));
    out += line("hasBeenInitialized", boolText(level.hasBeenInitialized));
    out += line("isActive", boolText(level.isActive));
    // par and the obstacles are left out when there are none, and the reader treats both as
    // optional.
    if (level.par) out += line("par", std::to_string(*level.par));
    if (!level.obstacles.empty()) {
        auto cell = [](std::int32_t x, std::int32_t y) {
            return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}";
        };
        out += "  \"obstacles\": [";
        for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
            const ObstacleData& o = level.obstacles[i];
            // The std::string makes this a concatenation; two bare character pointers cannot be
            // added.
            out += (i ? ", " : "") + std::string("{\"from\": ") + cell(o.fromX, o.fromY) +
                   ", \"to\": " + cell(o.toX, o.toY) + "}";
        }
        out += "],\n";
    }
    out += "  \"tiles\": [";
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const TileData& c = level.tiles[i];
        // The separator goes in front of each cell, so no comma follows the last one.
        out += (i ? ",\n    " : "\n    ");
        out +=
            "{\"x\": " + std::to_string(c.x) + ", \"y\": " + std::to_string(c.y) +
            ", \"tileTypeData\": {\"tileType\": " + std::to_string(static_cast<std::int32_t>(c.tileTypeData.tileType)) +
            ", \"tileValue\": " + std::to_string(c.tileTypeData.tileValue) +
            "}, \"tileObjectData\": {\"objectType\": " +
            std::to_string(static_cast<std::int32_t>(c.tileObjectData.objectType)) +
            ", \"objectValue\": " + std::to_string(c.tileObjectData.objectValue) + "}}";
    }
    out += level.tiles.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string CatalogueToJson(const CatalogueFile& catalogue) {
    // ordered_json keeps the fields in the order they are set here, where plain json would sort
    // them by name.
    nlohmann::ordered_json doc;
    doc["levels"] = catalogue.levels;
    doc["highestID"] = catalogue.highestID;
    doc["minRestartLevel"] = catalogue.minRestartLevel;
    doc["maxRestartLevel"] = catalogue.maxRestartLevel;
    doc["testModeLevel"] = catalogue.testModeLevel ? nlohmann::ordered_json(*catalogue.testModeLevel) : nullptr;
    return doc.dump(2) + "\n";
}

// Nothing is checked before writing: a record that breaks the rules is stored as it stands and
// refused when read again. Call CheckLevel first where that matters.
bool WriteLevelFile(const fs::path& file, const TilemapData& level, std::string& error) {
    return WriteText(file, LevelToJson(level), error);
}

// Writes only the catalogue itself; the record files it names are written one by one with
// WriteLevelFile.
bool WriteCatalogueFile(const fs::path& dir, const CatalogueFile& catalogue, std::string& error) {
    return WriteText(dir / CATALOGUE_FILE_NAME, CatalogueToJson(catalogue), error);
}

}  // namespace Quillmarch
