/*
 * Stores a font's record in a profile section and reads it back, checking that the font survives
 * unchanged. A record is a group of keys sharing a prefix, such as "App" in "AppFace", so one
 * section can hold several fonts.
 */
#include "kit/KitFont.h"

#include "kit/KitProfile.h"
#include "support/KitPrinters.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// The attributes all differ, so two that were swapped on the way would show; -2 needs its sign
// kept and 255 fills a byte.
KitFont sampleFont()
{
    KitFont font("DejaVu Sans", Size16(0, 8));
    font.setIntAttrA(5);
    font.setIntAttrB(3);
    font.setIntAttrC(-2);
    font.setByteAttr(255);
    return font;
}

TEST(KitFont, RecordRoundTripThroughAProfile)
{
    TestFolder folder;
    KitFileEntry file(KitString(folder.file("fonts.ini")));
    {
        // This profile is gone before the next one opens the same file, so the values read below
        // come from the file.
        KitProfile profile(file);
        profile.selectSection("Fonts");
        sampleFont().writeProfileRecord(profile, "App");
    }
    KitProfile profile(file);
    profile.selectSection("Fonts");
    EXPECT_EQ(profile.keyCount(), 7);
    EXPECT_EQ(profile.keyAt(0), KitString("AppFace"));
    EXPECT_EQ(profile.readKey("AppHeight"), KitString("8"));
    KitFont font;
    EXPECT_TRUE(font.readProfileRecord(profile, "App"));
    EXPECT_EQ(font, sampleFont());
}

TEST(KitFont, EmptyStoredNameLeavesTheFontAlone)
{
    TestFolder folder;
    KitProfile profile(KitFileEntry(KitString(folder.file("fonts.ini"))));
    profile.selectSection("Fonts");
    // An empty name means no stored font: the height 99 beside it must not be taken over either.
    profile.writeKey("ViewFace", "");
    profile.writeKey("ViewHeight", "99");
    KitFont font = sampleFont();
    EXPECT_FALSE(font.readProfileRecord(profile, "View"));
    EXPECT_FALSE(font.readProfileRecord(profile, "Other"));
    EXPECT_EQ(font, sampleFont());
}

}  // namespace
}  // namespace modelyard
