#pragma once
// The name counter that makes a pasted or read name unique.

#include "foundation/DynString.h"

namespace modelyard {

// A name ending in an underscore and digits counts up ("a_9" gives "a_10"); any
// other name gets "_1" appended.
DynString incrementNameSuffix(const DynString& name);

}  // namespace modelyard
