// Going to a model item by name, and the document's find window and model browser.
#include "views/GoToItem.h"

#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "ui/MessageBox.h"
#include "views/FindWindow.h"
#include "views/GoToChooser.h"
#include "views/ModelBrowserWindow.h"

#include <memory>
#include <vector>

namespace modelyard {
namespace {

// Null before the application object exists, in which case the dialogs below get no parent.
KitWindow* activeWindow()
{
    KitApplication* library = KitApplication::instance();
    return library ? library->activeWindow() : nullptr;
}

// Has the untyped two-pointer form a Delegate calls. The first pointer must be the document that
// goToItemHandler bound, the second a KitString or null.
long lookUpWord(void* document, void* word)
{
    return goToItemNamed(*static_cast<ProjectDocument*>(document), static_cast<KitString*>(word));
}

}  // namespace

FindWindow* findWindow(const ProjectDocument& document)
{
    // The cast is unchecked, so what setFindWindow is given has to be a FindWindow, as it is in
    // this file.
    return static_cast<FindWindow*>(document.findWindow());
}

void showFindWindow(ProjectDocument& document)
{
    if (FindWindow* window = findWindow(document)) {
        if (window->isMinimised())
            window->restore();
        // While the window was hidden, items of its hits may have left the model, so the rows are
        // checked before they are seen again.
        if (!window->isShown()) {
            window->refresh(0);
            window->show();
        }
        window->toTop();
        return;
    }
    document.setFindWindow(std::make_unique<FindWindow>(document, true));
}

void showModelBrowser(ProjectDocument& document)
{
    // A browser of another type counts as none here, and a new ModelBrowserWindow then takes its
    // place.
    if (auto* browser = dynamic_cast<ModelBrowserWindow*>(document.modelBrowser())) {
        browser->show();
        browser->toTop();
        return;
    }
    document.setModelBrowser(std::make_unique<ModelBrowserWindow>(document));
}

long goToItemNamed(ProjectDocument& document, KitString* name)
{
    if (name)
        goToItem(document, name->chars());
    return 1;
}

Delegate goToItemHandler(ProjectDocument& document)
{
    return Delegate(&document, &lookUpWord);
}

void goToItem(ProjectDocument& document, const char* name)
{
    // The search is a method of the find window, so one must exist even if the user never gets to
    // see it.
    if (!findWindow(document))
        document.setFindWindow(std::make_unique<FindWindow>(document, false));
    std::vector<ModuleUnit*> hits;
    findWindow(document)->findItems(name, true, FindScope::everything, hits);
    KitWindow* over = activeWindow();
    if (hits.size() == 1) {
        document.openItem(*hits.front());
        return;
    }
    if (hits.size() > 1) {
        GoToItemChooser chooser(over, document, hits);
        chooser.execute();
        return;
    }
    QueryBox box(over, MessageBoxStyle::yesNo | MessageBoxStyle::defaultYes, StringCatalog::kitText(noItemQuestionText));
    box.setHelpId(noItemQuestionHelp);
    if (box.execute() != resultYes)
        return;
    // The question ran modally: the window may have been closed meanwhile.
    if (!findWindow(document))
        document.setFindWindow(std::make_unique<FindWindow>(document, true));
    FindWindow* window = findWindow(document);
    if (window->isMinimised())
        window->restore();
    window->show();
    window->toTop();
    // Comes last because it also moves the focus to the search field, which belongs in a window
    // already shown and in front.
    window->setSearchText(KitString(name));
}

}  // namespace modelyard
