#pragma once

#include <filesystem>
#include <string>

#include "content/GameAssets.h"

namespace Quillmarch::content {

// The shipped catalogue folder.
std::filesystem::path ShippedLevelsDir();

// Loads the level catalogue of `levelsDir`, whose records are read as the game first needs them
// (LevelsDatabase::ReadingProblems), and the ground colours. Answers false with the first
// problem, naming the file and the field.
bool LoadLevelAssets(const std::filesystem::path& levelsDir, GameAssets& assets, std::string& problem);

}  // namespace Quillmarch::content
