#pragma once
// How the model opens a member's editor window and property dialog, which live in
// the dialogs layer above it: through the item windows.

namespace modelyard {

class ClassMember;
class KitWindow;

// Shows the member's property dialog, made once for the member by what it is and the
// document's flavour and options; a member of some kinds has none.
void openMemberDialog(ClassMember& member, KitWindow* parent);

}  // namespace modelyard
