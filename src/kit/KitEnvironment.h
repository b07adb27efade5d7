#pragma once
// The running program's environment, in the program's own texts: read a variable,
// add or change one. Programs started afterwards inherit what is set here.

#include "kit/KitString.h"

#include <optional>

namespace modelyard {

// The variable's value, or none when it is not defined.
std::optional<KitString> kitEnvironmentValue(const char* name);
// Defines the variable (an empty value keeps it defined); false when the
// environment refuses it (a name with '=' in it, no memory).
bool setKitEnvironmentValue(const char* name, const KitString& value);

}  // namespace modelyard
