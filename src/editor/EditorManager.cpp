#include "editor/EditorManager.h"

#include <memory>

namespace modelyard {
namespace {

EditorManager* firstManager = nullptr;

// The views belong to their hosts.
int keepView(void*)
{
    return 1;
}

}  // namespace

EditorManager::EditorManager(KitProfile* profile) : settings_(profile)
{
    if (!firstManager)
        firstManager = this;
}

EditorManager::~EditorManager()
{
    if (firstManager == this)
        firstManager = nullptr;
}

EditorManager& EditorManager::instance()
{
    if (!firstManager) {
        static EditorManager standIn(nullptr);
        firstManager = &standIn;
    }
    return *firstManager;
}

void EditorManager::registerView(EditorView* view)
{
    if (view && !openViews_.contains(view))
        openViews_.append(view, keepView);
}

void EditorManager::unregisterView(EditorView* view)
{
    if (openViews_.contains(view))
        openViews_.detachCurrent();
}

}  // namespace modelyard
