/*
 * Implements the three interfaces through which the model reaches windows and dialogs, the current
 * user and the application's settings, so that model code need not include the dialog classes or
 * Application. installModelProviders registers one object for each interface, and calls on them
 * are passed on to a dialog, a window or the Application instance. The objects hold no data of
 * their own: a dialog that stays open is remembered in a pointer belonging to the caller.
 */
#include "app/ModelProviders.h"

#include "app/Application.h"
#include "app/UserRecord.h"
#include "dialogs/BaseClassLinkDialogs.h"
#include "dialogs/ClassPropertiesDialog.h"
#include "dialogs/ClassSecondaryDialog.h"
#include "dialogs/ClassTagTextDialog.h"
#include "dialogs/CodeItemModulesDialog.h"
#include "dialogs/DataTypeEditor.h"
#include "dialogs/ItemOrderDialog.h"
#include "dialogs/MemberWindowDispatch.h"
#include "dialogs/ModulePropertiesDialog.h"
#include "dialogs/ModuleTextsDialog.h"
#include "dialogs/ModuleUnitDialogs.h"
#include "dialogs/RelationDialog.h"
#include "dialogs/SelectedMembersDialog.h"
#include "dialogs/ViewDefinitionDialog.h"
#include "dialogs/ViewGridDialog.h"
#include "model/DocumentHost.h"
#include "model/ItemWindows.h"
#include "model/ModelClass.h"
#include "model/ModelUser.h"
#include "ui/ProgramShell.h"
#include "views/ClassWindow.h"

namespace modelyard {
namespace {

// Serves new and already open dialogs alike, so asking for an open dialog again brings it to the
// front with the focus.
void raise(AppDialog& dialog)
{
    dialog.show();
    dialog.toTop();
    dialog.grabFocus();
}

// The methods follow three patterns. Those named make return a new dialog without showing it, and
// the caller takes charge of the pointer. Those named run execute a dialog and return when it is
// finished. Those with a kept parameter create the dialog once and raise it on later calls.
class ApplicationItemWindows final : public ItemWindows {
public:
    // A window the class already has is shown, brought forward and returned. Only without one is a
    // new window made, and that one is returned without being shown here.
    ClassWindow* openClassWindow(ModelClass& modelClass) override
    {
        ClassWindow* window = modelClass.classWindow();
        if (!window)
            return new ClassWindow(modelClass);
        window->show();
        window->toTop();
        return window;
    }
    void classMemberChanged(ClassWindow& window, ClassMember* member, bool removed) override
    {
        window.memberChanged(member, removed);
    }
    // A null pointer is harmless here, but the caller's own pointer is not reset.
    void deleteClassWindow(ClassWindow* window) override { delete window; }
    // Null when the class has no window open.
    KitTopWindow* classTopWindow(const ModelClass& modelClass) override { return modelClass.classWindow(); }

    AppDialog* makeClassPropertiesDialog(KitWindow* parent, ModelClass& modelClass) override
    {
        return new ClassPropertiesDialog(parent, modelClass);
    }
    AppDialog* makeClassSecondaryDialog(KitWindow* parent, ModelClass& modelClass) override
    {
        return new ClassSecondaryDialog(parent, modelClass);
    }
    AppDialog* makeRelationDialog(KitWindow* parent, Relation& relation, bool isNew) override
    {
        return new RelationDialog(parent, relation, isNew);
    }
    void runClassTagTextDialog(KitWindow* parent, ModelClass& modelClass) override
    {
        // The dialog lives on the stack, so it is gone when the call returns and nobody has to
        // delete it.
        ClassTagTextDialog dialog(parent, modelClass);
        dialog.execute();
    }
    AppDialog* makeBaseClassEditor(KitWindow* parent, BaseClassRef& link, ModelClass& base,
                                   ModelClass& derived) override
    {
        // The namespace is needed: inside the class the plain name finds this method first, and
        // the call would recurse without end.
        return modelyard::makeBaseClassEditor(parent, link, base, derived);
    }
    AppDialog* makeCodeItemModulesDialog(KitWindow* parent, ClassCodeItem& item) override
    {
        return new CodeItemModulesDialog(parent, item);
    }

    void openMemberEditor(ClassMember& member, KitWindow* parent) override { showMemberEditor(member, parent); }
    void openMemberDialog(ClassMember& member, KitWindow* parent) override { showMemberDialog(member, parent); }

    AppDialog* makeDataTypeEditor(KitWindow* parent, DataTypeItem& dataType) override
    {
        return new DataTypeEditor(parent, dataType);
    }
    AppDialog* makeViewDefinitionDialog(KitWindow* parent, ViewDefinition& view) override
    {
        return new ViewDefinitionDialog(parent, view);
    }

    void openModuleDialog(KitWindow* parent, SourceModule& module, ModulePropertiesDialog*& kept) override
    {
        // kept refers to the caller's pointer, so the new dialog is stored there. While it is set,
        // parent and module are not used; whoever deletes the dialog has to set the pointer to
        // null, or the next call raises a dialog that no longer exists.
        if (!kept)
            kept = new ModulePropertiesDialog(parent, module);
        raise(*kept);
    }
    void deleteModuleDialog(ModulePropertiesDialog* dialog) override
    {
        if (!dialog)
            return;
        // The dialog lets go of its module before its destructor runs. The null test above is
        // needed for this call, since the delete alone would accept null.
        dialog->forgetModule();
        delete dialog;
    }
    void moduleUnitChanged(ModulePropertiesDialog& dialog, ModuleUnit& unit, bool removed) override
    {
        dialog.onUnitChanged(unit, removed);
    }
    // Over the main window: a dialog that opened it may close first.
    void openModuleTextsDialog(SourceModule& module, AppDialog*& kept) override
    {
        if (!kept)
            kept = new ModuleTextsDialog(programShell().mainWindow(), module);
        raise(*kept);
    }
    void openUnitDialog(KitWindow* parent, ValueUnit& unit, AppDialog*& kept) override
    {
        if (!kept)
            kept = makeModuleUnitDialog(parent, unit);
        // makeModuleUnitDialog may yield no dialog for a unit. Then kept stays null, nothing is
        // raised, and the next call tries again.
        if (kept)
            raise(*kept);
    }

    std::uint16_t runItemOrderDialog(KitWindow* parent, ItemOrderSource& source) override
    {
        ItemOrderDialog dialog(parent, source);
        // The value that ended the dialog is passed on unchanged, and the caller has to interpret
        // it.
        return dialog.execute();
    }
    std::uint16_t runGridDialog(KitWindow* parent, ViewGrid& grid) override
    {
        ViewGridDialog dialog(parent, grid);
        return dialog.execute();
    }
    bool runSelectedMembersDialog(KitWindow* parent, ModelClass& modelClass, ItemList& members) override
    {
        // Qualified for the same reason as in makeBaseClassEditor: the method would otherwise call
        // itself.
        return modelyard::runSelectedMembersDialog(parent, modelClass, members);
    }
};

class ApplicationModelUser final : public ModelUser {
public:
    const char* shortName() override { return Application::instance().currentUser().shortName.chars(); }
    const char* groupName() override
    {
        UserGroup* group = Application::instance().currentGroup();
        // Null means that there is no current group, which callers must tell apart from a group
        // with an empty name.
        return group ? group->name.chars() : nullptr;
    }
    bool mayChange(const char* ownerGroupName) override { return currentUserMayChange(ownerGroupName); }
};

// Settings are fetched from the application at each call and not stored here, so a changed line
// width or path style is seen at the next call.
class ApplicationDocumentHost final : public DocumentHost {
public:
    const TypeMappingList& defaultTypeMappings() override { return Application::instance().defaultTypeMappings(); }
    void forgetDocument(DocumentBase* document) override { Application::instance().forgetDocument(document); }
    std::int32_t pathStyle() override { return Application::instance().pathStyle(); }
    int lineWidth() override { return Application::instance().lineWidth(); }
};

}  // namespace

// The providers are function statics because the registered pointers must stay valid after this
// function returns. They are made on the first call, and a second call would register the same
// objects again.
void installModelProviders()
{
    static ApplicationItemWindows windows;
    installItemWindows(&windows);
    static ApplicationModelUser user;
    installModelUser(&user);
    static ApplicationDocumentHost host;
    installDocumentHost(&host);
}

}  // namespace modelyard
