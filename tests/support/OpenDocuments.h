#pragma once
// Closes every document the application holds, discarding their changes, so that a test
// leaves no document behind for the next.

#include "app/Application.h"
#include "document/ProjectDocument.h"

namespace modelyard {

inline void discardOpenDocuments()
{
    Application& application = Application::instance();
    while (!application.documents().empty()) {
        application.documents().back()->setModified(false);
        application.documents().back()->close(false);
    }
}

}  // namespace modelyard
