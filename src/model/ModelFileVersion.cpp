/*
 * Holds the state of one read in file-local variables, which callers reach without passing it
 * along, so two reads must not overlap.
 */
#include "model/ModelFileVersion.h"

namespace modelyard {
namespace {

std::int32_t version = currentModelFileVersion;
std::int32_t magic = ModelFileMagic::plainWithRelations;
bool damaged = false;

}  // namespace

std::int32_t modelFileVersion()
{
    return version;
}

void setModelFileVersion(std::int32_t value)
{
    version = value;
    // Restoring the current version after a read clears this too, so modelFileDamaged must be
    // asked before that.
    damaged = false;
}

void noteModelFileDamage()
{
    damaged = true;
}

bool modelFileDamaged()
{
    return damaged;
}

std::int32_t modelFileMagic()
{
    return magic;
}

void setModelFileMagic(std::int32_t value)
{
    magic = value;
}

}  // namespace modelyard
