/*
 * Gives an empty package name for whatever module is passed.
 */
#include "codegen/ModulePackage.h"

namespace modelyard {

DynString modulePackageName(const SourceModule*)
{
    return DynString();
}

}  // namespace modelyard
