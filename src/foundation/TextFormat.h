#pragma once
// Filling the placeholders of the program's format texts without printf.

#include "foundation/DynString.h"

#include <cstdint>
#include <initializer_list>

namespace modelyard {

// Replaces each placeholder of the format (%s, or %d for a number the caller has
// already written as text) by the next value, in order; a placeholder without a
// value becomes empty, "%%" a single '%', and any other '%' stays. Values never
// act as formats, so no text can change what the format does.
DynString formatText(const char* format, std::initializer_list<const char*> values);
// The same with the catalogue text of an id as the format.
DynString formatCatalogText(std::uint32_t formatId, std::initializer_list<const char*> values);

}  // namespace modelyard
