/*
 * Turns the records into JSON text and back, as an object `levels` keyed by level id. Reading is
 * all or nothing: the first bad key, field or date makes Decode answer nothing, with `error`
 * naming the place, such as levels.3.wins. Fields it does not know are ignored, so they are gone
 * once the decoded records are encoded again.
 */
#include "core/save/LevelRecordsFile.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "engine/services/JsonFile.h"

namespace Quillmarch::LevelRecordsFile {

namespace {

constexpr int kMostStars = 3;

// The whole key must be a number from 1 up that fits an int: 12 passes, while 12a, 0, -3 and an
// empty key are refused.
std::optional<int> LevelId(std::string_view key) {
    int id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc{} || end != key.data() + key.size() || id <= 0) return std::nullopt;
    return id;
}

// A whole number from 0 to `most`; a missing field reads as 0.
bool Count(const nlohmann::json& level, const char* field, int most, int& out, const std::string& at,
           std::string& error) {
    const auto it = level.find(field);
    if (it == level.end()) return true;
    const bool whole = it->is_number_integer();
    // The type is tested first because get throws on a value such as text; -1 takes its place. A
    // number written 3.0 is held as floating point, so it is refused too.
    const std::int64_t value = whole ? it->get<std::int64_t>() : -1;
    if (!whole || value < 0 || value > most) {
        error = at + "." + field + ": " + it->dump() + " is not a whole number from 0 to " + std::to_string(most);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Checks the shape only: ten characters, with dashes at positions 4 and 7 counted from 0 and
// digits elsewhere. Month and day ranges are not looked at.
bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> Encode(const LevelRecordMap& records) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [id, record] : records) {
        nlohmann::ordered_json entry;
        entry["bestMoves"] = record.bestMoves;
        entry["stars"] = record.stars;
        entry["wins"] = record.wins;
        entry["undos"] = record.undos;
        // Left out when empty, because IsDate refuses an empty text and Decode would then reject
        // the whole file.
        if (!record.firstWin.empty()) entry["firstWin"] = record.firstWin;
        levels[std::to_string(id)] = std::move(entry);
    }
    nlohmann::ordered_json root;
    root["levels"] = std::move(levels);
    const std::string text = root.dump(1) + "\n";
    return {text.begin(), text.end()};
}

std::optional<LevelRecordMap> Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    engine::JsonFault fault;
    const auto json =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fault);
    if (!json) {
        error = fault.syntax ? "not JSON: " + fault.detail : fault.NumberText();
        return std::nullopt;
    }
    if (!json->is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    LevelRecordMap records;
    const auto levels = json->find("levels");
    // An object without `levels` is valid and gives an empty map, not an error.
    if (levels == json->end()) return records;
    if (!levels->is_object()) {
        error = "levels: not an object";
        return std::nullopt;
    }
    constexpr int kMost = std::numeric_limits<int>::max();
    for (const auto& [key, level] : levels->items()) {
        const std::string at = "levels." + key;
        const auto id = LevelId(key);
        if (!id) {
            error = at + ": the key is not a level id";
            return std::nullopt;
        }
        if (!level.is_object()) {
            error = at + ": not an object";
            return std::nullopt;
        }
        LevelRecord record;
        // Stops at the first bad field, so `error` describes that one.
        if (!Count(level, "bestMoves", kMost, record.bestMoves, at, error) ||
            !Count(level, "stars", kMostStars, record.stars, at, error) ||
            !Count(level, "wins", kMost, record.wins, at, error) ||
            !Count(level, "undos", kMost, record.undos, at, error)) {
            return std::nullopt;
        }
        // The date is optional, but one that is present must be text of the right shape; the type
        // test comes first because get throws on other types.
        if (const auto date = level.find("firstWin"); date != level.end()) {
            if (!date->is_string() || !IsDate(date->get<std::string>())) {
                error = at + ".firstWin: " + date->dump() + " is not a date written YYYY-MM-DD";
                return std::nullopt;
            }
            record.firstWin = date->get<std::string>();
        }
        // Keys such as 7 and 07 give the same id; the one visited last is kept.
        records[*id] = record;
    }
    return records;
}

}  // namespace Quillmarch::LevelRecordsFile
