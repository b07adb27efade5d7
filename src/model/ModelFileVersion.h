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
// Also forgets the damage noted in the read before.
void setModelFileVersion(std::int32_t version);

// Damage that a record is read past without losing its place in the file (a nested
// class that would get two holders, two classes of one full name): it is noted, the
// read goes on in step, and the part then counts as ended short.
void noteModelFileDamage();
bool modelFileDamaged();

// The magic word at the start of the model file: it carries the flavour (A or B, or
// neither) and whether an entity/relationship part follows the main part.
namespace ModelFileMagic {
constexpr std::int32_t plain = 4711;
constexpr std::int32_t flavourA = 4712;
constexpr std::int32_t plainWithRelations = 4713;
constexpr std::int32_t flavourAWithRelations = 4714;
constexpr std::int32_t flavourB = 4715;
constexpr std::int32_t flavourBWithRelations = 4716;

constexpr bool isFlavourA(std::int32_t magic) { return magic == flavourA || magic == flavourAWithRelations; }
constexpr bool isFlavourB(std::int32_t magic) { return magic == flavourB || magic == flavourBWithRelations; }
constexpr bool isPlain(std::int32_t magic) { return magic == plain || magic == plainWithRelations; }
// What the writer writes: flavour A wins over B, so a document of both is saved as A.
constexpr std::int32_t written(bool flavourA, bool flavourB)
{
    return flavourA ? flavourAWithRelations : flavourB ? flavourBWithRelations : plainWithRelations;
}
}  // namespace ModelFileMagic

// The magic of the model file being read, kept like the version word; while no file
// is read it is what a plain document's file gets.
std::int32_t modelFileMagic();
void setModelFileMagic(std::int32_t magic);

}  // namespace modelyard
