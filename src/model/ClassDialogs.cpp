// The dialogs that model items open on themselves: the class's property, comment and
// tag text dialogs, the dialog of several of its members, the relation's dialog, a
// base-class link's editor, a code item's modules dialog and a view's dialog.

#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ItemWindows.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/AppDialog.h"

#include <utility>

namespace modelyard {
namespace {

void raise(AppDialog* dialog)
{
    if (!dialog)
        return;
    dialog->show();
    dialog->toTop();
    dialog->grabFocus();
}

}  // namespace

bool ModelClass::openPropertiesDialog(KitWindow* parent)
{
    if (!propertiesDialog_)
        propertiesDialog_ = itemWindows().makeClassPropertiesDialog(parent, *this);
    raise(propertiesDialog_);
    return true;
}

void ModelClass::openSecondaryDialog(KitWindow* parent)
{
    if (!secondaryDialog_)
        secondaryDialog_ = itemWindows().makeClassSecondaryDialog(parent, *this);
    raise(secondaryDialog_);
}

void ModelClass::openTagTextDialog(KitWindow* parent)
{
    itemWindows().runClassTagTextDialog(parent, *this);
}

bool ModelClass::editMembers(KitWindow* parent, ItemList& members)
{
    return itemWindows().runSelectedMembersDialog(parent, *this, members);
}

void ModelClass::closeDialogs()
{
    delete std::exchange(propertiesDialog_, nullptr);
    delete std::exchange(secondaryDialog_, nullptr);
}

void ViewDefinition::openDialog(KitWindow* parent)
{
    if (!dialog_)
        dialog_ = itemWindows().makeViewDefinitionDialog(parent, *this);
    raise(dialog_);
}

void Relation::openEditor(KitWindow* parent, bool isNew)
{
    if (!editor_)
        editor_ = itemWindows().makeRelationDialog(parent, *this, isNew);
    raise(editor_);
}

// The dialog of a pair is the first relation's.
void Relation::closeEditor()
{
    Relation* holder = optionFlag() && opposite_ ? opposite_ : this;
    delete std::exchange(holder->editor_, nullptr);
    delete std::exchange(editor_, nullptr);
}

AppDialog* BaseClassRef::openEditor(KitWindow* parent, ModelClass& base, ModelClass& derived)
{
    if (!editor_)
        editor_ = itemWindows().makeBaseClassEditor(parent, *this, base, derived);
    raise(editor_);
    return editor_;
}

AppDialog* ClassCodeItem::openModulesDialog(KitWindow* parent)
{
    if (!modulesDialog_)
        modulesDialog_ = itemWindows().makeCodeItemModulesDialog(parent, *this);
    raise(modulesDialog_);
    return modulesDialog_;
}

}  // namespace modelyard
