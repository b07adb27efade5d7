#pragma once
// The member windows that the model opens: the editor window and the property dialog
// that fits the member, chosen here and kept by the member.

namespace modelyard {

class ClassMember;
class KitWindow;

// Makes the member's editor window once, then shows, raises and focuses it.
void showMemberEditor(ClassMember& member, KitWindow* parent);
// Makes the member's property dialog once, by its type code, its type's form, the
// document's flavour (A before B before C) and, for operations, the name, the special
// kind and the document's options; then shows, raises and focuses it. Codes 17 and
// 19 to 25 have no property dialog here.
void showMemberDialog(ClassMember& member, KitWindow* parent);

}  // namespace modelyard
