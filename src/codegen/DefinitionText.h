#pragma once
// The definition texts that the generators share: constructors and destructors
// outside their class, the declaration of a user data type and the relation text of
// a member with a partner.

#include <string>
#include <string_view>

namespace modelyard {

class ClassMember;
class DataTypeItem;
class MemberUnit;
class ModelClass;

// "template<class T>" for a template class; nothing for another.
void appendTemplateLead(std::string& out, ModelClass& modelClass);
// The class's full name, with its template argument names for a template.
void appendClassScope(std::string& out, ModelClass& modelClass);

// "template<class T> inline type A<T>::name" up to the parameters of an operation's
// definition (a destructor named after its class).
void appendOperationHead(std::string& out, ClassMember& member, ModelClass& owner, std::string_view returnType);

// The member's parameters, with or without their defaults, wrapped at the width.
void appendWrappedParameters(std::string& out, const ClassMember& member, bool withDefaults, int width);
// "A::~A()" (with the template lines of a template class) followed by the second
// comment and the body block.
bool destructorDefinition(MemberUnit& unit, std::string& out);
// The same with the parameters, then the initializer list: the constructor's own
// initializer text, then every attribute with an initial value that the own text
// does not initialise already.
bool constructorDefinition(MemberUnit& unit, std::string& out);
// Appends the member's entry to an initializer list: nothing for an operation, a
// static member, a member without initial value, or one the list already calls.
// The first entry follows the marker line of initial values.
void appendInitializerEntry(std::string& list, ClassMember& member, std::string& separator, bool& firstEntry);
// " throws A, B" after an operation's parameters, for an operation with a throws
// clause; C++ keeps the list in a comment.
void appendExceptionClause(std::string& head, ClassMember& member);
// The element type after a typedef's definition: in brackets for a container,
// beside it in a comment for another.
void appendTypedefElement(std::string& out, bool container, std::string_view element);
// An alias ("typedef ... name;") or an enumeration, on one line when it has no name
// of its own (the name of a new item).
bool dataTypeDeclaration(std::string& out, DataTypeItem& dataType, int level, std::string_view typeName);
// The relation of a member to its partner: in the first form the declaration in the
// class, in the second its definition. False, writing nothing, without a partner.
bool relationMemberText(std::string& out, ClassMember& member, bool secondForm, int level);
// Where a class's attribute definitions of flavour B go: the class and member that
// hold the definition anchor, or the class's own name and an empty text.
void definitionOwnerNames(ModelClass& modelClass, std::string& first, std::string& second);

}  // namespace modelyard
