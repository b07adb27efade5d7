#pragma once
// The class unit's text: the class head with its base classes, one declaration per
// member, the closing.

#include "foundation/DynString.h"

#include <string>

namespace modelyard {

class BaseClassRef;
class ClassMember;
class ClassUnit;
class GeneratedText;
class ModelClass;

// Nothing for a class that is not generated; otherwise the declaration inside a link
// to the class. Always true.
bool writeClassDeclaration(ClassUnit& unit, GeneratedText& out, ModelClass& modelClass, int level);
// One member, inside a link to its editor; always true.
bool writeMemberDeclaration(ClassUnit& unit, GeneratedText& out, ClassMember& member, int level);
// The base class by its simple name when it is of the module's package and the text
// goes to a file, else by its full name.
void writeBaseClassName(std::string& text, ModelClass& derived, BaseClassRef& base, const DynString& packageName,
                        bool fileOutput);

}  // namespace modelyard
