/*
 * Turns JSON text into a document and reads required, typed fields from it. The field readers go
 * through Field and end in Fail, which throws with the path of the bad value, while ReadDocument
 * and ParseDocument return nothing and fill `problem` instead. A path is a chain of small structs
 * linked by pointer, and its text is put together only once a message is needed.
 */
#include "tilemap/RecordFields.h"

#include <limits>

#include "engine/services/AtomicFile.h"
#include "engine/services/JsonFile.h"

namespace Quillmarch::recordfields {

// Recurses to the root first, so the parts come out from the outside in. A root without name or
// index adds nothing, and so no leading dot. Parents are held by plain pointer and must outlive
// the call.
std::string Path::Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (name) text = text.empty() ? std::string(name) : text + "." + name;
    if (index) text += "[" + std::to_string(*index) + "]";
    return text;
}

void Fail(const Path& where, const std::string& what) {
    const std::string place = where.Text();
    throw FieldFault(place.empty() ? what : place + ": " + what);
}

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
        default:
            return "something else";
    }
}

// On a value that is not an object, find gives end() and the field is reported as missing, so
// check with Object first for a clearer message. The reference returned points into `obj`.
const json& Field(const json& obj, const Path& path, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end()) Fail(Path{&path, name}, "missing");
    return *it;
}

std::int32_t Int(const json& v, const Path& where) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // A number written as 3.0 is stored as a float and is refused here too.
    if (!v.is_number_integer()) Fail(where, "must be a whole number, not " + Describe(v));
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range check.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                             : v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
    if (!fits) Fail(where, v.dump() + " does not fit in 32 bits");
    return static_cast<std::int32_t>(v.get<std::int64_t>());
}

std::int32_t Int(const json& obj, const Path& path, const char* name) {
    return Int(Field(obj, path, name), Path{&path, name});
}

bool Bool(const json& obj, const Path& path, const char* name) {
    const json& v = Field(obj, path, name);
    if (!v.is_boolean()) Fail(Path{&path, name}, "must be true or false, not " + Describe(v));
    return v.get<bool>();
}

const json& Object(const json& v, const Path& where) {
    if (!v.is_object()) Fail(where, "must be an object, not " + Describe(v));
    return v;
}

const json& Object(const json& obj, const Path& path, const char* name) {
    return Object(Field(obj, path, name), Path{&path, name});
}

std::optional<json> ParseDocument(std::string_view text, std::string& problem) {
    engine::JsonFault fault;
    auto doc = engine::ParseJson(text, fault);
    if (!doc) problem = fault.syntax ? "not JSON: " + fault.detail : fault.NumberText();
    return doc;
}

std::optional<json> ReadDocument(const std::filesystem::path& file, std::string& problem) {
    std::string error;
    const auto bytes = engine::ReadWholeFile(file, error, engine::MAX_JSON_FILE_BYTES);
    if (!bytes) {
        problem = file.string() + ": cannot be read: " + error;
        return std::nullopt;
    }
    // The view points into `bytes`, which stays alive until parsing is done.
    auto doc = ParseDocument({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, problem);
    if (!doc) problem = file.string() + ": " + problem;
    return doc;
}

}  // namespace Quillmarch::recordfields
