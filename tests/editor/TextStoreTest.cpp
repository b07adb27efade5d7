// The text store's lines and edits, the lexer's token kinds for C, C++ and
// Java, the walker, the range lines and the incremental rescan.
#include "editor/EditorList.h"
#include "editor/TextStore.h"
#include "editor/TokenScan.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace modelyard {
namespace {

// A store with its scan, as a view holds them.
struct ScannedText {
    explicit ScannedText(std::string_view text, SourceLanguage language = SourceLanguage::cpp)
    {
        scan.setLanguage(language);
        store.setText(text);
    }

    // The kind of every character of a line, as letters: kind 1 is 'a'.
    std::string kinds(std::int32_t line)
    {
        std::string shown;
        const char* states = store.states(line);
        for (std::int16_t i = 0; i < store.lineAt(line)->length(); ++i)
            shown.push_back(char('a' - 1 + kindOfState(std::uint8_t(states[i]) & 0x7F)));
        return shown;
    }

    TokenScan scan{&store};
    TextStore store{&scan};
};

TEST(TextStoreTest, SetTextAndGetTextRoundTripByteForByte)
{
    std::string longLine(5000, 'x');
    const std::string texts[] = {
        "", "one", "one\ntwo\n", "\ta\t\tb\n\n\t\n", "crlf\r\nlines\r\n", "cr\rlines", longLine + "\n" + longLine,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        ScannedText scanned(text);
        EXPECT_EQ(scanned.store.wholeText(), text);
    }
    // A store of many lines keeps its order across its blocks.
    std::string many;
    for (int i = 0; i < 3000; ++i)
        many += "line " + std::to_string(i) + "\n";
    ScannedText big(many);
    EXPECT_EQ(big.store.lineCount(), 3001);
    EXPECT_EQ(big.store.lineAtSlow(2999)->text(), "line 2999");
    EXPECT_EQ(big.store.wholeText(), many);
}

TEST(TextStoreTest, EditsKeepLinesOffsetsAndText)
{
    std::string many;
    for (int i = 0; i < 1500; ++i)
        many += "row" + std::to_string(i) + "\n";
    ScannedText scanned(many);
    TextStore& store = scanned.store;
    std::string model = many;
    auto check = [&] {
        ASSERT_EQ(store.wholeText(), model);
        for (std::int32_t line : {0, 1, 700, store.lineCount() - 2}) {
            std::int32_t offset = store.positionToOffset(TextPosition(1, line));
            EXPECT_EQ(store.offsetToPosition(offset), TextPosition(1, line));
        }
    };
    // Joins around where the first block ends and the next starts, with the
    // first block's states made and the next one's not.
    scanned.kinds(250);
    for (std::int32_t line = 262; line >= 250; --line) {
        TextPosition end(store.lineAt(line)->length(), line);
        std::size_t offset = std::size_t(store.positionToOffset(end));
        EXPECT_EQ(store.deleteChar(end), '\n');
        model.erase(offset, 1);
    }
    check();
    TextPosition joined, bottom(0, store.lineCount());
    scanned.scan.rescanFrom(TextPosition(0, 250), joined, bottom);
    EXPECT_EQ(scanned.kinds(250), ScannedText(store.textBetween(TextPosition(0, 250), TextPosition(store.lineAt(250)->length(), 250))).kinds(0));
    // Split and join a line in the middle.
    TextPosition middle(2, 700);
    std::size_t at = std::size_t(store.positionToOffset(middle));
    ASSERT_EQ(store.insertChar(middle, '\n'), TextPosition(0, 701));
    model.insert(at, "\n");
    check();
    EXPECT_EQ(store.deleteChar(middle), '\n');
    model.erase(at, 1);
    check();
    // Insert many lines at once: the blocks are cut again.
    std::string added;
    for (int i = 0; i < 900; ++i)
        added += "new" + std::to_string(i) + "\n";
    TextPosition end = store.insertText(1, 10, added);
    model.insert(std::size_t(store.positionToOffset(TextPosition(1, 10))), added);
    EXPECT_EQ(end, TextPosition(0, 910));
    check();
    // Delete across blocks.
    TextPosition from(2, 5), to(1, 1205);
    std::size_t a = std::size_t(store.positionToOffset(from)), b = std::size_t(store.positionToOffset(to));
    EXPECT_EQ(store.textBetween(from, to), model.substr(a, b - a));
    store.deleteRange(to, from);
    model.erase(a, b - a);
    check();
    EXPECT_EQ(store.replaceChar(TextPosition(0, 0), 'R'), 'r');
    model[0] = 'R';
    check();
    // Line breaks one at a time split the block they go into; joining the
    // lines again one at a time empties blocks.
    TextPosition inRow(1, 300);
    std::size_t breaks = std::size_t(store.positionToOffset(inRow));
    for (int i = 0; i < 700; ++i)
        store.insertChar(inRow, '\n');
    model.insert(breaks, std::string(700, '\n'));
    ASSERT_EQ(store.wholeText(), model);
    EXPECT_EQ(store.offsetToPosition(std::int32_t(breaks) + 700), TextPosition(0, 1000));
    for (int i = 0; i < 700; ++i)
        EXPECT_EQ(store.deleteChar(inRow), '\n');
    model.erase(breaks, 700);
    check();
    EXPECT_EQ(store.deleteChar(store.endPosition()), '\0');
    EXPECT_FALSE(store.isValid(TextPosition(0, store.lineCount())));
    EXPECT_TRUE(store.isValid(store.endPosition()));
}

TEST(TextStoreTest, ExchangedLineTextsKeepTheIndexAcrossBlocks)
{
    std::string many;
    for (int i = 0; i < 2000; ++i)
        many += "line " + std::to_string(i) + "\n";
    ScannedText scanned(many);
    TextStore& store = scanned.store;
    // Lines in the first, a middle and the last block, longer and shorter.
    std::vector<LineText> lines = {{3, "three, longer"}, {900, ""}, {1999, "last"}};
    store.exchangeLineTexts(lines);
    EXPECT_EQ(lines[0].text, "line 3");
    EXPECT_EQ(lines[1].text, "line 900");
    EXPECT_EQ(lines[2].text, "line 1999");
    EXPECT_EQ(store.lineCount(), 2001);
    EXPECT_EQ(store.lineAtSlow(900)->text(), "");
    // The offsets after each changed line follow its new length.
    std::string text = store.wholeText();
    for (std::int32_t line : {4, 900, 901, 1999, 2000}) {
        SCOPED_TRACE(line);
        std::int32_t offset = store.positionToOffset(TextPosition(0, line));
        EXPECT_EQ(text.substr(std::size_t(offset), store.lineAtSlow(line)->text().size()), store.lineAtSlow(line)->text());
        EXPECT_EQ(store.offsetToPosition(offset), TextPosition(0, line));
    }
    // The scan colours the new text; a second exchange puts the old one back.
    TextPosition from, to;
    scanned.scan.rescanFrom(TextPosition(0, 3), from, to);
    EXPECT_EQ(scanned.kinds(3), "dddddhidddddd");
    store.exchangeLineTexts(lines);
    EXPECT_EQ(store.wholeText(), many);
}

// A line longer than a piece stays one line: loaded and saved without an edit,
// a file is the same byte for byte, and the offsets count no line end between
// its pieces.
TEST(TextStoreTest, LongLinesLoadAndSaveByteForByte)
{
    const std::size_t piece = std::size_t(TextLine::maxLength);
    std::string varied;
    for (std::size_t i = 0; i < 40000; ++i)
        varied.push_back(i % 97 == 0 ? '\t' : char('a' + i % 26));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a 40,000-byte line", std::string(40000, 'x')},
        {"a 2 MB line", std::string(2000000, 'y')},
        {"a piece exactly, and one byte more", std::string(piece, 'p') + "\n" + std::string(piece + 1, 'q') + "\n"},
        {"two pieces exactly with a line end", std::string(2 * piece, 'r') + "\n"},
        {"long lines with CR LF ends", "a\r\n" + varied + "\r\n" + varied},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.file("long.txt");
        writeTextFile(path, c.text);
        ScannedText scanned("");
        TextStore& store = scanned.store;
        ASSERT_TRUE(store.load(path.c_str()));
        std::string saved = folder.file("saved.txt");
        ASSERT_TRUE(store.save(saved.c_str(), nullptr));
        EXPECT_EQ(readTextFile(saved), c.text);
        EXPECT_EQ(store.lineAt(0)->length(), std::min(c.text.find_first_of("\r\n"), piece));
        if (store.lineEnd() == "\n") {
            EXPECT_EQ(store.positionToOffset(store.endPosition()), std::int32_t(c.text.size()));
            EXPECT_EQ(store.textBetween(TextPosition(0, 0), store.endPosition()), c.text);
        }
        for (std::int32_t line = 0; line < store.lineCount(); ++line) {
            std::int32_t offset = store.positionToOffset(TextPosition(1, line));
            ASSERT_EQ(store.positionToOffset(store.offsetToPosition(offset)), offset);
        }
    }
}

// A file is read a part of about a MB at a time: whatever falls at a part's
// end (a line end, half a CR LF, a lone CR, a line longer than a part), the
// loaded lines are those of the same bytes given whole.
TEST(TextStoreTest, FilesLoadAsTheirBytesGivenWholeAcrossReadParts)
{
    const std::size_t part = std::size_t(1) << 20;
    auto filled = [](std::size_t size, const std::string& lineEnd) {
        std::string text;
        for (std::size_t i = 0; text.size() + 30 < size; ++i)
            text += "line " + std::to_string(i) + (i % 7 ? "" : "\tlonger") + lineEnd;
        return text;
    };
    std::vector<std::pair<std::string, std::string>> cases;
    for (const std::string& lineEnd : {std::string("\n"), std::string("\r\n"), std::string("\r")}) {
        for (std::size_t shift : {0, 1, 2}) {
            // The text so cut that a line end ends one, two or three bytes
            // past the part's end, then more lines and a last one.
            std::string text = filled(part - 40, lineEnd);
            text += std::string(part + shift - text.size() - lineEnd.size() + 1, 'x') + lineEnd;
            text += filled(part / 2, lineEnd) + "last";
            cases.emplace_back("line ends " + std::to_string(lineEnd.size()) + " shift " + std::to_string(shift), text);
        }
    }
    cases.emplace_back("a line of two and a half parts", "a\n" + std::string(part * 5 / 2, 'z') + "\nb");
    cases.emplace_back("a CR at a part's end", std::string(part - 1, 'c') + "\r" + std::string(10, 'd'));
    cases.emplace_back("a CR LF across a part's end", std::string(part - 1, 'c') + "\r\n" + std::string(10, 'd'));
    cases.emplace_back("a line end ending a part", std::string(part - 1, 'c') + "\n");
    TestFolder folder;
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        std::string path = folder.file("parts.txt");
        writeTextFile(path, text);
        ScannedText loaded("");
        ASSERT_TRUE(loaded.store.load(path.c_str()));
        ScannedText whole(text);
        EXPECT_EQ(loaded.store.lineEnd(), whole.store.lineEnd());
        ASSERT_EQ(loaded.store.lineCount(), whole.store.lineCount());
        for (std::int32_t line = 0; line < whole.store.lineCount(); ++line) {
            ASSERT_EQ(loaded.store.lineAt(line)->text(), whole.store.lineAt(line)->text()) << "line " << line;
            ASSERT_EQ(loaded.store.lineAt(line)->continues, whole.store.lineAt(line)->continues) << "line " << line;
        }
        EXPECT_EQ(loaded.store.wholeText(), whole.store.wholeText());
    }
}

// Edits inside and across the pieces of a long line, against the same edits on
// the text as a string: typing into a full piece, deleting at a piece's end and
// across pieces, a join longer than a piece, and a long insertion.
TEST(TextStoreTest, EditsOfLongLinesKeepTheText)
{
    const auto piece = std::int16_t(TextLine::maxLength);
    std::string model = "head\n" + std::string(3 * std::size_t(piece) + 10, 'l') + "\ntail";
    ScannedText scanned(model);
    TextStore& store = scanned.store;
    ASSERT_EQ(store.lineCount(), 6);
    auto offsetOf = [&](TextPosition p) { return std::size_t(store.positionToOffset(p)); };
    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"a character typed into a full piece",
         [&] {
             TextPosition at(100, 1);
             model.insert(offsetOf(at), "A");
             EXPECT_EQ(store.insertChar(at, 'A'), TextPosition(101, 1));
         }},
        {"a character typed at the end of a full piece",
         [&] {
             TextPosition at(piece, 3);
             model.insert(offsetOf(at), "B");
             TextPosition after = store.insertChar(at, 'B');
             EXPECT_EQ(model[offsetOf(after) - 1], 'B');
         }},
        {"a deletion at the end of a piece that goes on",
         [&] {
             TextPosition at(store.lineAt(1)->length(), 1);
             model.erase(offsetOf(at), 1);
             EXPECT_EQ(store.deleteChar(at), 'l');
         }},
        {"a deletion across pieces",
         [&] {
             TextPosition from(5, 1), to(7, 3);
             std::size_t a = offsetOf(from), b = offsetOf(to);
             EXPECT_EQ(store.textBetween(from, to), model.substr(a, b - a));
             model.erase(a, b - a);
             store.deleteRange(from, to);
         }},
        {"a line end whose join is longer than a piece",
         [&] {
             std::string h(std::size_t(piece) - 91, 'h');
             store.insertText(0, 0, h);
             model.insert(0, h);
             TextPosition at = TextPosition(store.lineAt(0)->length(), 0);
             ASSERT_FALSE(store.lineAt(0)->continues);
             model.erase(offsetOf(at), 1);
             EXPECT_EQ(store.deleteChar(at), '\n');
             EXPECT_TRUE(store.lineAt(0)->continues);
         }},
        {"a long text with line ends inserted in a piece",
         [&] {
             std::string text = std::string(20000, 'i') + "\n" + std::string(9000, 'j');
             TextPosition at(1, 2);
             std::size_t start = offsetOf(at);
             model.insert(start, text);
             TextPosition end = store.insertText(at.column, at.line, text);
             EXPECT_EQ(offsetOf(end), start + text.size());
         }},
        {"a line broken in a piece that goes on",
         [&] {
             TextPosition at(50, 1);
             model.insert(offsetOf(at), "\n");
             store.insertChar(at, '\n');
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.run();
        ASSERT_EQ(store.wholeText(), model);
        ASSERT_EQ(store.positionToOffset(store.endPosition()), std::int32_t(model.size()));
        for (std::int32_t line = 0; line < store.lineCount(); ++line)
            ASSERT_LE(store.lineAt(line)->length(), piece);
    }
}

TEST(TextStoreTest, DisplayColumnsExpandTabs)
{
    ScannedText scanned("\tab\tc\n  x");
    TextStore& store = scanned.store;
    EXPECT_EQ(store.displayColumn(0, 1), 4);
    EXPECT_EQ(store.displayColumn(0, 3), 6);
    EXPECT_EQ(store.displayColumn(0, 4), 8);
    EXPECT_EQ(store.lineText(0, 2, 8), KitString("  ab  c"));
    // Inside a tab's cells: its nearer side.
    EXPECT_EQ(store.characterIndex(0, 1), 0);
    EXPECT_EQ(store.characterIndex(0, 3), 1);
    EXPECT_EQ(store.characterIndex(0, 50), 5);
    EXPECT_EQ(store.indentWidth(0), 4);
    EXPECT_EQ(store.indentLength(1), 2);
    EXPECT_EQ(store.unindentLine(1), "  ");
    store.indentLine(1);
    EXPECT_EQ(store.lineAt(1)->text(), "\tx");

    TextCursor cursor;
    cursor.attach(&store);
    cursor.moveTo(7, 0);
    EXPECT_EQ(cursor.position(), TextPosition(3, 0));
    EXPECT_EQ(cursor.displayColumn(), 6);
    cursor.setLine(1);
    EXPECT_EQ(cursor.position(), TextPosition(2, 1));
    cursor.setLine(0);
    EXPECT_EQ(cursor.displayColumn(), 6);
    cursor.moveTo(40, 0);
    EXPECT_EQ(cursor.position(), TextPosition(5, 0));
}

TEST(TextStoreTest, WordsAndBrackets)
{
    ScannedText scanned("call(first[1], second)\n{\n  (x)\n}");
    TextStore& store = scanned.store;
    EXPECT_EQ(store.wordStart(8, 0), TextPosition(5, 0));
    EXPECT_EQ(store.wordEnd(6, 0), TextPosition(10, 0));
    EXPECT_EQ(store.nextWord(0, 0), TextPosition(5, 0));
    EXPECT_EQ(store.nextWord(16, 0), TextPosition(3, 2));
    TextPosition bracket(4, 0);
    ASSERT_TRUE(store.findMatchingBracket(bracket));
    EXPECT_EQ(bracket, TextPosition(21, 0));
    TextPosition close(0, 3);
    ASSERT_TRUE(store.findMatchingBracket(close));
    EXPECT_EQ(close, TextPosition(0, 1));
    TextPosition none(0, 0);
    EXPECT_FALSE(store.findMatchingBracket(none));
}

TEST(TextStoreTest, FilesLoadSaveAndInsert)
{
    TestFolder folder;
    std::string path = folder.file("a.cpp");
    writeTextFile(path, "int a;\r\nint b;\r\n");
    ScannedText scanned("");
    ASSERT_TRUE(scanned.store.load(path.c_str()));
    EXPECT_EQ(scanned.store.lineCount(), 3);
    EXPECT_EQ(scanned.kinds(0), "bbbidh");
    EXPECT_FALSE(scanned.store.load(folder.file("missing.cpp").c_str()));
    EXPECT_EQ(scanned.store.lineCount(), 3);
    std::string copy = folder.file("copy.cpp");
    ASSERT_TRUE(scanned.store.save(copy.c_str(), nullptr));
    EXPECT_EQ(readTextFile(copy), "int a;\r\nint b;\r\n");
    EXPECT_FALSE(scanned.store.save(folder.file("no/such/file").c_str(), nullptr));
    TextPosition end;
    ASSERT_TRUE(scanned.store.insertFile(path.c_str(), TextPosition(0, 1), end));
    EXPECT_EQ(end, TextPosition(0, 3));
    ASSERT_TRUE(scanned.store.saveRange(copy.c_str(), TextPosition(4, 0), TextPosition(3, 1), nullptr));
    EXPECT_EQ(readTextFile(copy), "a;\r\nint");
}

TEST(TextStoreTest, OnlyRegularReadableFilesWithinTheLimitLoad)
{
    TestFolder folder;
    constexpr std::uintmax_t limit = 16;
    writeTextFile(folder.file("empty.txt"), "");
    writeTextFile(folder.file("under.txt"), std::string(limit - 1, 'u'));
    writeTextFile(folder.file("at.txt"), std::string(limit, 'a'));
    writeTextFile(folder.file("over.txt"), std::string(limit + 1, 'o'));
    writeTextFile(folder.file("locked.txt"), "secret");
    std::filesystem::create_directory(folder.file("folder"));
    std::filesystem::permissions(folder.file("locked.txt"), std::filesystem::perms::none);
    // Root reads a file whatever its permissions say: that case is then skipped.
    bool locked = ::access(folder.file("locked.txt").c_str(), R_OK) != 0;

    struct Case {
        std::string path;
        bool loads;
        std::string text;
    };
    const Case cases[] = {
        {folder.file("empty.txt"), true, ""},
        {folder.file("under.txt"), true, std::string(limit - 1, 'u')},
        {folder.file("at.txt"), true, std::string(limit, 'a')},
        {folder.file("over.txt"), false, "kept"},
        {folder.file("missing.txt"), false, "kept"},
        {folder.file("folder"), false, "kept"},
        {"/dev/null", false, "kept"},
        {folder.file("locked.txt"), false, "kept"},
    };
    for (const Case& each : cases) {
        if (!locked && each.path == folder.file("locked.txt"))
            continue;
        SCOPED_TRACE(each.path);
        std::string bytes = "kept";
        EXPECT_EQ(readEditorFile(each.path.c_str(), bytes, limit), each.loads);
        EXPECT_EQ(bytes, each.text);
    }

    // The store's own limit, through a sparse file one byte over it: refused
    // before a byte is read, the text as it was.
    std::string huge = folder.file("huge.txt");
    writeTextFile(huge, "");
    std::filesystem::resize_file(huge, TextStore::maxFileBytes + 1);
    ScannedText scanned("int a;");
    EXPECT_FALSE(scanned.store.load(huge.c_str()));
    EXPECT_FALSE(scanned.store.load(folder.file("folder").c_str()));
    EXPECT_EQ(scanned.store.wholeText(), "int a;");
    ASSERT_TRUE(scanned.store.load(folder.file("empty.txt").c_str()));
    EXPECT_EQ(scanned.store.lineCount(), 1);
    EXPECT_EQ(scanned.store.wholeText(), "");
    std::filesystem::permissions(folder.file("locked.txt"), std::filesystem::perms::owner_all);
}

TEST(LexerTest, TokenKindsOfCCppAndJavaSnippets)
{
    // a comment, b keyword, c string, d identifier, e preprocessor, f number,
    // g character, h operator, i blank, j unterminated, k other, l doc comment,
    // n annotation.
    struct Case {
        SourceLanguage language;
        const char* text;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {SourceLanguage::cpp, "int x = 42;", {"bbbidihiffh"}},
        {SourceLanguage::cpp, "#include <a.h>\nchar c = 'q';", {"eeeeeeeeeeeeee", "bbbbidihigggh"}},
        {SourceLanguage::cpp, "#define A \\\n  1\nA", {"eeeeeeeeeee", "eee", "d"}},
        {SourceLanguage::cpp, "s = \"a\\\"b\"; // done", {"dihicccccchiaaaaaaa"}},
        {SourceLanguage::cpp, "/* one\ntwo */ 0x1F", {"aaaaaa", "aaaaaaiffff"}},
        {SourceLanguage::cpp, "/** doc */ 1.5e-3", {"lllllllllliffffff"}},
        {SourceLanguage::cpp, "\"open\n$", {"jjjjj", "k"}},
        {SourceLanguage::java, "@Override public", {"nnnnnnnnnibbbbbb"}},
        {SourceLanguage::java, "boolean $v; #", {"bbbbbbbiddhik"}},
        {SourceLanguage::cpp, "boolean", {"ddddddd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScannedText scanned(c.text, c.language);
        ASSERT_EQ(scanned.store.lineCount(), std::int32_t(c.kinds.size()));
        for (std::size_t line = 0; line < c.kinds.size(); ++line)
            EXPECT_EQ(scanned.kinds(std::int32_t(line)), c.kinds[line]) << "line " << line;
    }
}

TEST(LexerTest, TheRunsOfARangeAreGroupedByKindWithTabsExpanded)
{
    ScannedText scanned("int\ta; // c\n\"s\"");
    std::unique_ptr<TokenRunTable> runs = scanned.store.tokenRuns(1, 0, 20, 1);
    ASSERT_TRUE(runs->hasRuns(keywordToken));
    runs->setCurrentKind(keywordToken);
    EXPECT_EQ(runs->firstRun()->text, KitString("nt"));
    EXPECT_EQ(runs->firstRun()->column, 0);
    runs->setCurrentKind(blankToken);
    EXPECT_EQ(runs->firstRun()->text, KitString(" "));
    runs->setCurrentKind(commentToken);
    TokenRun* comment = runs->firstRun();
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->text, KitString("// c"));
    EXPECT_EQ(comment->column, 6);
    runs->setCurrentKind(stringToken);
    TokenRun* string = runs->firstRun();
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->row, 1);
    EXPECT_EQ(string->text, KitString("s\""));
}

TEST(TextWalkerTest, StepsBackOverLineEndsAndClampsBeyondTheText)
{
    ScannedText scanned("ab\ncde\n\tx");
    TextWalker walker(&scanned.store, TextPosition(0, 2));
    walker.stepBack();
    EXPECT_EQ(walker.currentPosition(), TextPosition(3, 1));
    EXPECT_EQ(walker.currentChar(), '\n');
    walker.setPosition(TextPosition(0, 9));
    EXPECT_EQ(walker.currentPosition(), TextPosition(2, 2));
    walker.setPosition(TextPosition(0, 0));
    walker.stepBack();
    EXPECT_FALSE(walker.isValid());
    walker.setPosition(TextPosition(1, 2));
    EXPECT_TRUE(walker.onlyBlanksBefore());
    walker.setPosition(TextPosition(2, 1));
    EXPECT_FALSE(walker.onlyBlanksBefore());
}

TEST(TextRangeLinesTest, ForwardAndBackwardRanges)
{
    ScannedText scanned("first\nsecond\nthird");
    TextRangeLines forward(true, &scanned.store, TextPosition(2, 0), TextPosition(3, 2));
    std::vector<std::string> seen;
    for (; !forward.isFinished(); forward.next())
        seen.emplace_back(forward.text().view());
    EXPECT_EQ(seen, (std::vector<std::string>{"rst", "second", "thi"}));

    TextRangeLines whole(true, &scanned.store);
    EXPECT_EQ(std::string(whole.text().view()), "first");
    EXPECT_EQ(whole.find(KitString("st"), 0), 3);
    EXPECT_EQ(whole.find(KitString("zz"), 0), 0xFFFF);

    TextRangeLines backward(false, &scanned.store, TextPosition(1, 2), TextPosition(4, 0));
    EXPECT_EQ(backward.savedColumnHere(), 0);
    backward.next();
    EXPECT_EQ(backward.current(), 1);
    backward.next();
    EXPECT_EQ(backward.current(), 0);
    EXPECT_EQ(backward.savedColumnHere(), 4);
    backward.next();
    EXPECT_TRUE(backward.isFinished());

    EXPECT_TRUE(TextRangeLines(true, &scanned.store, TextPosition(4, 1), TextPosition(2, 1)).isFinished());
    EXPECT_TRUE(TextRangeLines(true, &scanned.store, TextPosition(0, 0), TextPosition(0, 7)).isFinished());
    TextRangeLines restarted(true, &scanned.store, TextPosition(2, 0), TextPosition(3, 2));
    restarted.restart(0, 1);
    EXPECT_EQ(restarted.current(), 1);
    EXPECT_EQ(std::string(restarted.text().view()), "second");
    restarted.restart(5, 2);
    EXPECT_TRUE(restarted.isFinished());
}

TEST(TokenScanTest, RescanReportsTheRangeWhoseColouringMayHaveChanged)
{
    const TextPosition top(0, 0), bottom(100, 20);
    {
        // Typing inside an identifier: the restart agrees (identifier state,
        // identifier kind), so the repaint starts at the edit.
        ScannedText scanned("abc def\nxyz\nend");
        scanned.store.insertChar(TextPosition(5, 0), 'q');
        TextPosition from = top, to = bottom;
        scanned.scan.rescanFrom(TextPosition(5, 0), from, to);
        EXPECT_EQ(from, TextPosition(5, 0));
        EXPECT_EQ(to, TextPosition(0, 1));
        EXPECT_EQ(scanned.kinds(0), "dddidddd");
        // The first token of the text: the restart at (0, 0) is marked.
        EXPECT_TRUE(scanned.store.states(0)[0] & 0x80);
    }
    {
        // Opening a comment colours every following line: the scan runs on
        // to the text's end, clipped to what the caller shows. It restarts at
        // the line before the edit's.
        ScannedText scanned("int a;\nint b;\nint c;");
        scanned.store.insertText(0, 1, "/*");
        TextPosition from = top, to = TextPosition(3, 1);
        scanned.scan.rescanFrom(TextPosition(0, 1), from, to);
        EXPECT_EQ(from, TextPosition(0, 0));
        EXPECT_EQ(to, TextPosition(3, 1));
        EXPECT_EQ(scanned.kinds(2), "aaaaaa");
        // Closing it again: every line after it changes back.
        scanned.store.insertText(6, 1, "*/");
        from = top;
        to = bottom;
        scanned.scan.rescanFrom(TextPosition(6, 1), from, to);
        EXPECT_EQ(to, scanned.store.endPosition());
        EXPECT_EQ(scanned.kinds(2), "bbbidh");
    }
    {
        // A restart that does not agree repaints from the restart point, and
        // the first line visible clips it.
        ScannedText scanned("x\nint y;\nz");
        scanned.store.insertText(0, 1, "\"");
        TextPosition from(0, 1), to = bottom;
        scanned.scan.rescanFrom(TextPosition(1, 1), from, to);
        EXPECT_EQ(from, TextPosition(0, 1));
        EXPECT_EQ(scanned.kinds(1), "jjjjjjj");
    }
    ScannedText empty("");
    EXPECT_EQ(empty.scan.start(TextPosition(0, 0)), blankToken);
    EXPECT_EQ(empty.scan.nextToken(), endOfText);
}

// The lexer's modes and states are made only as far as they are asked for;
// however far that was before an edit, the colouring after the edit and its
// rescan is that of the same text scanned whole.
TEST(TokenScanTest, ColouringAfterEditsIsThatOfAWholeScanAcrossBlocks)
{
    std::string code;
    for (int i = 0; i < 2000; ++i)
        code += i % 3 ? "int a" + std::to_string(i) + "; // x\n" : "char* s = \"q\";\n";
    const struct {
        const char* name;
        std::int32_t askedFirst;  // the line coloured before the edit, -1 for none
        std::int32_t line;        // where a comment is opened and closed again
    } cases[] = {
        {"nothing coloured, an early edit", -1, 3},
        {"nothing coloured, a late edit", -1, 1500},
        {"the first block coloured", 0, 3},
        {"every block coloured", 1999, 3},
        {"a late block coloured, an early edit", 1500, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScannedText scanned(code);
        if (c.askedFirst >= 0)
            scanned.kinds(c.askedFirst);
        auto expectWholeScan = [&](const char* step) {
            SCOPED_TRACE(step);
            ScannedText whole(scanned.store.wholeText());
            for (std::int32_t line : {0, c.line - 1, c.line, c.line + 1, 255, 256, 1000, 1999, 2000})
                EXPECT_EQ(scanned.kinds(line), whole.kinds(line)) << "line " << line;
        };
        TextPosition from, to;
        scanned.store.insertText(0, c.line, "/*");
        scanned.scan.rescanFrom(TextPosition(2, c.line), from, to);
        expectWholeScan("opened");
        EXPECT_EQ(scanned.kinds(1999), std::string(scanned.store.lineAt(1999)->length(), 'a'));
        scanned.store.deleteRange(TextPosition(0, c.line), TextPosition(2, c.line));
        scanned.scan.rescanFrom(TextPosition(0, c.line), from, to);
        expectWholeScan("closed");
    }
}

TEST(TokenScanTest, AgreementPairsStatesWithKinds)
{
    for (int kind = 1; kind <= 14; ++kind)
        EXPECT_EQ(kindOfState(stateOfKind(kind)), kind);
    EXPECT_EQ(stateOfKind(1), 2);
    EXPECT_EQ(stateOfKind(7), 9);
    EXPECT_EQ(stateOfKind(8), 8);
    EXPECT_EQ(stateOfKind(14), 15);
}

}  // namespace
}  // namespace modelyard
