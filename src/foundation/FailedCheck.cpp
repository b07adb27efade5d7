/*
 * Hands each failed check to one replaceable handler shared by the whole program; the pointer
 * starts at the standard-error writer and is never null, since installing none puts that writer
 * back.
 */
#include "foundation/FailedCheck.h"

#include <cstdio>

namespace modelyard {
namespace {

void writeToStandardError(const char* sourceFile, int line)
{
    std::fprintf(stderr, "Internal check failed: %s, line %d\n", sourceFile ? sourceFile : "?", line);
}

FailedCheckHandler currentHandler = writeToStandardError;

}  // namespace

void reportFailedCheck(const char* sourceFile, int line)
{
    currentHandler(sourceFile, line);
}

FailedCheckHandler setFailedCheckHandler(FailedCheckHandler handler)
{
    FailedCheckHandler previous = currentHandler;
    currentHandler = handler ? handler : writeToStandardError;
    return previous;
}

}  // namespace modelyard
