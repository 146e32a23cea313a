#pragma once

namespace Quillmarch::app {

// Parses the command line and runs what it asks for; answers the process exit code.
int RunCommandLine(int argc, char** argv);

}  // namespace Quillmarch::app
