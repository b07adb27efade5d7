#pragma once
// How the model opens a member's editor window and property dialog, which live in
// the dialogs layer above it.

namespace modelyard {

class ClassMember;
class KitWindow;

// The dialogs layer installs these (installMemberWindows); without them opening does
// nothing, so the model works on its own in tools and tests.
struct MemberWindowOpeners {
    void (*editor)(ClassMember& member, KitWindow* parent) = nullptr;
    void (*dialog)(ClassMember& member, KitWindow* parent) = nullptr;
};

void setMemberWindowOpeners(const MemberWindowOpeners& openers);

// Shows the member's property dialog, made once for the member by what it is and the
// document's flavour and options; a member of some kinds has none.
void openMemberDialog(ClassMember& member, KitWindow* parent);

}  // namespace modelyard
