/*
 * Turns JSON text or files into documents and the library's exceptions into a JsonFault. ParseJson
 * hands the parser a PlaceTracker, whose stack of open objects and lists yields the path of a
 * number that does not fit. ReadJsonObjectFile reads the file under a size limit, parses it
 * through ParseJson and then insists on an object at the top level.
 */
#include "engine/services/JsonFile.h"

#include <vector>

#include "engine/services/AtomicFile.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Follows the parser through the document, so that a fault found inside a value can name its place.
class PlaceTracker {
public:
    // Start events push a frame and end events pop it, so the stack mirrors the containers open at
    // that moment. Returning true keeps the value in the document.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                // Counted in the enclosing list first, because the new frame then becomes the
                // innermost one.
                EnterValue();
                _frames.push_back({false, 0, {}});
                break;
            case json::parse_event_t::array_start:
                EnterValue();
                _frames.push_back({true, 0, {}});
                break;
            case json::parse_event_t::key:
                // The key stays until the next one in the same object, so it names the value now
                // being read.
                if (!_frames.empty() && parsed.is_string()) _frames.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::value:
                EnterValue();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!_frames.empty()) _frames.pop_back();
                break;
        }
        return true;
    }

    // The place of the value being read when the parser stopped.
    std::string Place() const {
        std::string text;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            if (f.array) {
                // An item of the innermost list has not been counted yet; those of outer lists have.
                const std::size_t index = i + 1 == _frames.size() ? f.items : f.items - 1;
                // For tiles[3].x the list has counted four items once the fourth object opens, and
                // 4 - 1 gives 3. A number that fails directly in a list after two items is not
                // counted, so the 2 stands as it is.
                text += "[" + std::to_string(index) + "]";
            } else {
                text += (text.empty() ? "" : ".") + f.key;
            }
        }
        return text;
    }

private:
    struct Frame {
        bool array;
        std::size_t items;
        std::string key;
    };

    void EnterValue() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().items;
    }

    std::vector<Frame> _frames;
};

// The number as the parser quotes it, cut short when it is long.
std::string QuotedNumber(const std::string& what) {
    constexpr std::size_t kMaxShown = 32;
    const auto first = what.find('\'');
    const auto last = what.rfind('\'');
    // Fewer than two quote marks leave nothing to cut out. A message holding '1e999' gives "the
    // number 1e999".
    if (first == std::string::npos || last <= first) return "a number";
    std::string number = what.substr(first + 1, last - first - 1);
    if (number.size() > kMaxShown) number = number.substr(0, kMaxShown) + "...";
    return "the number " + number;
}

}  // namespace

std::string JsonFault::NumberText() const { return field.empty() ? detail : field + ": " + detail; }

std::optional<json> ParseJson(std::string_view text, JsonFault& fault) {
    PlaceTracker tracker;
    try {
        // Passed by reference because the parser takes its callback by value; a copy would collect
        // the frames and leave this tracker empty.
        return json::parse(text, std::ref(tracker));
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so its handler has to stand before the general
        // one.
        fault = {true, {}, e.what()};
    } catch (const json::exception& e) {
        fault = {false, tracker.Place(), QuotedNumber(e.what()) + " is too large"};
    }
    return std::nullopt;
}

std::optional<json> ReadJsonObjectFile(const std::filesystem::path& file, const JsonObjectFileMessages& messages,
                                       std::string& problem) {
    const std::string where = file.string() + ": ";
    std::string error;
    const auto bytes = ReadWholeFile(file, error, MAX_JSON_FILE_BYTES);
    if (!bytes) {
        // One text serves every refusal of the read, the size limit included.
        problem = where + "cannot be read";
        return std::nullopt;
    }
    JsonFault fault;
    auto doc = ParseJson({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, fault);
    if (!doc) {
        problem =
            where + (fault.syntax ? std::string(messages.notJson) + (messages.withParserDetail ? fault.detail : "")
                                  : fault.NumberText());
        return std::nullopt;
    }
    if (!doc->is_object()) {
        problem = where + std::string(messages.notObject);
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
