/*
 * Checks the static data the scanner works from: catalogue texts, the keyword table, the marker
 * comments and the character classes. The tests that look up keywords or markers call
 * initScannerTables first, since the lookups depend on what it loads. Keywords and markers are
 * checked in both directions, from entry to text and from text back to code or id, with 0 as the
 * answer for an unknown text.
 */
#include "foundation/ScannerTables.h"

#include "analysis/NameSettingList.h"
#include "foundation/SourceMarkers.h"
#include "foundation/SourceScanner.h"
#include "foundation/StringCatalog.h"
#include "foundation/UserNotice.h"
#include "kit/KitProfile.h"
#include "support/TestFolder.h"

#include "ScanTokens.h"

#include <gtest/gtest.h>

#include <set>

namespace modelyard {
namespace {

using namespace codes;

// Kept at namespace scope because the notice handler is a plain function and cannot carry a
// reference to a test's local vector.
std::vector<std::string> missingTexts;
void recordMissing(UserNoticeKind, const KitString& notice, std::int32_t)
{
    missingTexts.emplace_back(notice.view());
}

TEST(ScannerTablesTest, EveryTextTheScannerUsesIsInTheCatalogue)
{
    missingTexts.clear();
    StringCatalog::freeAll();
    UserNoticeHandler previous = setUserNoticeHandler(recordMissing);
    initScannerTables();
    StringCatalog::text(SourceScanner::NoTokenText);
    StringCatalog::text(SourceScanner::longTokenMessage);
    TestFolder folder;
    // No such file exists in the new folder, so loading the settings has to fetch the names of the
    // defaults, which brings their texts into the check as well.
    KitProfile profile(KitFileEntry(KitString(folder.file("second.ini"))));
    NameSettingList settings;
    settings.load(profile);
    // Restored before the comparison, so a failing expectation cannot leave the recording handler
    // installed.
    setUserNoticeHandler(previous);
    EXPECT_EQ(missingTexts, std::vector<std::string>());
}

TEST(ScannerTablesTest, KeywordsAreDistinctWordsFoundByTheirCode)
{
    initScannerTables();
    std::set<std::string> seen;
    // A keyword's code is its index plus one, which leaves 0 free for "no keyword". Code 13 below
    // is therefore the entry at index 12. Reordering stringIds changes the codes.
    for (std::size_t i = 0; i < KeywordTable::stringIds.size(); ++i) {
        std::string keyword = StringCatalog::text(KeywordTable::stringIds[i]).chars();
        EXPECT_TRUE(seen.insert(keyword).second) << keyword << " is twice in the table";
        EXPECT_EQ(scanText(keyword), (std::vector<Token>{{word, keyword}})) << "a keyword is one word";
        EXPECT_EQ(keywordCode(keyword.c_str()), static_cast<std::int32_t>(i + 1)) << keyword;
    }
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(keywordCode(StringCatalog::text(11123).chars()), 13) << "the class keyword";
    EXPECT_EQ(keywordCode(StringCatalog::text(11222).chars()), 27) << "the throws keyword";
    const std::string longWord(200, 'v');
    // Near misses: wrong case, one letter short, one or more letters too long, a dotted word and a
    // word of 200 letters. Only a whole, exact match counts.
    for (const char* other :
         {"", "Class", "clas", "classes", "int", "x.y", "virtua", "synchronizeds", longWord.c_str()})
        EXPECT_EQ(keywordCode(other), 0) << other;
    EXPECT_EQ(keywordCode(nullptr), 0);
}

TEST(ScannerTablesTest, LoadingTwiceKeepsOneEntryPerKeyword)
{
    // A second load must neither add entries nor shift codes, so both lookups still give their
    // usual answers.
    initScannerTables();
    initScannerTables();
    EXPECT_EQ(keywordCode(StringCatalog::text(11216).chars()), 21);
    EXPECT_EQ(markerCommentId(markerCommentText(SourceMarker::verbatimEnd)), SourceMarker::verbatimEnd);
}

// Generators write the markers into C++ and Java files, so each must be a line
// comment to both compilers: printable ASCII, no backslash (Java reads unicode
// escapes even in comments), and distinct.
TEST(ScannerTablesTest, MarkerCommentsAreDistinctPlainLineComments)
{
    initScannerTables();
    std::set<std::string> seen;
    for (std::uint32_t id : SourceMarker::ids) {
        std::string text = markerCommentText(id).chars();
        EXPECT_TRUE(seen.insert(text).second) << text;
        // Searching backwards from position 0 can match only at the very start of the text.
        EXPECT_EQ(text.rfind("//", 0), 0u) << text;
        EXPECT_EQ(text.find('\\'), std::string::npos) << text;
        for (char c : text)
            EXPECT_TRUE(c >= ' ' && c <= '~') << text;
        EXPECT_EQ(markerCommentId(markerCommentText(id)), id);
    }
    EXPECT_EQ(markerCommentId(DynString::fromChars("// any comment")), 0u);
    EXPECT_EQ(markerCommentText(1).length(), 0u) << "no marker of that id";
}

TEST(ScannerTablesTest, CharacterClasses)
{
    struct Case {
        int c;
        bool wordStart, wordContinuation, numberStart, numberContinuation;
    };
    // A tilde may start a word but not continue one, and a dot the reverse. Lower-case e and x
    // continue a number while E does not. The bytes above 127 are given as positive ints and
    // belong to no class.
    const Case cases[] = {
        {'a', true, true, false, false},   {'Z', true, true, false, false}, {'_', true, true, false, false},
        {'~', true, false, false, false},  {'0', false, true, true, true},  {'9', false, true, true, true},
        {'.', false, true, false, true},   {'e', true, true, false, true},  {'x', true, true, false, true},
        {'E', true, true, false, false},   {'$', false, false, false, false}, {' ', false, false, false, false},
        {0, false, false, false, false},   {0xE4, false, false, false, false}, {0xFF, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharClassTables::isWordStart(c.c), c.wordStart) << c.c;
        EXPECT_EQ(CharClassTables::isWordContinuation(c.c), c.wordContinuation) << c.c;
        EXPECT_EQ(CharClassTables::isNumberStart(c.c), c.numberStart) << c.c;
        EXPECT_EQ(CharClassTables::isNumberContinuation(c.c), c.numberContinuation) << c.c;
    }
}

}  // namespace
}  // namespace modelyard
