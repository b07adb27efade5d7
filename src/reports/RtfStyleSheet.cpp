/*
 * Streams an RTF document to one output file: a style sheet of named paragraph styles first, then
 * paragraphs, tables, headers, footers and page breaks in the order they are asked for. The
 * constructor copies the control words from the string catalogue and fills the style map for one
 * of two style sets. open writes the outer brace and the style sheet from that map, the write
 * methods append to the same file, and close adds the matching brace. The write methods return
 * nothing, so a failed write shows in the result of close. Callers name styles by key; the base of
 * 100 is added as a number goes out.
 */
#include "reports/RtfStyleSheet.h"

#include "foundation/StringCatalog.h"
#include "ui/TextTable.h"

#include <initializer_list>
#include <string>

namespace modelyard {
namespace {

// These ids are looked up through wordText, which subtracts firstWord and indexes words_ with no
// range check, so a new id has to lie within 1434 to 1522. For example 1463 is slot 29 and 1522 is
// the last slot, 88.
constexpr std::uint32_t rtfVersionWord = 1434;
constexpr std::uint32_t characterSetWord = 1435;
constexpr std::uint32_t paragraphEndWord = 1436;
constexpr std::uint32_t paragraphResetWord = 1437;
constexpr std::uint32_t headerWord = 1438;
constexpr std::uint32_t footerWord = 1439;
constexpr std::uint32_t rowDefinitionWord = 1440;
constexpr std::uint32_t borderSingleWord = 1442;
constexpr std::uint32_t borderWidthWord = 1443;
constexpr std::uint32_t cellBorderTopWord = 1449;
constexpr std::uint32_t cellBorderLeftWord = 1450;
constexpr std::uint32_t cellBorderBottomWord = 1451;
constexpr std::uint32_t cellBorderRightWord = 1452;
constexpr std::uint32_t cellBoundaryWord = 1453;
constexpr std::uint32_t cellEndWord = 1454;
constexpr std::uint32_t inTableWord = 1455;
constexpr std::uint32_t rowEndWord = 1456;
constexpr std::uint32_t styleSheetWord = 1460;
constexpr std::uint32_t basedOnWord = 1463;
constexpr std::uint32_t characterResetWord = 1516;

// The writer's own words: the style word, bold, italic, the five style
// properties and the page break.
constexpr std::string_view styleWord = "s";
constexpr std::string_view boldWord = "b";
constexpr std::string_view italicWord = "i";
constexpr std::string_view valueAWord = "sb";
constexpr std::string_view valueBWord = "sa";
constexpr std::string_view flagCWord = "keepn";
constexpr std::string_view valueDWord = "fs";
constexpr std::string_view valueEWord = "li";
constexpr std::string_view pageBreakWord = "page";

// The escape text of a byte, 0 for a byte written as it is; tab and line feed
// take a further line end after their text.
std::uint32_t escapeText(unsigned char c)
{
    // The cases from 196 up need the unsigned parameter: a plain char may be signed and would then
    // hold these bytes as negative numbers that match no case.
    switch (c) {
    case '\\': return 1465;
    case '{': return 1466;
    case '}': return 1467;
    case '"': return 1468;
    case 196: return 1469;
    case 228: return 1470;
    case 246: return 1471;
    case 214: return 1472;
    case 252: return 1473;
    case 220: return 1474;
    case 223: return 1475;
    case '\t': return 1476;
    case '\n': return 1477;
    default: return 0;
    }
}

// The report styles by parent; 5 and 6 have none.
struct ReportParent {
    // An initializer_list does not own its numbers. It works here because the table has static
    // storage, and the arrays behind its lists live as long as it does.
    std::int32_t parent;
    std::initializer_list<std::int32_t> children;
};

// A key can be a child in one row and the parent in another, which gives chains: 24 is based on 9,
// 9 on 7, and 7 on 6. Each parent key is lower than the keys of its children, and the style sheet
// relies on that for its order.
const ReportParent reportParents[] = {
    {5, {23, 30, 45, 62, 67, 78, 97, 116, 125, 134, 143, 154, 165, 174, 179, 184, 199}},
    {6, {7, 8}},
    {7, {9, 11, 13, 15, 17, 19, 21}},
    {8, {10, 12, 14, 16, 18, 20, 22}},
    {9, {24, 31, 33, 35, 46, 48, 54, 63, 65, 68, 79, 98, 117, 126, 135, 144, 155, 166, 180, 185, 187, 189, 200}},
    {10, {25, 32, 34, 36, 47, 49, 55, 64, 66, 69, 80, 99, 118, 127, 145, 156, 167, 181, 186, 188, 190, 201}},
    {11, {58, 76, 95, 112, 121, 132, 141, 152, 170}},
    {12, {59, 77, 96, 113, 122, 133, 142, 153, 171}},
    {13, {26, 28, 37, 56, 72, 93, 108, 110, 119, 130, 139, 146, 172}},
    {14, {27, 29, 38, 57, 73, 94, 109, 111, 120, 131, 140, 147, 173}},
    {15, {43, 60, 74, 91, 114, 128, 137, 148, 175, 177, 182, 208, 214, 216, 218}},
    {16, {44, 61, 75, 92, 115, 129, 138, 149, 176, 178, 183, 209, 215, 217, 219}},
    {17, {39, 50, 81, 104, 106, 123, 157, 210, 222}},
    {18, {40, 51, 82, 105, 107, 124, 158, 211, 223}},
    {19, {52, 85, 87}},
    {20, {53, 86, 88}},
    {21, {41, 70, 83, 89, 100, 102, 150, 159, 161, 163, 168, 191, 193, 195, 197, 202, 203, 204, 205, 206, 207, 212,
          220, 224}},
    {22, {42, 71, 84, 90, 101, 103, 151, 160, 162, 164, 169, 192, 194, 196, 198, 213, 221, 225}},
};

// Searches the lists in table order and stops at the first match, so a key belongs in one list
// only. A key found in none gives 0, which the style sheet takes as no parent.
std::int32_t reportParent(std::int32_t key)
{
    for (const ReportParent& entry : reportParents)
        for (std::int32_t child : entry.children)
            if (child == key)
                return entry.parent;
    return 0;
}

std::uint32_t reportNameId(std::int32_t key)
{
    // Most names follow the key: 23 gives 10423. The keys 110 to 115 use the ids 10510 to 10515 in
    // another order, so 110 takes 10514 and 112 takes 10510. From 222 on the ids run two ahead of
    // the sum, which would give 10622 instead of 10624.
    switch (key) {
    case 110: return 10514;
    case 111: return 10515;
    case 112: return 10510;
    case 113: return 10511;
    case 114: return 10512;
    case 115: return 10513;
    case 222: return 10624;
    case 223: return 10625;
    case 224: return 10626;
    case 225: return 10627;
    default: return 10400 + std::uint32_t(key);
    }
}

// A false flag or a zero value means that the style sheet leaves the property out. Space before
// and left indent have no column here and keep their default of 0.
struct DocumentationStyle {
    std::int32_t key;
    std::int32_t basedOn;
    std::uint32_t nameId;
    bool bold;
    bool italic;
    std::int32_t valueB;
    bool flagC;
    std::int32_t valueD;
};

// The keys have a gap at 240 to 242. A parent is either an earlier row or key 4, which the
// constructor adds before these rows are read.
const DocumentationStyle documentationStyleRows[] = {
    {226, 0, 10649, false, false, 0, false, 0},  {227, 226, 10628, true, false, 60, true, 28},
    {228, 226, 10629, true, true, 60, true, 24}, {229, 226, 10630, true, false, 60, true, 24},
    {230, 226, 10631, true, true, 60, true, 22}, {231, 226, 10632, true, false, 60, false, 22},
    {232, 0, 10633, false, false, 0, false, 0},  {233, 0, 10648, false, false, 0, false, 0},
    {234, 232, 10634, false, false, 0, false, 0}, {235, 232, 10635, false, false, 0, false, 0},
    {236, 232, 10636, false, false, 0, false, 0}, {237, 232, 10637, false, false, 0, false, 0},
    {238, 4, 10638, false, false, 0, false, 0},  {239, 238, 10639, false, false, 0, false, 0},
    {243, 238, 10640, false, false, 0, false, 0}, {244, 238, 10641, false, false, 0, false, 0},
    {245, 4, 10642, false, false, 0, false, 0},  {246, 4, 10643, false, false, 0, false, 0},
    {247, 238, 10644, false, false, 0, false, 0}, {248, 238, 10645, false, false, 0, false, 0},
    {249, 238, 10646, false, false, 0, false, 0}, {250, 238, 10647, false, false, 0, false, 0},
};

}  // namespace

RtfStyleSheet::RtfStyleSheet(std::int32_t mode) : mode_(mode)
{
    // Keeps the texts at hand for the whole life of the writer; slot 0 holds id 1434.
    for (std::uint32_t id = firstWord; id <= lastWord; ++id)
        words_[id - firstWord] = StringCatalog::text(id);
    // Both style sets share the keys 0 to 4: the page header and footer use 0 and 1, and some
    // documentation styles are based on 4.
    for (std::int32_t key = 0; key <= 4; ++key)
        addStyle(key, 0, 10400 + std::uint32_t(key));
    if (mode_ != documentationStyles)
        buildReportStyles();
    else
        buildDocumentationStyles();
}

// Stores a fresh style under the key, replacing one already there, with the formatting fields at
// their zero defaults. Formatting therefore has to be set after this call.
void RtfStyleSheet::addStyle(std::int32_t key, std::int32_t basedOn, std::uint32_t nameId)
{
    RtfSheetStyle style;
    style.basedOn = basedOn;
    style.name = StringCatalog::text(nameId);
    styles_[key] = std::move(style);
}

void RtfStyleSheet::buildReportStyles()
{
    // Key 136 is left out and stands in no parent list either. That makes 220 report styles, or
    // 225 with the five shared ones. They carry a name and a parent but no formatting.
    for (std::int32_t key = 5; key <= 225; ++key)
        if (key != 136)
            addStyle(key, reportParent(key), reportNameId(key));
}

void RtfStyleSheet::buildDocumentationStyles()
{
    for (const DocumentationStyle& row : documentationStyleRows) {
        addStyle(row.key, row.basedOn, row.nameId);
        // The reference is taken after addStyle, which assigns the whole entry; values set earlier
        // would be lost.
        RtfSheetStyle& style = styles_[row.key];
        style.bold = row.bold ? 1 : 0;
        style.italic = row.italic ? 1 : 0;
        style.valueB = row.valueB;
        style.flagC = row.flagC ? 1 : 0;
        style.valueD = row.valueD;
    }
}

// The line end also closes the control word: without it, text that follows could be read as more
// of the word's letters.
void RtfStyleSheet::fixedWord(std::string_view text)
{
    file_.put('\\');
    file_.write(text);
    lineEnd();
}

// The number follows the word with no gap, as RTF wants it: "sa" and 60 become \sa60.
void RtfStyleSheet::fixedWord(std::string_view text, std::int32_t number)
{
    file_.put('\\');
    file_.write(text);
    file_.write(std::to_string(number));
    lineEnd();
}

void RtfStyleSheet::word(std::uint32_t id)
{
    const DynString& text = wordText(id);
    fixedWord(std::string_view(text.chars(), text.length()));
}

void RtfStyleSheet::word(std::uint32_t id, std::int32_t number)
{
    const DynString& text = wordText(id);
    fixedWord(std::string_view(text.chars(), text.length()), number);
}

// When the file cannot be opened nothing is written. Otherwise the first brace stays open across
// all later writes until close ends it, and the version word has to come directly after that
// brace.
bool RtfStyleSheet::open(const char* path)
{
    if (!file_.open(path))
        return false;
    file_.put('{');
    word(rtfVersionWord);
    word(characterSetWord);
    writeStyleSheet();
    word(paragraphEndWord);
    word(paragraphResetWord);
    return true;
}

void RtfStyleSheet::writeStyleSheet()
{
    file_.put('{');
    word(styleSheetWord);
    // The map runs in key order, and parents have lower keys than their children, so a parent is
    // defined before the styles based on it. Key 227 gives \s327, the based-on word with 326, \b,
    // \sa60, \keepn and \fs28, then its name.
    for (const auto& [key, style] : styles_) {
        file_.put('{');
        fixedWord(styleWord, key + styleNumberBase);
        if (style.basedOn != 0)
            word(basedOnWord, style.basedOn + styleNumberBase);
        if (style.bold)
            fixedWord(boldWord);
        if (style.italic)
            fixedWord(italicWord);
        if (style.valueA != 0)
            fixedWord(valueAWord, style.valueA);
        if (style.valueB != 0)
            fixedWord(valueBWord, style.valueB);
        if (style.flagC)
            fixedWord(flagCWord);
        if (style.valueE != 0)
            fixedWord(valueEWord, style.valueE);
        if (style.valueD != 0)
            fixedWord(valueDWord, style.valueD);
        // The name goes out just as the catalogue holds it, with no escaping and nothing added but
        // the line end.
        file_.write(std::string_view(style.name.chars(), style.name.length()));
        lineEnd();
        file_.put('}');
    }
    file_.put('}');
    lineEnd();
}

// The resets come first because they clear what the previous paragraph set; placed after the style
// or the table word they would undo it. The style is a key, so 227 is written as \s327, and it is
// not checked against the map.
void RtfStyleSheet::paragraphStart(std::int32_t style, bool inTable)
{
    word(paragraphResetWord);
    word(characterResetWord);
    fixedWord(styleWord, style + styleNumberBase);
    if (inTable)
        word(inTableWord);
}

// Plain bytes are copied and form feeds are dropped. A byte with an escape text starts a new line,
// so "a{b" becomes "a", a line end, the text of 1466 and "b". An empty text still writes the
// closing line end.
void RtfStyleSheet::escaped(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\f')
            continue;
        const std::uint32_t escape = escapeText(byte);
        if (escape == 0) {
            file_.put(c);
            continue;
        }
        lineEnd();
        const DynString& replacement = StringCatalog::text(escape);
        file_.write(std::string_view(replacement.chars(), replacement.length()));
        if (byte == '\t' || byte == '\n')
            lineEnd();
    }
    lineEnd();
}

// Since the text is not escaped, backslashes and braces in it act as RTF. Its braces must balance,
// or the group would end in the wrong place.
void RtfStyleSheet::headerGroup(std::int32_t style, std::uint32_t groupWord, const KitString& text)
{
    paragraphStart(style, false);
    file_.put('{');
    word(groupWord);
    file_.write(std::string_view(text.chars(), text.length()));
    lineEnd();
    file_.put('}');
}

void RtfStyleSheet::writeHeader(const KitString& text)
{
    headerGroup(headerStyle, headerWord, text);
}

void RtfStyleSheet::writeFooter(const KitString& text)
{
    headerGroup(footerStyle, footerWord, text);
}

void RtfStyleSheet::writeParagraph(const KitString& text, std::int32_t style)
{
    writeParagraph(std::string_view(text.chars(), text.length()), style);
}

void RtfStyleSheet::writeParagraph(std::string_view text, std::int32_t style)
{
    paragraphStart(style, false);
    escaped(text);
    word(paragraphEndWord);
}

void RtfStyleSheet::writeTable(const TextTable& table, bool bordered)
{
    const std::int32_t columns = table.columnCount();
    const std::int32_t rows = table.rowCount();
    double sum = 0;
    for (std::int32_t c = 0; c < columns; ++c)
        sum += table.columnWidth(c);
    std::vector<std::int32_t> boundaries;
    std::int32_t boundary = 0;
    for (std::int32_t c = 0; c < columns; ++c) {
        // Column widths count only as shares of their sum, and the boundaries are running right
        // edges: widths 1, 1 and 2 give 2268, 4536 and 9072. Each share is cut to a whole number,
        // so five equal columns take 1814 each and end at 9070.
        boundary += std::int32_t(table.columnWidth(c) / sum * tableWidth);
        boundaries.push_back(boundary);
    }
    for (std::int32_t r = 0; r < rows; ++r) {
        // A row is first defined and then filled. In the definition the borders of a cell precede
        // its boundary word, because that word completes the cell.
        word(rowDefinitionWord);
        for (std::int32_t c = 0; c < columns; ++c) {
            if (bordered) {
                // The order of the flags must match that of sides. In a table of two rows and two
                // columns the first cell gets width 30 at the top and left and 15 at the bottom
                // and right; a single row is outer at both top and bottom.
                const bool outside[4] = {r == 0, c == 0, r == rows - 1, c == columns - 1};
                const std::uint32_t sides[4] = {cellBorderTopWord, cellBorderLeftWord, cellBorderBottomWord,
                                                cellBorderRightWord};
                for (int side = 0; side < 4; ++side) {
                    word(sides[side]);
                    word(borderSingleWord);
                    word(borderWidthWord, outside[side] ? outerBorderWidth_ : innerBorderWidth_);
                }
            }
            word(cellBoundaryWord, boundaries[std::size_t(c)]);
        }
        for (std::int32_t c = 0; c < columns; ++c) {
            // The cell value serves as the style key of the cell's paragraph.
            paragraphStart(table.cellValue(r, c), true);
            const char* text = table.cellText(r, c);
            // A null text is written as an empty one, so the row still has as many cell ends as
            // boundaries.
            escaped(text ? std::string_view(text) : std::string_view());
            word(cellEndWord);
        }
        word(paragraphResetWord);
        word(inTableWord);
        word(rowEndWord);
    }
    // Leaves the table state and ends one empty paragraph, which keeps the table apart from what
    // follows. This is written even for a table without rows.
    word(paragraphResetWord);
    word(paragraphEndWord);
}

void RtfStyleSheet::writePageBreak()
{
    fixedWord(pageBreakWord);
}

bool RtfStyleSheet::close()
{
    // Matches the brace written by open, so it has to follow a successful open and come after the
    // last write.
    file_.put('}');
    return file_.close();
}

}  // namespace modelyard
