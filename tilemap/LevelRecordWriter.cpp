/*
 * Renders a level record or the catalogue as JSON text and passes the bytes to the atomic file
 * functions. LevelToJson builds the fields before the tiles as an ordered document, then lays the
 * text out by hand through OneLine, while CatalogueToJson leaves the layout to the library. Both
 * kinds of file go through WriteText, which reports failure by a false result and a message that
 * starts with the path.
 */
#include <nlohmann/json.hpp>
#include <span>

#include "engine/services/AtomicFile.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch {

namespace {

using ojson = nlohmann::ordered_json;
namespace fs = std::filesystem;

// One line of JSON with a space after each colon and comma, as the record files are laid out.
std::string OneLine(const ojson& v) {
    // Works down the value by calling itself, with out.empty() as the test for the first item;
    // that holds because no item is rendered as nothing. Keys go through dump() for their quotes
    // and escapes. A cell position comes out as {"x": 3, "y": 4}.
    std::string out;
    if (v.is_object()) {
        for (const auto& [key, item] : v.items())
            out += (out.empty() ? "" : ", ") + ojson(key).dump() + ": " + OneLine(item);
        return "{" + out + "}";
    }
    if (v.is_array()) {
        for (const ojson& item : v) out += (out.empty() ? "" : ", ") + OneLine(item);
        return "[" + out + "]";
    }
    return v.dump();
}

ojson CellJson(std::int32_t x, std::int32_t y) { return {{"x", x}, {"y", y}}; }

ojson TileJson(const TileData& c) {
    ojson tile = CellJson(c.x, c.y);
    tile["tileTypeData"] = {{"tileType", static_cast<std::int32_t>(c.tileTypeData.tileType)},
                            {"tileValue", c.tileTypeData.tileValue}};
    tile["tileObjectData"] = {{"objectType", static_cast<std::int32_t>(c.tileObjectData.objectType)},
                              {"objectValue", c.tileObjectData.objectValue}};
    return tile;
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error, bool createOnly = false) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::span<const std::uint8_t> bytes(data, text.size());
    if (createOnly ? engine::CreateFileAtomically(file, bytes, error) : engine::WriteFileAtomically(file, bytes, error))
        return true;
    error = file.string() + ": " + error;
    return false;
}

}  // namespace

std::string LevelToJson(const TilemapData& level) {
    ojson head;
    head["id"] = level.id;
    head["offsetX"] = level.offsetX;
    head["offsetY"] = level.offsetY;
    head["realWidth"] = level.realWidth;
    head["realHeight"] = level.realHeight;
    head["hasBeenInitialized"] = level.hasBeenInitialized;
    head["isActive"] = level.isActive;
    // Fields that hold nothing are left out, and the reader turns a missing key back into the same
    // nothing.
    if (level.par) head["par"] = *level.par;
    if (!level.chapter.empty()) head["chapter"] = level.chapter;
    if (!level.caption.empty()) head["caption"] = level.caption;
    if (!level.obstacles.empty()) {
        // ordered_json keeps its members in a vector, so adding another key to head while this
        // reference is in use could leave it dangling.
        ojson& obstacles = head["obstacles"] = ojson::array();
        for (const ObstacleData& o : level.obstacles) {
            obstacles.push_back({{"from", CellJson(o.fromX, o.fromY)}, {"to", CellJson(o.toX, o.toY)}});
        }
    }
    // One line per field and one per cell, so that a record reads and compares well as text.
    std::string out = "{\n";
    // Each of these lines can end in a comma because the tiles always follow.
    for (const auto& [key, value] : head.items()) out += "  " + ojson(key).dump() + ": " + OneLine(value) + ",\n";
    out += "  \"tiles\": [";
    // The separator goes before each cell, since JSON allows no comma after the last one.
    for (std::size_t i = 0; i < level.tiles.size(); ++i)
        out += (i ? ",\n    " : "\n    ") + OneLine(TileJson(level.tiles[i]));
    out += level.tiles.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string CatalogueToJson(const CatalogueFile& catalogue) {
    ojson doc;
    doc["levels"] = catalogue.levels;
    doc["highestID"] = catalogue.highestID;
    doc["minRestartLevel"] = catalogue.minRestartLevel;
    doc["maxRestartLevel"] = catalogue.maxRestartLevel;
    // The key is written even when there is no value, as null.
    doc["testModeLevel"] = catalogue.testModeLevel ? ojson(*catalogue.testModeLevel) : nullptr;
    return doc.dump(2) + "\n";
}

bool WriteLevelFile(const fs::path& file, const TilemapData& level, std::string& error) {
    return WriteText(file, LevelToJson(level), error);
}

bool CreateLevelFile(const fs::path& file, const TilemapData& level, std::string& error) {
    return WriteText(file, LevelToJson(level), error, true);
}

bool WriteCatalogueFile(const fs::path& dir, const CatalogueFile& catalogue, std::string& error) {
    return WriteText(dir / CATALOGUE_FILE_NAME, CatalogueToJson(catalogue), error);
}

}  // namespace Quillmarch
