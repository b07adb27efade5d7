#pragma once
// The name counter that makes a pasted or read name unique.

#include "foundation/DynString.h"

#include <string>

namespace modelyard {

// A name ending in an underscore and digits counts up ("a_9" gives "a_10"); any
// other name gets "_1" appended.
DynString incrementNameSuffix(const DynString& name);
// The same in place, without the program's string storage (which lives on one thread).
void incrementNameSuffix(std::string& name);

}  // namespace modelyard
