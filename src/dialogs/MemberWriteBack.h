#pragma once
// What the member dialogs do after writing a member: touch its class's module, stamp it.

namespace modelyard {

class ClassMember;

// Touches the module of the member's outermost class, without notice; nothing when
// the member has no class or the class no module.
void touchOwnerModule(ClassMember& member);
// Touches that module, stamps the member and marks its document modified.
void stampMemberChange(ClassMember& member);

}  // namespace modelyard
