#pragma once
// RtfStyleSheet: the streaming RTF writer of reports and of the styled model
// documentation, with its fixed table of named paragraph styles.

#include "foundation/DynString.h"
#include "kit/KitString.h"
#include "reports/OutputFile.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

namespace modelyard {

class TextTable;

// One paragraph style; its RTF style number is its key + 100.
struct RtfSheetStyle {
    std::uint8_t bold = 0;
    std::uint8_t italic = 0;
    std::int32_t valueA = 0;  // space before, twips
    std::int32_t valueB = 0;  // space after, twips
    std::uint8_t flagC = 0;   // keep with the next paragraph
    std::int32_t valueD = 0;  // font size, half points
    std::int32_t valueE = 0;  // left indent, twips
    std::int32_t basedOn = 0;  // key of the parent; 0 for none
    DynString name;
};

// Every control word and every text goes on a line of its own (braces do not),
// so the file holds one word per line. The control words are catalogue texts
// 1434 to 1522; the writer puts the backslash before each.
//
// Calling order: construct, open (stop when it fails), any writes, close. The
// file reaches its name only at a close whose writes all succeeded.
class RtfStyleSheet {
public:
    static constexpr std::uint32_t firstWord = 1434;
    static constexpr std::uint32_t lastWord = 1522;
    static constexpr std::int32_t styleNumberBase = 100;
    // The table width that the column shares are taken of: 16 cm.
    static constexpr std::int32_t tableWidth = 9072;
    static constexpr std::int32_t headerStyle = 0;
    static constexpr std::int32_t footerStyle = 1;

    enum Mode : std::int32_t { documentationStyles = 0, reportStyles = 1 };

    // Any mode other than 0 is the report set.
    explicit RtfStyleSheet(std::int32_t mode);

    const std::map<std::int32_t, RtfSheetStyle>& styles() const { return styles_; }
    std::int32_t outerBorderWidth() const { return outerBorderWidth_; }
    std::int32_t innerBorderWidth() const { return innerBorderWidth_; }

    // Creates the file and writes the opening, the style sheet and the first
    // paragraph words; false when the file cannot be made.
    bool open(const char* path);
    // The page header (style 0) and footer (style 1), the text not escaped.
    void writeHeader(const KitString& text);
    void writeFooter(const KitString& text);
    void writeParagraph(const KitString& text, std::int32_t style);
    void writeParagraph(std::string_view text, std::int32_t style);
    void writeTable(const TextTable& table, bool bordered);
    void writePageBreak();
    // The closing brace; false when any byte of the file could not be written.
    bool close();

private:
    void addStyle(std::int32_t key, std::int32_t basedOn, std::uint32_t nameId);
    void buildReportStyles();
    void buildDocumentationStyles();
    const DynString& wordText(std::uint32_t id) const { return words_[id - firstWord]; }
    void word(std::uint32_t id);
    void word(std::uint32_t id, std::int32_t number);
    void fixedWord(std::string_view text);
    void fixedWord(std::string_view text, std::int32_t number);
    void lineEnd() { file_.put('\n'); }
    void writeStyleSheet();
    void paragraphStart(std::int32_t style, bool inTable);
    void escaped(std::string_view text);
    void headerGroup(std::int32_t style, std::uint32_t groupWord, const KitString& text);

    std::int32_t mode_;
    std::map<std::int32_t, RtfSheetStyle> styles_;
    OutputFile file_;
    std::array<DynString, lastWord - firstWord + 1> words_;
    std::int32_t outerBorderWidth_ = 30;
    std::int32_t innerBorderWidth_ = 15;
};

}  // namespace modelyard
