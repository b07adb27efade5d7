#pragma once
// The version word of the model file being read, kept program-wide for the read.

#include <cstdint>

namespace modelyard {

// What the writer writes; also the version that records are read under while no
// model file is being read.
constexpr std::int32_t currentModelFileVersion = 50;

// The item readers test it before every field that later versions added. The file
// reader sets it before the first section and leaves it until its last one.
std::int32_t modelFileVersion();
void setModelFileVersion(std::int32_t version);

}  // namespace modelyard
