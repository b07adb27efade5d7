#pragma once
// The windows and dialogs that model items open on themselves: the class window, the
// class's, member's, link's, code item's, relation's and view's dialogs, the dialog of
// several members, the member's editor window, the data type's editor, the source
// module's dialogs, the item order dialog and the grid dialog,
// which live in the folders above the model. The
// application installs its provider when it is made; before that (and in a program
// part run on its own) the plain answers hold: no window or dialog is made, and a
// modal dialog ends as cancelled.

#include "foundation/ServiceSlot.h"

#include <cstdint>

namespace modelyard {

class AppDialog;
class BaseClassRef;
class ClassCodeItem;
class ClassMember;
class ClassWindow;
class DataTypeItem;
class ItemList;
class KitTopWindow;
class KitWindow;
class ModelClass;
class ModulePropertiesDialog;
class ModuleUnit;
class Relation;
class SourceModule;
class ValueUnit;
class ViewDefinition;
class ViewGrid;
struct ItemOrderSource;

class ItemWindows {
public:
    virtual ~ItemWindows() = default;

    // The class window: the open one shown and raised, or a new one, which registers
    // itself with the class.
    virtual ClassWindow* openClassWindow(ModelClass&) { return nullptr; }
    // A member of the window's class or of a class above it (none: every member) was
    // changed, joined or removed.
    virtual void classMemberChanged(ClassWindow&, ClassMember*, bool /*removed*/) {}
    // The class goes, and its window with it.
    virtual void deleteClassWindow(ClassWindow*) {}
    // The window the class has open, as the window layout places it; none without one.
    virtual KitTopWindow* classTopWindow(const ModelClass&) { return nullptr; }

    // The modeless dialogs that the class and the relation keep, made over the parent.
    virtual AppDialog* makeClassPropertiesDialog(KitWindow*, ModelClass&) { return nullptr; }
    virtual AppDialog* makeClassSecondaryDialog(KitWindow*, ModelClass&) { return nullptr; }
    virtual AppDialog* makeRelationDialog(KitWindow*, Relation&, bool /*isNew*/) { return nullptr; }
    // The class's tag text dialog, run modally.
    virtual void runClassTagTextDialog(KitWindow*, ModelClass&) {}
    // The editor of a base-class link, by the derived class's flavour and options, and
    // a code item's modules dialog; the link and the item keep them.
    virtual AppDialog* makeBaseClassEditor(KitWindow*, BaseClassRef&, ModelClass& /*base*/, ModelClass& /*derived*/)
    {
        return nullptr;
    }
    virtual AppDialog* makeCodeItemModulesDialog(KitWindow*, ClassCodeItem&) { return nullptr; }

    // A member's editor window and its property dialog (made once for the member by
    // what it is; a member of some kinds has none), shown over the parent.
    virtual void openMemberEditor(ClassMember&, KitWindow*) {}
    virtual void openMemberDialog(ClassMember&, KitWindow*) {}

    // A data type's modeless editor, made over the parent; the data type keeps it.
    virtual AppDialog* makeDataTypeEditor(KitWindow*, DataTypeItem&) { return nullptr; }
    // A view's modeless dialog, made over the parent; the view keeps it.
    virtual AppDialog* makeViewDefinitionDialog(KitWindow*, ViewDefinition&) { return nullptr; }

    // The module's dialog, which the module keeps in `kept`: made over the parent when
    // there is none, then shown, raised and focused.
    virtual void openModuleDialog(KitWindow*, SourceModule&, ModulePropertiesDialog*& /*kept*/) {}
    // The module goes first: its dialog forgets it, then goes too.
    virtual void deleteModuleDialog(ModulePropertiesDialog*) {}
    // A unit of the dialog's module changed, or left it: the dialog's row of it follows.
    virtual void moduleUnitChanged(ModulePropertiesDialog&, ModuleUnit&, bool /*removed*/) {}
    // The dialog of the module's text, kept in the same way; made over the main window.
    virtual void openModuleTextsDialog(SourceModule&, AppDialog*& /*kept*/) {}
    // The dialog of a value unit by its kind, kept by the unit in the same way.
    virtual void openUnitDialog(KitWindow*, ValueUnit&, AppDialog*& /*kept*/) {}

    // The modal dialogs; each answers its end code, 0 for Cancel.
    virtual std::uint16_t runItemOrderDialog(KitWindow*, ItemOrderSource&) { return 0; }
    virtual std::uint16_t runGridDialog(KitWindow*, ViewGrid&) { return 0; }
    // The dialog of several members of the class; true when it was confirmed.
    virtual bool runSelectedMembersDialog(KitWindow*, ModelClass&, ItemList& /*members*/) { return false; }
};

// The installed provider, or the plain one.
inline ItemWindows& itemWindows()
{
    return ServiceSlot<ItemWindows>::get();
}
// Installs a provider (none restores the plain one); the caller keeps it alive.
inline void installItemWindows(ItemWindows* provider)
{
    ServiceSlot<ItemWindows>::install(provider);
}

}  // namespace modelyard
