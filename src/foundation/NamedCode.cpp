/*
 * Sets up the flag, name and value that both entry kinds share.
 */
#include "foundation/NamedCode.h"

namespace modelyard {

NamedIntEntry::NamedIntEntry(std::uint32_t flag, const char* name, std::int32_t value)
    : flag_(flag), name_(DynString::fromChars(name)), value_(value)
{
}

}  // namespace modelyard
