/*
 * Keeps the installed shell in one function-local slot, made on first use and shared by install
 * and lookup.
 */
#include "document/DocumentShell.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<DocumentShell>& slot()
{
    static ServiceSlot<DocumentShell> service;
    return service;
}

}  // namespace

DocumentShell& documentShell()
{
    return slot().get();
}

void installDocumentShell(DocumentShell* shell)
{
    slot().install(shell);
}

}  // namespace modelyard
