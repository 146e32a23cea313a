#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// What a settings file says when it does not hold one JSON object; each text follows "<file>: ".
struct JsonObjectFileMessages {
    std::string_view notJson;
    std::string_view notObject;
    // Follows notJson with the parser's own account of where the text went wrong.
    bool withParserDetail = false;
};

// The file's one JSON object, or nothing with the reason in `problem`: "<file>: cannot be read" when it
// cannot be opened, otherwise the matching text of `messages`.
std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file,
                                                 const JsonObjectFileMessages& messages, std::string& problem);

}  // namespace engine
