#include "engine/services/JsonFile.h"

#include <fstream>

namespace engine {

std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file,
                                                 const JsonObjectFileMessages& messages, std::string& problem) {
    const std::string where = file.string() + ": ";
    std::ifstream in(file);
    if (!in) {
        problem = where + "cannot be read";
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        problem = where + std::string(messages.notJson) + (messages.withParserDetail ? e.what() : "");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problem = where + std::string(messages.notObject);
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
