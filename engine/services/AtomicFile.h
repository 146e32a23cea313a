#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Replaces `path` with `bytes` so that a crash or a full disk leaves either the old file or the
// new one, never a mix: write a temporary file beside it, flush and sync it, rename it over.
// The temporary file gets a fresh, unguessable name and is created exclusively, so a link or a
// file planted beside the target is never followed or written through. Temporary files that a
// killed run left behind are removed once they are a minute old.
// On failure answers false with the reason in `error`, and the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

// As above, with the temporary file's name suffixes drawn from `suffixes` (tests plant files at
// the names it will answer).
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                         const std::function<std::string()>& suffixes);

// Removes the temporary files WriteFileAtomically left beside `path` when it was killed, those
// last written at least `olderThan` ago (any, with zero), never a folder or a file of another name.
void RemoveLeftoverTemps(const std::filesystem::path& path, std::chrono::seconds olderThan);

// As WriteFileAtomically, but only where no file is: when `path` exists (or appears meanwhile,
// written by another process) it is left as it is and the answer is false, "it already exists".
bool CreateFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

// Appends `line` to `path` (made when missing, never through a link) whole or not at all: what a
// failed write left of it is cut off again. False with the reason in `error`.
bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error);

// Whole file, or nothing with the reason in `error`: also when `path` is not a regular file or
// holds more than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string& error,
                                                       std::size_t maxBytes = SIZE_MAX);

}  // namespace engine
