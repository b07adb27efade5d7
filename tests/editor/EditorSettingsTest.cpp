// The editor's settings in the profile, its list, the token run table and the
// Latin-1 text helpers.
#include "editor/EditorList.h"
#include "editor/EditorManager.h"
#include "editor/EditorSettingsDialog.h"
#include "editor/EditorSettings.h"
#include "editor/EditorText.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace modelyard {
namespace {

// Checks the editor's settings against a profile file, then its smaller helpers on their own. The
// settings tests share a fixture whose profile lies in a test folder: constructing an
// EditorSettings on it fills in or reads the keys, the save calls write them, and a second
// EditorSettings shows what was really stored. The dialog test drives the settings through an
// EditorManager instead. The text, list and token run tests need no profile. Section names, key
// names and the default style format are looked up by number in the string catalog.
KitString text(std::uint16_t id)
{
    return StringCatalog::kitText(id);
}

class EditorSettingsTest : public testing::Test {
protected:
    // Returns the stored text of one style, not the parsed entry. The section is selected on every
    // call because the settings or the test may have left another one selected.
    KitString styleValue(KitProfile& profile, int style)
    {
        profile.selectSection(text(EditorSettings::styleSection));
        return profile.readKey(text(EditorSettings::styleKey(style)));
    }

    TestFolder folder;
    // Has to stay below the folder: members are initialised in the order they are declared, and
    // this one asks the folder for its path.
    KitProfile profile{KitFileEntry(folder.file("modelyard.ini").c_str())};
};

// Constructing the settings on an empty profile is enough to store the defaults; no save call is
// made.
TEST_F(EditorSettingsTest, AFreshProfileGetsTheThirteenStyleKeysWithTheirDefaults)
{
    EditorSettings settings(&profile);
    profile.selectSection(text(EditorSettings::styleSection));
    EXPECT_EQ(profile.keyCount(), 13);
    // Pairs of style number and text colour. Styles 1 to 12 and 14 have a key, which makes
    // thirteen; 0 and 13 have none and are checked separately below.
    const std::pair<int, int> defaults[] = {{1, 3}, {2, 2}, {3, 5}, {4, 0}, {5, 2}, {6, 0}, {7, 0},
                                            {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {14, 4}};
    for (auto [style, number] : defaults) {
        SCOPED_TRACE(style);
        char expected[64];
        // The stored text is built from the catalog's format, with the text colour first and the
        // background colour second. Style 1 puts in 3 and 16.
        std::snprintf(expected, sizeof expected, text(EditorSettings::defaultStyleFormat).chars(), number, 16);
        EXPECT_EQ(styleValue(profile, style), KitString(expected));
        EXPECT_EQ(settings.styles()[std::size_t(style)].textColour, number);
        EXPECT_EQ(settings.styles()[std::size_t(style)].backColour, 16);
    }
    EXPECT_EQ(settings.styles()[0], StyleEntry());
    EXPECT_EQ(settings.styles()[13], StyleEntry());
    // The style fonts carry the colours: code n - 1.
    EXPECT_EQ(settings.styleFonts()[1].colour(), KitColour(2));
    // The background code 16 becomes colour 15, just as the text colour 3 of style 1 becomes
    // colour 2 in the line above.
    EXPECT_EQ(settings.styleFonts()[1].fillColour(), KitColour(15));
    EXPECT_EQ(settings.background(), KitBrush(KitColour(15)));

    // Without a profile: the same defaults, nothing stored.
    EditorSettings standIn(nullptr);
    EXPECT_EQ(standIn.styles(), settings.styles());
    // Must do nothing without a profile; the test merely has to get past it.
    standIn.saveStyles();
    EXPECT_TRUE(standIn.baseFont().hasFixedOption());
}

// The numbers of a stored style fill the bytes of an entry from left to right, and bytes without a
// number keep their value. That is why the entry passed in matters as much as the text.
TEST_F(EditorSettingsTest, StyleValuesParseFieldByField)
{
    struct Case {
        const char* value;
        StyleEntry expected;
    };
    const Case cases[] = {
        {"1,0,1,0,1,7,9,1", {1, 0, 1, 0, 1, 7, 9, 1}},
        // A run of separators is one, leading ones are skipped.
        {",,1,,,1,0,0,1,3,4,0", {1, 1, 0, 0, 1, 3, 4, 0}},
        // Five fields set bytes 0 to 4 only; the rest keep what they had.
        {"1,1,1,1,1", {1, 1, 1, 1, 1, 5, 5, 1}},
        // Colours out of 0 to 16 are 0; 16 stays; any nonzero number is a set flag.
        {"7,0,0,0,0,17,-1,2", {1, 0, 0, 0, 0, 0, 0, 1}},
        {"0,0,0,0,0,16,16,0", {0, 0, 0, 0, 0, 16, 16, 0}},
        {"junk", {0, 5, 5, 5, 5, 5, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Filled with fives so that untouched bytes can be told from parsed ones. The text
        // "1,1,1,1,1" leaves the last three bytes at 5, 5 and 1, and "junk" turns the first byte
        // into 0 and leaves the other seven alone.
        StyleEntry entry{5, 5, 5, 5, 5, 5, 5, 1};
        EditorSettings::parseStyle(KitString(c.value), entry);
        EXPECT_EQ(entry, c.expected);
    }
}

// The second settings object reads from the same profile object, so this shows that the values
// pass through the profile's keys and not that they reach the file.
TEST_F(EditorSettingsTest, StylesAndFontSaveAndLoadBack)
{
    {
        EditorSettings settings(&profile);
        settings.styles()[2] = StyleEntry{1, 1, 0, 1, 1, 12, 3, 1};
        settings.saveStyles();
        KitFont font(KitString("DejaVu Sans Mono"), Size16(0, 14));
        font.setIntAttrA(3);
        // A negative number, to show that the sign survives being stored as text.
        font.setIntAttrB(-2);
        font.setIntAttrD(9);
        // The font needs no save call of its own here, unlike the styles above and the background
        // below.
        settings.setBaseFont(font);
        settings.setBackground(KitBrush(KitColour(7)));
        settings.saveBackground();
    }
    EditorSettings again(&profile);
    EXPECT_EQ(again.styles()[2], (StyleEntry{1, 1, 0, 1, 1, 12, 3, 1}));
    EXPECT_EQ(again.baseFont().name(), KitString("DejaVu Sans Mono"));
    EXPECT_EQ(again.baseFont().size().getHeight(), 14);
    EXPECT_EQ(again.baseFont().intAttrB(), -2);
    EXPECT_EQ(again.baseFont().intAttrD(), 9);
    // The font saved above was never given the fixed option by the test, yet the one loaded back
    // has it.
    EXPECT_TRUE(again.baseFont().hasFixedOption());
    EXPECT_EQ(again.background(), KitBrush(KitColour(7)));
    // The style fonts are worked out from the loaded entries, so these checks cover the conversion
    // as well. The text colour 12 becomes colour 11 and the background colour 3 becomes colour 2.
    const KitFont& keyword = again.styleFonts()[2];
    EXPECT_EQ(keyword.weight(), KitFont::weightBold);
    EXPECT_TRUE(keyword.isItalic());
    EXPECT_TRUE(keyword.isUnderlined());
    EXPECT_TRUE(keyword.isStruckOut());
    EXPECT_EQ(keyword.byteAttr(), 1);
    EXPECT_EQ(keyword.colour(), KitColour(11));
    EXPECT_EQ(keyword.fillColour(), KitColour(2));
}

// The height key holds ten times the height, so "140" stands for 14. A height of "125" gives no
// whole number, and an empty height or an empty face is no font at all; in these cases the default
// font is used as a whole, not mixed with the stored parts.
TEST_F(EditorSettingsTest, ABaseFontThatDoesNotReadBackAsStoredGivesWayToTheDefault)
{
    struct Case {
        const char* height;
        const char* face;
        bool kept;
    };
    const Case cases[] = {{"140", "DejaVu Sans Mono", true}, {"125", "DejaVu Sans Mono", false},
                          {"", "DejaVu Sans Mono", false}, {"140", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        profile.selectSection(text(EditorSettings::fontSection));
        profile.writeKey(text(EditorSettings::fontNameKey), KitString(c.face));
        profile.writeKey(text(EditorSettings::fontHeightKey), KitString(c.height));
        // The remaining keys hold plain zeros in every case, so the height or the face alone
        // decides whether the font is kept.
        profile.writeKey(text(EditorSettings::fontAttrAKey), KitString("0"));
        profile.writeKey(text(EditorSettings::fontAttrDKey), KitString("0"));
        profile.writeKey(text(EditorSettings::fontAttrBKey), KitString("0"));
        EditorSettings settings(&profile);
        EXPECT_EQ(settings.baseFont().name() == KitString(c.face) && settings.baseFont().size().getHeight() == 14,
                  c.kept);
        if (!c.kept) {
            EXPECT_TRUE(settings.baseFont().name().isEmpty());
            EXPECT_TRUE(settings.baseFont().hasFixedOption());
        }
    }
}

TEST_F(EditorSettingsTest, TheSettingsDialogEditsACopyAndStoresItOnOk)
{
    EditorManager manager(&profile);
    EditorSettings& settings = manager.settings();
    // Cancel has to run before OK. It must leave the settings at their defaults, and the second
    // pass checks this by finding colour 2 again; the other way round the dialog would already
    // show 5.
    for (std::uint16_t answer : {0, 1}) {
        SCOPED_TRACE(answer);
        // Runs while execute below waits for its result, and plays the user on the dialog's own
        // controls.
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto& dialog = *static_cast<EditorSettingsDialog*>(modal.modalDialog());
            EXPECT_EQ(dialog.kinds.entryCount(), 13);
            // The keyword style (second entry): bold and colour 5.
            dialog.kinds.chooseEntry(1);
            EXPECT_EQ(dialog.textColour.value(), 2);
            dialog.bold.setChecked(true);
            dialog.textColour.setValue(5);
            // Another kind and back: the change is kept.
            dialog.kinds.chooseEntry(12);
            // Entries count from 0 and styles from 1, so entry 1 is style 2. There is no entry for
            // style 13, so entry 12 is style 14 and not 13.
            EXPECT_EQ(EditorSettingsDialog::styleOfEntry(12), 14);
            // The box shows the newly chosen kind's own switch, not the one just set for the
            // keyword style.
            EXPECT_FALSE(dialog.bold.isChecked());
            dialog.kinds.chooseEntry(1);
            EXPECT_TRUE(dialog.bold.isChecked());
            dialog.windowColour.setValue(8);
            if (!answer) {
                dialog.cancel.click();
                return 0;
            }
            dialog.ok.click();
            return dialog.endCode();
        });
        EditorSettingsDialog dialog(nullptr, manager);
        // The loop value is both the user's choice and the expected result: 0 for cancel, 1 for
        // OK. The checks below use it in the same way, for example as the value of the bold
        // switch.
        EXPECT_EQ(dialog.execute(), answer);
        EXPECT_EQ(settings.styles()[2].switchD, answer);
        EXPECT_EQ(settings.styles()[2].textColour, answer ? 5 : 2);
        EXPECT_EQ(settings.styleFonts()[2].weight(), answer ? KitFont::weightBold : 0);
        EXPECT_EQ(settings.background(), KitBrush(KitColour(answer ? 8 : 15)));
    }
    // The last pass ended with OK, so the profile must hold the text of the changed entry.
    EXPECT_EQ(styleValue(profile, 2), EditorSettings::styleText(settings.styles()[2]));
}

// In Latin-1 a capital lies 0x20 below its small letter, so 0xC0 becomes 0xE0. The table also pins
// the codes that stay as they are: 0xD7 is the multiplication sign, 0xDF has no capital, and 0xD0
// is left alone although 0xF0 would be its partner.
TEST(EditorTextTest, LowerLatin1AndTheComparisons)
{
    const std::pair<unsigned char, unsigned char> lowered[] = {
        {'A', 'a'}, {'Z', 'z'}, {'a', 'a'}, {'@', '@'}, {'[', '['}, {0xC0, 0xE0}, {0xDE, 0xFE},
        {0xD0, 0xD0}, {0xD7, 0xD7}, {0xDF, 0xDF}, {0xE0, 0xE0}, {0xBF, 0xBF},
    };
    // The result is compared as unsigned char because plain char may be signed, which would turn
    // codes from 0x80 up into negative numbers.
    for (auto [from, to] : lowered)
        EXPECT_EQ(static_cast<unsigned char>(lowerLatin1(char(from))), to) << int(from);
    KitString mixed("Ab\xC9z");
    EXPECT_EQ(lowerText(mixed), KitString("ab\xE9z"));

    EXPECT_TRUE(equalStrings("Text", "Text", false));
    EXPECT_FALSE(equalStrings("Text", "Tex", false));
    EXPECT_FALSE(equalStrings("Tex", "Text", true));
    EXPECT_FALSE(equalStrings("TEXT", "text", false));
    EXPECT_TRUE(equalStrings("TEXT \xC9", "text \xE9", true));
    // Follows from lowerLatin1 leaving 0xD0 unchanged: the pair stays different even when case is
    // ignored.
    EXPECT_FALSE(equalStrings("\xD0", "\xF0", true));
    EXPECT_TRUE(equalChars('Q', 'q', true));
    EXPECT_FALSE(equalChars('Q', 'q', false));
}

TEST(EditorTextTest, CentredOnScreenIsZeroWhereTheSizeIsLarger)
{
    Size16 screen = KitApplication::instance()->screenSize();
    EXPECT_EQ(centredOnScreen(Size16(100, 50)),
              Point16(static_cast<std::int16_t>((screen.getWidth() - 100) / 2),
                      static_cast<std::int16_t>((screen.getHeight() - 50) / 2)));
    Point16 large = centredOnScreen(Size16(static_cast<std::int16_t>(screen.getWidth() + 1), 10));
    EXPECT_EQ(large.getX(), 0);
    EXPECT_EQ(centredOnScreen(screen), Point16(0, 0));
}

// Data of the list tests: a counter of disposals that keeps the data.
struct Item {
    int value;
    static int disposed;
};
int Item::disposed = 0;

// For items made with new, since it deletes them. An item on the stack needs a callback that
// leaves it alone.
int disposeItem(void* data)
{
    ++Item::disposed;
    delete static_cast<Item*>(data);
    return 1;
}

TEST(EditorListTest, CursorInsertRemoveAndDisposal)
{
    // The counter is static and keeps its value between tests, so it starts from zero here.
    Item::disposed = 0;
    Item a{1}, b{2};
    EditorList list;
    EXPECT_EQ(list.append(nullptr), 0);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.removeCurrent(), 0);
    // The items a and b lie on the stack. Without a callback the list would free them as memory,
    // so this one reports success and does nothing.
    auto keep = [](void*) { return 1; };
    ASSERT_EQ(list.append(&a, keep), 1);
    ASSERT_EQ(list.append(&b, keep), 1);
    // Appending moves the cursor to the new node.
    EXPECT_EQ(list.current(), &b);
    // Before the head: the new node is the head.
    list.first();
    auto* owned = new Item{0};
    ASSERT_EQ(list.insertBeforeCurrent(owned, disposeItem), 1);
    EXPECT_EQ(list.first(), owned);
    EXPECT_EQ(list.next(), &a);
    EXPECT_EQ(list.previous(), owned);
    EXPECT_EQ(list.count(), 3);

    // Removing the tail leaves no cursor.
    list.last();
    EXPECT_EQ(list.removeCurrent(), 1);
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.count(), 2);
    // A search that fails leaves the list without a cursor, while one that succeeds moves the
    // cursor to the node it found, as the next checks show.
    EXPECT_EQ(list.contains(&b), 0);
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.contains(&a), 1);
    EXPECT_EQ(list.current(), &a);

    // Detaching keeps the data from its callback.
    list.first();
    EXPECT_EQ(list.detachCurrent(), 1);
    EXPECT_EQ(Item::disposed, 0);
    delete owned;
    // The result of find is the callback's own nonzero value, here 7, and not a position in the
    // list.
    long found = list.find([](void* data, void* wanted) -> long { return static_cast<Item*>(data)->value == *static_cast<int*>(wanted) ? 7 : 0; },
                           &a.value);
    EXPECT_EQ(found, 7);
    // Plain data without a callback is freed as memory.
    void* memory = std::malloc(16);
    list.append(memory);
    list.removeAll();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.first(), nullptr);

    auto* last = new Item{9};
    {
        EditorList dying;
        // The list's destructor has to run the callback. The count goes from 0 to 1 because the
        // item detached earlier was deleted by the test and never counted.
        dying.append(last, disposeItem);
    }
    EXPECT_EQ(Item::disposed, 1);
}

// Runs are kept by kind and read back in the order they were added. Kind 15 lies outside the
// table: its run is dropped and must not turn up under another kind.
TEST(TokenRunTableTest, RunsByKind)
{
    TokenRunTable table;
    table.add(3, new TokenRun{KitString("\"a\""), 0, 0});
    table.add(3, new TokenRun{KitString("\"b\""), 4, 1});
    table.add(15, new TokenRun{KitString("dropped"), 0, 0});
    EXPECT_TRUE(table.hasRuns(3));
    EXPECT_FALSE(table.hasRuns(2));
    EXPECT_FALSE(table.hasRuns(0));
    EXPECT_FALSE(table.hasRuns(15));
    // The walk with firstRun and nextRun goes over the current kind, so the kind has to be chosen
    // first.
    table.setCurrentKind(3);
    ASSERT_NE(table.firstRun(), nullptr);
    EXPECT_EQ(table.firstRun()->text, KitString("\"a\""));
    TokenRun* second = table.nextRun();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->column, 4);
    EXPECT_EQ(table.nextRun(), nullptr);
    // Choosing a kind outside the table must give an empty walk rather than go on with the runs of
    // kind 3.
    table.setCurrentKind(20);
    EXPECT_EQ(table.firstRun(), nullptr);
}

}  // namespace
}  // namespace modelyard
