#pragma once
// Password hashes of the users file, and the scramble that older users files hold.

#include "foundation/DynString.h"

#include <array>
#include <cstdint>

namespace modelyard {

// The additive generator behind the C library's srand and rand in glibc (its TYPE_3
// state of 31 words, lag 3, 310 draws discarded after seeding). Older users files
// were masked with that generator; having our own copy keeps their masks the same
// whatever C library the program runs on.
class LegacyRandom {
public:
    explicit LegacyRandom(std::uint32_t seed);
    // 0 to 2^31 - 1, as rand() answers.
    std::int32_t next();

private:
    std::array<std::uint32_t, 31> state_{};
    std::size_t front_ = 3;
    std::size_t rear_ = 0;
};

// Masks each character up to the first zero with the low 5 bits of the generator's
// values (the first value is discarded); the same call undoes it. A character that
// the mask turns into zero ends the restored text there.
void scramblePassword(char* text, std::uint32_t seed);
inline void unscramblePassword(char* text, std::uint32_t seed)
{
    scramblePassword(text, seed);
}

// The first byte of every hash the program stores. A scrambled text of a typed
// password (no control characters, so every byte is 0x20 or above) keeps its bytes'
// top three bits, so it starts at 0x20 or above whatever the seed: it can never
// begin with this byte.
constexpr char passwordHashMarker = '\x01';

// The marker followed by a yescrypt hash with a fresh random salt. False when no
// hash could be made; the text is then the marker alone, which no password matches.
bool hashPassword(const char* password, DynString& stored);
// True when the stored form is a hash and the password's hash with its salt equals
// it; compared in constant time.
bool passwordMatchesHash(const char* password, const DynString& stored);
bool isPasswordHash(const DynString& stored);

// Overwrites the bytes so that no password stays in memory.
void wipeText(char* text, std::size_t length);

}  // namespace modelyard
