#pragma once

#include <filesystem>
#include <string>

#include "app/HeadlessRunner.h"

namespace Quillmarch::app {

// What is wrong with where a run would put its report, picture and sound, empty when each can be
// written at the end: every name is a file's, in a folder that exists, and none is a file the run
// reads (its level record, its catalogue's folder, the data folder's own files) or another
// output. Checked before anything is opened, so a refused run leaves every file as it was.
struct OutputProblem {
    std::string message;
    // 2 for names that can never be right and a report that cannot be written, 1 for a picture's
    // or a sound's folder that is missing or read-only (a set-up fault).
    int exitCode = 0;
};
OutputProblem CheckRunOutputs(const HeadlessOptions& options, const std::filesystem::path& dataDir,
                              const std::filesystem::path& levelsDir);

}  // namespace Quillmarch::app
