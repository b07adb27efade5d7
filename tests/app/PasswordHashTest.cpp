/*
 * Checks the random generator, the reversible scrambling of a password and its salted hash. The
 * generator and the marker test run over a shared list of seeds that includes zero, the sign bit
 * and the largest value. Scrambled text and hashes are told apart by their first character, so
 * scrambling must never produce the hash marker there.
 */
#include "app/PasswordHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace modelyard {
namespace {

const std::uint32_t seeds[] = {0, 1, 6549, 127773, 0x7fffffff, 0x80000000, 0xffffffff};

TEST(LegacyRandom, DrawsWhatTheCLibrarysRandDraws)
{
    for (std::uint32_t seed : seeds) {
        // srand sets the state of the whole process, and each pass draws once from both
        // generators, so they stay in step.
        std::srand(seed);
        LegacyRandom random(seed);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(random.next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}

TEST(ScramblePassword, TheSameCallRestoresTheText)
{
    char text[] = "Secret9";
    scramblePassword(text, 6549);
    EXPECT_STRNE(text, "Secret9");
    unscramblePassword(text, 6549);
    EXPECT_STREQ(text, "Secret9");
}

TEST(ScramblePassword, NoScrambledPasswordBeginsWithTheHashMarker)
{
    for (std::uint32_t seed : seeds) {
        // Goes through each byte from 0x20 to 0xff as first character. A zero byte is ruled out
        // too, as it would end the text early.
        for (int first = 0x20; first <= 0xff; ++first) {
            char text[] = {static_cast<char>(first), 'x', '\0'};
            scramblePassword(text, seed);
            ASSERT_NE(text[0], passwordHashMarker) << "seed " << seed << ", character " << first;
            ASSERT_NE(text[0], '\0');
        }
    }
}

TEST(PasswordHash, EachHashHasItsOwnSaltAndMatchesOnlyItsPassword)
{
    DynString first;
    DynString second;
    ASSERT_TRUE(hashPassword("Secret9", first));
    ASSERT_TRUE(hashPassword("Secret9", second));
    EXPECT_EQ(std::string(first.chars()).rfind(std::string(1, passwordHashMarker) + "$y$", 0), 0u);
    // Equal passwords give different hashes, so a hash can't be checked by hashing again and
    // comparing; passwordMatchesHash has to be used.
    EXPECT_FALSE(first.equals(second));
    EXPECT_EQ(std::strstr(first.chars(), "Secret9"), nullptr);

    EXPECT_TRUE(passwordMatchesHash("Secret9", first));
    EXPECT_TRUE(passwordMatchesHash("Secret9", second));
    EXPECT_FALSE(passwordMatchesHash("secret9", first));
    EXPECT_FALSE(passwordMatchesHash("Secret", first));
    EXPECT_FALSE(passwordMatchesHash("", first));
}

TEST(PasswordHash, WhatIsNotAHashMatchesNothing)
{
    const char marker[] = {passwordHashMarker, '\0'};
    DynString text = DynString::fromChars("Secret9");
    EXPECT_FALSE(passwordMatchesHash("Secret9", text));
    EXPECT_FALSE(passwordMatchesHash("", DynString()));
    // What a failed hash leaves: the marker alone.
    EXPECT_FALSE(passwordMatchesHash("", DynString::fromChars(marker)));
    // A damaged hash.
    DynString stored;
    ASSERT_TRUE(hashPassword("Secret9", stored));
    // Flipping the lowest bit of the last character leaves length and marker as they were, so the
    // mismatch comes from the hash itself.
    stored.charAt(static_cast<std::int32_t>(stored.length()) - 1) ^= 1;
    EXPECT_FALSE(passwordMatchesHash("Secret9", stored));
}

}  // namespace
}  // namespace modelyard
