#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Reading the fields of the level and catalogue files. Readers throw a FieldFault where a value is
// wrong and turn it into their problem text once, where they return.
namespace Quillmarch::recordfields {

using json = nlohmann::json;

// Where a value sits in the document, e.g. tiles[3].tileTypeData; spelled out only for a message.
struct Path {
    const Path* parent = nullptr;
    const char* name = nullptr;
    // Set for an item of the list `name`.
    std::optional<std::size_t> index;

    Path(const Path* parent = nullptr, const char* name = nullptr, std::optional<std::size_t> index = std::nullopt)
        : parent(parent), name(name), index(index) {}

    std::string Text() const;
};

// "<field>: <what is wrong>".
class FieldFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const Path& where, const std::string& what);

// A value as a message shows it: a number or flag as written, "the text ...", "a list", ...
std::string Describe(const json& v);

// A required field of `obj`; "<path>.<name>: missing" when it is absent.
const json& Field(const json& obj, const Path& path, const char* name);
std::int32_t Int(const json& v, const Path& where);
std::int32_t Int(const json& obj, const Path& path, const char* name);
bool Bool(const json& obj, const Path& path, const char* name);
const json& Object(const json& v, const Path& where);
const json& Object(const json& obj, const Path& path, const char* name);

// The file's JSON document, or nothing with "<file>: <what is wrong>" in `problem`.
std::optional<json> ReadDocument(const std::filesystem::path& file, std::string& problem);
// The same for text already read; `problem` then has no file name in front.
std::optional<json> ParseDocument(std::string_view text, std::string& problem);

}  // namespace Quillmarch::recordfields
