/*
 * Hands the process arguments to RunCommandLine and returns its answer as exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return Quillmarch::app::RunCommandLine(argc, argv); }
