#pragma once
// The member windows that the model opens: the editor window and the property dialog
// that fits the member, chosen here and kept by the member.

namespace modelyard {

class ClassMember;
class DocumentBase;
class ItemDataComboBox;
class KitWindow;

// Makes the member's editor window once, then shows, raises and focuses it.
void showMemberEditor(ClassMember& member, KitWindow* parent);
// Makes the member's property dialog once, by its type code, its type's form, the
// document's flavour (A before B before C) and, for operations, the name, the special
// kind and the document's options; then shows, raises and focuses it. A member of
// code 17 opens its own data type's editor, named after the member first; a nested
// class (25) opens its class window instead. Codes 19 to 21 have no property dialog.
void showMemberDialog(ClassMember& member, KitWindow* parent);

// The length box of the member dialogs: its two suggestions and, with a member, the
// member's length as its text.
void fillLengthCombo(ItemDataComboBox& combo, const ClassMember* member);
// The multiplicity box: the typedef choices of the member's document (without a
// member, of the document given) and, with a member, its multiplicity as shown.
void fillMultiplicityCombo(ItemDataComboBox& combo, const ClassMember* member, DocumentBase* document);

}  // namespace modelyard
