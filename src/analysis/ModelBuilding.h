#pragma once
// The pieces of an operation definition that the source analysis hands to the
// document when it keeps the definition as a statement of the module.

#include "foundation/DynString.h"

namespace modelyard {

// As the analysis read them; the document trims the name, class name, parameters
// and exception list itself.
struct OperationText {
    DynString name;
    DynString className;
    DynString parameters;
    // Empty for a declaration without body.
    DynString body;
    // The declared value (a pure or default marker); only the definition step uses it.
    DynString value;
    bool isTemplate = false;
    DynString templateParameters;
    // The class name is qualified from the global scope.
    bool globalScope = false;
    bool hasReturnType = false;
    DynString returnType;
    // The class's template arguments.
    DynString classArguments;
    bool hasExceptionList = false;
    DynString exceptionList;
    bool isConst = false;
};

// The two-character text that qualifies a name from the global scope; a base
// class named with it is the class of the rest of the name.
inline constexpr char globalScopePrefix[] = "::";

}  // namespace modelyard
