#pragma once
// The member unit's text: what a member needs outside its class declaration. The
// pieces append to a text and always answer true.

#include <string>
#include <string_view>

namespace modelyard {

class GeneratedText;
class MemberUnit;

// The out-of-class definition of an operation, the definition of a static (or, in
// flavour B, a marked) attribute, the relation definition of flavour B, or the class
// line; inside a link to the member's property dialog. Nothing for a member of a
// class that is not generated. Always true.
bool writeMemberDefinition(MemberUnit& unit, GeneratedText& out);
bool defineDataMember(MemberUnit& unit, std::string& text);
// Nothing for a member that is not an operation.
bool defineOperation(MemberUnit& unit, std::string& text);
bool defineOrdinaryOperation(MemberUnit& unit, std::string& text);
bool definePredefinedOperation(MemberUnit& unit, std::string& text);
// "Prefix2(Shape, Base, Other);" with the count and the bases, "Prefix(Shape);"
// without.
bool writeClassLine(MemberUnit& unit, std::string& text, std::string_view prefix, bool withCount);

}  // namespace modelyard
