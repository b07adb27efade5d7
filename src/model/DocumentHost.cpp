/*
 * Builds the list of built-in type mappings once, on first use, and returns that same list
 * afterwards.
 */
#include "model/DocumentHost.h"

#include "model/TypeMapping.h"

namespace modelyard {

const TypeMappingList& DocumentHost::defaultTypeMappings()
{
    static const TypeMappingList builtIn = [] {
        TypeMappingList list;
        appendBuiltInTypeMappings(list);
        return list;
    }();
    return builtIn;
}

}  // namespace modelyard
