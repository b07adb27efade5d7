/*
 * Holds one shared version number, starting as the current one until the setter replaces it.
 */
#include "document/ModelFileVersion.h"

namespace modelyard {
namespace {

std::int32_t version = currentModelFileVersion;

}  // namespace

std::int32_t modelFileVersion()
{
    return version;
}

void setModelFileVersion(std::int32_t value)
{
    version = value;
}

}  // namespace modelyard
