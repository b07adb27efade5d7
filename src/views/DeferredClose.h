#pragma once
// closeDeferred: how the document's browsing windows close.

#include "document/ProjectDocument.h"
#include "ui/ProgramShell.h"

namespace modelyard {

// Hides the window and lets it leave its document at once (leave is told the
// document); the window itself goes once the close request is over, and a request
// meanwhile only answers true.
template <class Window, class Leave>
bool closeDeferred(Window& window, bool& closing, ProjectDocument*& document, Leave leave)
{
    if (closing)
        return true;
    closing = true;
    window.onDeactivate();
    window.hide();
    if (document)
        leave(*document);
    document = nullptr;
    programShell().postDeleteLater(&window);
    return true;
}

}  // namespace modelyard
