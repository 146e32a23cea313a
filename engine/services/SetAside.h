#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// How many damaged copies of one file are kept beside it.
inline constexpr int kMaxSetAsideCopies = 100;

// Moves a damaged `file` out of the way without deleting anything: to `file.corrupt`, or to
// `file.corrupt.1`, `file.corrupt.2`, ... when the earlier names are taken. Answers the new
// name, or nothing with the reason in `error` when the file stays where it is.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
