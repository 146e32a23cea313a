/*
 * Vets the files a run is asked to write, before it starts. The options that name a file are
 * gathered in a fixed order, and each goes through the same tests: its name, clashes with the
 * run's inputs and earlier outputs, then its folder. The first failure ends the check, so one
 * problem is told at a time.
 */
#include "app/RunOutputs.h"

#include <unistd.h>

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace Quillmarch::app {

namespace fs = std::filesystem;

namespace {

// The data folder's files that a run reads and keeps.
constexpr const char* kDataFiles[] = {"player.data", "prefs.json", "analytics.jsonl"};

// Follows links in the part of the path that exists, so an output yet to be written can still be
// compared; on an error it falls back to tidying the absolute path as text.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(path, ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : out;
}

// The same file by name, or by identity when both exist (a hard link).
bool Same(const fs::path& a, const fs::path& b) {
    if (Resolved(a) == Resolved(b)) return true;
    std::error_code ec;
    // An error, as when neither file exists, counts as different.
    return fs::equivalent(a, b, ec) && !ec;
}

// Only the direct parent counts: for a folder levels, levels/a.json is inside but
// levels/old/a.json is not.
bool Inside(const fs::path& file, const fs::path& dir) { return Same(Resolved(file).parent_path(), dir); }

}  // namespace

OutputProblem CheckRunOutputs(const HeadlessOptions& options, const fs::path& dataDir, const fs::path& levelsDir) {
    std::vector<std::pair<std::string, fs::path>> outputs;
    // A report of "-" is not treated as a file and skips every test.
    if (options.report && *options.report != "-") outputs.emplace_back("--report", *options.report);
    if (options.screenshot) outputs.emplace_back("--screenshot", *options.screenshot);
    if (options.audioOut) outputs.emplace_back("--audio-out", *options.audioOut);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& [option, file] = outputs[i];
        const std::string named = option + " " + file.string();
        std::error_code ec;
        // A name such as "out/" ends in an empty file name and is refused here even if no such
        // folder exists.
        if (file.empty() || file.filename().empty() || file.filename() == "." || file.filename() == "..") {
            return {option + " '" + file.string() + "': not a file name", 2};
        }
        if (fs::is_directory(file, ec)) return {named + ": is a folder", 2};
        if (options.levelFile && Same(file, *options.levelFile)) {
            return {named + ": is the --level-file the run plays; not writing over it", 2};
        }
        if (Inside(file, levelsDir)) {
            return {
                named + ": lies in the catalogue folder " + levelsDir.string() + " the run reads; not writing there",
                2};
        }
        for (const char* name : kDataFiles) {
            if (Same(file, dataDir / name)) return {named + ": is the game's own " + name + "; not writing over it", 2};
        }
        // Looking back only compares each pair once, and the message names the earlier option.
        for (std::size_t j = 0; j < i; ++j) {
            if (Same(file, outputs[j].second)) return {named + ": is also the " + outputs[j].first + " file", 2};
        }
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        // A report that cannot be written has always been a bad option; a picture's or a sound's
        // missing folder is a set-up fault.
        const int missing = option == "--report" ? 2 : 1;
        if (!fs::is_directory(folder, ec)) {
            return {named + ": the folder " + folder.string() + " does not exist", missing};
        }
        if (::access(folder.c_str(), W_OK) != 0) {
            return {named + ": cannot be written in " + folder.string(), missing};
        }
    }
    return {};
}

}  // namespace Quillmarch::app
