#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// No JSON file of the game comes near this; a larger one is refused before it is parsed.
inline constexpr std::size_t MAX_JSON_FILE_BYTES = std::size_t{16} << 20;

// Why a text is not a JSON document.
struct JsonFault {
    // True for a syntax error; false for a number too large for a double.
    bool syntax = true;
    // The place of the number too large, e.g. tiles[3].x; empty at the top level.
    std::string field;
    // The parser's own account of a syntax error, or which number is too large.
    std::string detail;

    // "<field>: <detail>" for a number too large.
    std::string NumberText() const;
};

// Parses one JSON document; nothing with the reason in `fault`. Every error of the JSON library
// ends here, so a reader never sees its exceptions.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonFault& fault);

// What a settings file says when it does not hold one JSON object; each text follows "<file>: ".
struct JsonObjectFileMessages {
    std::string_view notJson;
    std::string_view notObject;
    // Follows notJson with the parser's own account of where the text went wrong.
    bool withParserDetail = false;
};

// The file's one JSON object, or nothing with the reason in `problem`: "<file>: cannot be read" when it
// cannot be opened, "<file>: <field>: ..." for a number too large, otherwise the matching text of `messages`.
std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file,
                                                 const JsonObjectFileMessages& messages, std::string& problem);

}  // namespace engine
