/*
 * Turns the JSON text of a level record into a TilemapData, or into a list of what is wrong with
 * it. The entry points at the end parse the text and hand the document to ReadLevel, which calls
 * ParseLevel for the fields and then CheckLevelProblems for the rules. A wrong field leaves the
 * readers as a FieldFault, so just the first one is reported, while broken rules come back
 * together. A level is returned only when the list of problems stays empty.
 */
#include "tilemap/LevelCheck.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/RecordFields.h"

namespace Quillmarch {

namespace {

namespace fs = std::filesystem;
using namespace recordfields;

// Each Path points at its parent on the stack, so a fault deep in a cell can name the whole way to
// it: tiles, index 2, tileTypeData, tileValue. The parents have to outlive the children. The kinds
// are cast from plain numbers, with no range test at this point.
TileData ReadCell(const json& v, const Path& path) {
    Object(v, path);
    TileData cell;
    cell.x = Int(v, path, "x");
    cell.y = Int(v, path, "y");
    const json& typeData = Object(v, path, "tileTypeData");
    const Path typePath{&path, "tileTypeData"};
    cell.tileTypeData.tileType = static_cast<TileType>(Int(typeData, typePath, "tileType"));
    cell.tileTypeData.tileValue = Int(typeData, typePath, "tileValue");
    const json& objectData = Object(v, path, "tileObjectData");
    const Path objectPath{&path, "tileObjectData"};
    cell.tileObjectData.objectType = static_cast<TileObjectType>(Int(objectData, objectPath, "objectType"));
    cell.tileObjectData.objectValue = Int(objectData, objectPath, "objectValue");
    return cell;
}

// An obstacle's end, {"x": .., "y": ..}.
std::pair<std::int32_t, std::int32_t> ReadEnd(const json& obstacle, const Path& path, const char* name) {
    const json& end = Object(obstacle, path, name);
    const Path endPath{&path, name};
    return {Int(end, endPath, "x"), Int(end, endPath, "y")};
}

// The optional list of moving obstacles.
void ReadObstacles(const json& doc, TilemapData& level) {
    const auto list = doc.find("obstacles");
    if (list == doc.end()) return;
    if (!list->is_array()) Fail(Path{nullptr, "obstacles"}, "must be a list, not " + Describe(*list));
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Path path{nullptr, "obstacles", i};
        const json& item = Object((*list)[i], path);
        ObstacleData o;
        std::tie(o.fromX, o.fromY) = ReadEnd(item, path, "from");
        std::tie(o.toX, o.toY) = ReadEnd(item, path, "to");
        level.obstacles.push_back(o);
    }
}

void ReadTiles(const json& doc, TilemapData& level) {
    const Path path{nullptr, "tiles"};
    const auto tiles = doc.find("tiles");
    if (tiles == doc.end()) {
        // A record that was never initialised gets its cells when it is loaded.
        if (level.hasBeenInitialized) Fail(path, "missing");
        return;
    }
    if (!tiles->is_array()) Fail(path, "must be a list, not " + Describe(*tiles));
    // An empty list passes with the flag off and then means the same as no list.
    if (!level.hasBeenInitialized && !tiles->empty()) {
        Fail(path, "cells are given but hasBeenInitialized is false, so they would be replaced by empty cells");
    }
    level.tiles.reserve(tiles->size());
    // The unnamed Path lives until the whole expression ends, which covers the ReadCell call that
    // points at it.
    for (std::size_t i = 0; i < tiles->size(); ++i) level.tiles.push_back(ReadCell((*tiles)[i], {nullptr, "tiles", i}));
}

// A short line of text, or empty when the record has none.
std::string OptionalText(const json& doc, const char* name) {
    constexpr std::size_t kMostCharacters = 120;
    const auto it = doc.find(name);
    if (it == doc.end()) return {};
    if (!it->is_string()) Fail(Path{nullptr, name}, "must be text, not " + Describe(*it));
    std::string text = it->get<std::string>();
    // size() counts bytes, not letters: 120 ASCII letters fit, but only 60 that take two bytes
    // each in UTF-8.
    if (text.size() > kMostCharacters) {
        Fail(Path{nullptr, name},
             "is " + std::to_string(text.size()) + " bytes long, more than " + std::to_string(kMostCharacters));
    }
    return text;
}

// The record's fields by type; the record's rules are checked afterwards.
std::shared_ptr<TilemapData> ParseLevel(const json& doc) {
    if (!doc.is_object()) Fail({}, "must hold a JSON object, not " + Describe(doc));
    auto level = std::make_shared<TilemapData>();
    level->id = Int(doc, {}, "id");
    level->offsetX = Int(doc, {}, "offsetX");
    level->offsetY = Int(doc, {}, "offsetY");
    level->realWidth = Int(doc, {}, "realWidth");
    level->realHeight = Int(doc, {}, "realHeight");
    level->hasBeenInitialized = Bool(doc, {}, "hasBeenInitialized");
    level->isActive = Bool(doc, {}, "isActive");
    if (doc.contains("par")) {
        level->par = Int(doc, {}, "par");
        // PackLevelCode stores par - 1 as an unsigned number, so a par of 0 would wrap around
        // there.
        if (*level->par < 1) Fail(Path{nullptr, "par"}, std::to_string(*level->par) + " is below 1");
    }
    level->chapter = OptionalText(doc, "chapter");
    level->caption = OptionalText(doc, "caption");
    ReadTiles(doc, *level);
    ReadObstacles(doc, *level);
    // ReadTiles has to see hasBeenInitialized as the document gives it, so cells are filled in
    // only afterwards. ClearDirty comes last so that a level just read does not count as changed.
    level->EnsureInitialized();
    level->ClearDirty();
    return level;
}

std::shared_ptr<TilemapData> ReadLevel(const std::optional<json>& doc, std::vector<std::string>& problems) {
    if (!doc) return nullptr;
    std::shared_ptr<TilemapData> level;
    try {
        level = ParseLevel(*doc);
    } catch (const FieldFault& fault) {
        problems.push_back(fault.what());
        return nullptr;
    }
    // The list is replaced, not extended; nothing is lost, since a missing document or a
    // FieldFault has returned by now.
    problems = CheckLevelProblems(*level);
    return problems.empty() ? level : nullptr;
}

}  // namespace

std::shared_ptr<TilemapData> ReadLevelText(std::string_view text, std::vector<std::string>& problems) {
    problems.clear();
    std::string problem;
    const auto doc = ParseDocument(text, problem);
    if (!doc) problems.push_back(problem);
    // Without a document ReadLevel returns null and leaves the problem just added in place.
    return ReadLevel(doc, problems);
}

std::shared_ptr<TilemapData> ReadLevelFile(const fs::path& file, std::vector<std::string>& problems) {
    problems.clear();
    std::string problem;
    const auto doc = ReadDocument(file, problem);
    if (!doc) {
        problems.push_back(problem);
        return nullptr;
    }
    auto level = ReadLevel(doc, problems);
    for (std::string& p : problems) p = file.string() + ": " + p;
    return level;
}

// Keeps the first problem alone and empties `problem` on success, so text from an earlier call
// does not linger.
std::shared_ptr<TilemapData> ReadLevelFile(const fs::path& file, std::string& problem) {
    std::vector<std::string> problems;
    auto level = ReadLevelFile(file, problems);
    problem = problems.empty() ? std::string() : problems.front();
    return level;
}

}  // namespace Quillmarch
