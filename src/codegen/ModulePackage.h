#pragma once
// The package a module's classes belong to, as the class heads compare base classes
// with it.

#include "foundation/DynString.h"

namespace modelyard {

class SourceModule;

// Empty for every module (and for none) until modules know their package.
DynString modulePackageName(const SourceModule* module);

}  // namespace modelyard
