#pragma once
// The one report of a failed internal consistency check: source file and line.

namespace modelyard {

// Receives every failed check. The default handler writes the place to standard error.
using FailedCheckHandler = void (*)(const char* sourceFile, int line);

// Reports a failed check through the installed handler. The caller decides what
// happens next; the report itself never stops the program.
void reportFailedCheck(const char* sourceFile, int line);

// Installs a handler (none restores the default) and returns the previous one.
FailedCheckHandler setFailedCheckHandler(FailedCheckHandler handler);

}  // namespace modelyard

// Reports the current source file and line.
#define MODELYARD_FAILED_CHECK() ::modelyard::reportFailedCheck(__FILE__, __LINE__)
