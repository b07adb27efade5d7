/*
 * Sets up a new document, keeps track of its windows and refreshes or deletes them. Diagram
 * windows live in windows_, explorers in a table whose emptied slots are reused, and the model
 * browser, find and relation windows each have a pointer of their own. Model changes arrive at
 * updateViews, which does nothing while updates are off or the document is closing;
 * rebuildAllWindows does not make that test. A window that goes on its own must call detachWindow
 * before it is deleted, or the destructor would delete it a second time.
 */
#include "document/ProjectDocument.h"

#include "document/ProjectDocumentWindow.h"
#include "document/RelationListWindow.h"
#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <utility>

namespace modelyard {
namespace {

constexpr std::uint32_t textNewDocumentName = 1132;
constexpr std::size_t explorerTableStep = 16;

}  // namespace

ProjectDocument::ProjectDocument()
{
    setGenOptionC(0);
    setOption8612(0);
    setOption784(0);
    setOption763(0);
    DynString name = StringCatalog::text(textNewDocumentName);
    documentTitle().assign(name.chars());
    fileName() = name;
    modelExplorers_.reserve(explorerTableStep);
}

// The windows go before the model (which the lower layers delete): a window may
// still look at the items it shows while it goes, never the other way round.
ProjectDocument::~ProjectDocument()
{
    markClosing();
    viewUpdates_ = 0;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    windows_.deleteAll();
    busy.tick();
    busy.leaveWait();
    modelBrowser_.reset();
    findWindow_.reset();
    // Its destructor forgets it again, which does no harm.
    delete std::exchange(relationWindow_, nullptr);
    // Deleting an empty slot does nothing. An explorer that detaches itself while it goes merely
    // sets its slot to null, so the loop over the table stays valid.
    for (ProjectDocumentWindow* explorer : modelExplorers_)
        delete explorer;
    modelExplorers_.clear();
}

void ProjectDocument::addWindow(ProjectDocumentWindow* window)
{
    windows_.append(window);
}

void ProjectDocument::detachWindow(ProjectDocumentWindow* window)
{
    // find makes the window the list's current entry, which detachCurrent then takes out without
    // deleting it. Explorer slots are set to null rather than erased, because a loop over the
    // table may be running; erasing would shift the later slots.
    if (windows_.find(window))
        windows_.detachCurrent();
    for (ProjectDocumentWindow*& explorer : modelExplorers_) {
        if (explorer == window)
            explorer = nullptr;
    }
}

void ProjectDocument::addModelExplorer(ProjectDocumentWindow* window)
{
    for (ProjectDocumentWindow*& slot : modelExplorers_) {
        if (!slot) {
            slot = window;
            return;
        }
    }
    // Room is added in steps of 16, from 16 to 32 to 48, and only when no emptied slot was found
    // above.
    if (modelExplorers_.size() == modelExplorers_.capacity())
        modelExplorers_.reserve(modelExplorers_.size() + explorerTableStep);
    modelExplorers_.push_back(window);
}

void ProjectDocument::setViewUpdates(bool on)
{
    // The old state is read before it is overwritten, so that switching on twice refreshes once.
    // The new state must be in place before updateViews, which tests it.
    bool wasOff = viewUpdates_ == 0;
    viewUpdates_ = on ? 1 : 0;
    if (on && wasOff)
        updateViews(0, nullptr, nullptr);
}

void ProjectDocument::updateViews(int mode, ModelClass* classA, ObjectBase* classB)
{
    if (!mayRefresh())
        return;
    // An unchecked cast: classB must be a ModelClass or null.
    auto* otherClass = static_cast<ModelClass*>(classB);
    for (ItemListIter it(windows_); it.valid();) {
        auto* window = static_cast<ProjectDocumentWindow*>(it.advance());
        ViewDefinition* view = window->viewDefinition();
        bool given = classA || otherClass;
        // A window is skipped only if it applies a view definition, at least one class was given
        // and the definition holds none of those given. For a change to class A, a window applying
        // a view of B and C is left alone; with both arguments null it is refreshed.
        if (view && window->isViewApplied() && given && !(classA && view->containsClass(classA)) &&
            !(otherClass && view->containsClass(otherClass)))
            continue;
        window->refresh(mode);
    }
    // The relation window is refreshed whichever classes were given.
    if (relationWindow_)
        relationWindow_->refresh();
}

void ProjectDocument::showRelationWindow(KitWindow* window)
{
    // The given window matters only when the relation window is created; later calls show the
    // existing one, whoever its owner is.
    if (!relationWindow_)
        relationWindow_ = new RelationListWindow(window, *this);
    relationWindow_->show();
    relationWindow_->toTop();
}

void ProjectDocument::rebuildAllWindows()
{
    // Uses refresh mode 2, where the change notices pass 0, and runs even while view updates are
    // off.
    for (ItemListIter it(windows_); it.valid();)
        static_cast<ProjectDocumentWindow*>(it.advance())->refresh(2);
    if (findWindow_)
        findWindow_->updateTitle();
    if (modelBrowser_)
        modelBrowser_->updateTitle();
    // After a save under a new name the status bar must name the new file.
    programShell().showDocumentName(fileName().toKitString());
}

void ProjectDocument::removeClassFromViews(ModelClass* modelClass)
{
    // Each definition gets the call whether or not it holds the class. One that is also in use by
    // a window gets it again below, so removing an absent class has to be harmless.
    for (ItemListIter it(views()); it.valid();)
        static_cast<ViewDefinition*>(it.advance())->removeClass(modelClass);
    for (ItemListIter it(windows_); it.valid();) {
        if (ViewDefinition* view = static_cast<ProjectDocumentWindow*>(it.advance())->viewDefinition())
            view->removeClass(modelClass);
    }
}

}  // namespace modelyard
