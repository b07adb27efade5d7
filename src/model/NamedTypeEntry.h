#pragma once
// An entry of the document's named-type list: a type name and the type code it stands for.

#include "foundation/NamedCode.h"

#include <cstdint>

namespace modelyard {

// A member of type code 18 refers to one entry, and everything that looks at the
// member's type uses the entry's code instead.
class NamedTypeEntry : public NamedCode {
public:
    NamedTypeEntry(const char* name, std::int32_t code) : NamedCode(0, name, code) {}
};

}  // namespace modelyard
