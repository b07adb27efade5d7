/*
 * Keeps the installed windows in one function-local slot, made on first use, through which both
 * install and lookup go.
 */
#include "document/DocumentWindows.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<DocumentWindows>& slot()
{
    static ServiceSlot<DocumentWindows> service;
    return service;
}

}  // namespace

DocumentWindows& documentWindows()
{
    return slot().get();
}

void installDocumentWindows(DocumentWindows* windows)
{
    slot().install(windows);
}

}  // namespace modelyard
