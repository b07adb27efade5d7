/*
 * Turns a document held in memory into the three source files a help compiler reads: topics,
 * project and contents. Sections and styles sit in maps sorted by name, and the topic writer walks
 * them in that order, whatever order they were added in. It numbers fonts and styles first,
 * because each style reference in the sections repeats those numbers. Text then flows from section
 * to paragraph to element, each appending to one shared string in the write state, and the first
 * error text ends the write. Link targets and section keys go through the same key conversion,
 * which is how a link finds its section.
 */
#include "reports/RtfDocument.h"

#include "foundation/StringCatalog.h"
#include "reports/OutputFile.h"

#include <atomic>
#include <cassert>
#include <cstdio>

namespace modelyard {
namespace {

// The help compiler's constructs.
constexpr const char* rtfOpening = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n";
constexpr const char* rtfClosing = "}\n";
constexpr const char* fontTableOpening = "{\\fonttbl\n";
// Indexed by a style's familyKind, so the order must stay that of the Family enum in the header;
// writeTopicFile checks the range before it looks here.
constexpr const char* familyWords[] = {"\\fnil", "\\froman", "\\fswiss", "\\fmodern", "\\fscript", "\\fdecor", "\\ftech"};
constexpr const char* styleSheetOpening = "{\\stylesheet\n";
constexpr const char* groupClosing = "}\n";
constexpr const char* paragraphEnd = "\\par\n";
constexpr const char* topicEnd = "\\page\n";
// The character before each footnote tells the help compiler what it holds: # the topic's id, $
// its title, + its place in a browse sequence, K its keywords.
constexpr const char* contextFootnote = "#{\\footnote ";
constexpr const char* titleFootnote = "${\\footnote ";
constexpr const char* browseFootnote = "+{\\footnote ";
constexpr const char* keywordFootnote = "K{\\footnote ";
constexpr const char* footnoteClosing = "}\n";
constexpr const char* keywordSeparator = ";";
constexpr const char* jumpOpening = "{\\uldb ";
constexpr const char* popUpOpening = "{\\ul ";
constexpr const char* hiddenOpening = "}{\\v ";
constexpr const char* hotspotClosing = "}";
// Indexed by a paragraph's separator mode; the paragraph code uses only entries 1 and 2 and treats
// every other mode as no separator.
constexpr const char* separatorTexts[] = {"", " ", ", "};
constexpr const char* repeatText = "\\line\n";
constexpr const char* fixedText = "\\tab ";
constexpr const char* rowDefinition = "\\trowd\\trgaph108";
constexpr const char* cellBoundary = "\\cellx";
constexpr const char* rowDefinitionEnd = "\n";
constexpr const char* rowOpening = "\\intbl ";
constexpr const char* cellEnd = "\\cell\n";
constexpr const char* rowEnd = "\\row\n";
// Resets the paragraph properties; without it the text after the table would still carry the
// \intbl of the last cell.
constexpr const char* tableEnd = "\\pard\n";
// Needs no space at its end, because the formatting words that follow begin with a backslash.
constexpr const char* styleReset = "\\pard\\plain";
// A chain's browse code: prefix, group, separator, five-digit position.
constexpr const char* browsePrefix = "chain";
constexpr const char* browseSeparator = ":";

// The default style set; font 1 is the text of string 11044, 2 that of 11110.
struct DefaultStyle {
    const char* name;
    std::int32_t family;
    // Counts from 1; addDefaultStyles subtracts 1 to index its array of font names.
    int font;
    std::int32_t size;
    std::int32_t leftIndent;
    // Relative to the left indent: the style Term has 1915 and -1800, so its first line starts at
    // 115 and the following lines at 1915. The value -1 means that the word is left out.
    std::int32_t firstLineIndent;
};
// The row count must equal defaultStyleCount. More rows do not compile, while fewer would leave
// entries with a null name, which addDefaultStyles would then copy into a string.
constexpr DefaultStyle defaultStyles[RtfDocument::defaultStyleCount] = {
    {"Normal", 2, 1, 20, 120, -1},         {"Body", 2, 1, 20, 120, -1},
    {"Heading", 2, 1, 20, 120, -1},        {"Title", 2, 1, 20, 120, -1},
    {"Bullet", 2, 1, 20, 360, -245},       {"Note", 2, 1, 20, 120, -1},
    {"Indented", 2, 1, 20, 360, -1},       {"Hanging", 2, 1, 20, 600, -240},
    {"Code", 3, 2, 16, 120, -1},           {"Caption", 2, 1, 20, 120, -1},
    {"List 1", 2, 1, 20, 360, -240},       {"List 2", 2, 1, 20, 360, -240},
    {"List 3", 2, 1, 20, 360, -240},       {"Quote", 2, 1, 20, 360, -1},
    {"Table", 2, 1, 20, 115, -1},          {"Table Heading", 2, 1, 20, 115, -1},
    {"Footer", 2, 1, 20, 120, -1},         {"Header", 2, 1, 20, 120, -1},
    {"Cell", 2, 1, 20, 115, -1},           {"Small Cell", 2, 1, 16, 115, -1},
    {"Wide Cell", 2, 1, 20, 115, -1},      {"Term", 2, 1, 20, 1915, -1800},
    {"Definition", 2, 1, 20, 1915, -1800},
};
constexpr std::uint32_t defaultFontText = 11044;
// Gives font 2 of the table above, since addDefaultStyles puts this text second in its array; only
// the style Code uses it.
constexpr std::uint32_t fixedFontText = 12376;

// Unique over the whole run, so no two sections of any document share a serial.
std::atomic<std::int32_t> sectionSerials{1};

std::string catalogueText(std::uint32_t id)
{
    const DynString text = StringCatalog::text(id);
    return std::string(text.chars(), text.length());
}

// A text for a project file line: no line break may end the line early.
std::string oneLine(std::string text)
{
    // Each break becomes one space, so a carriage return and line feed pair leaves two spaces and
    // the length stays the same.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

}  // namespace

// Maps each byte by itself, so the length is kept and an empty text gives an empty id. Converting
// an id again can change it: a byte of 128 or above becomes an underscore, and a second pass turns
// the underscore into U. Pass the original text here, not a finished key.
std::string makeContextId(std::string_view text)
{
    std::string id(text);
    for (char& c : id) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            continue;
        // The offsets below move each punctuation range into the letters: a space (32) becomes A
        // (65), a full stop (46) becomes O (79), a colon (58) becomes a (97), an underscore (95)
        // becomes U (85) and an opening brace (123) becomes h (104). Different texts can therefore
        // give the same id.
        if (u < 32 || u >= 128)
            c = '_';
        else if (u <= 47)
            c = char(u + 33);
        else if (u >= 58 && u <= 64)
            c = char(u + 39);
        else if (u >= 91 && u <= 96)
            c = char(u - 10);
        else
            c = char(u - 19);
    }
    return id;
}

// Copies unchanged stretches in one piece and stops only at bytes that need replacing. A line feed
// passes through as it is, since RTF readers ignore a bare one; the paragraph break comes from the
// carriage return alone.
std::string rtfEscape(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '\r' && c != '\\' && c != '{' && c != '}' && c < 128)
            continue;
        escaped.append(text.substr(run, i - run));
        // The next stretch starts after the replaced byte. A byte of 0xE9, for example, is written
        // as \'e9 from its two half bytes.
        run = i + 1;
        if (c == '\r')
            escaped += paragraphEnd;
        else if (c >= 128)
            escaped += {'\\', '\'', hex[c >> 4], hex[c & 15]};
        else
            escaped += {'\\', char(c)};
    }
    escaped.append(text.substr(run));
    return escaped;
}

bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    OutputFile file;
    if (!file.open(path.c_str()))
        return false;
    // Only the result of close() is reported, so a caller learns of a failed write there and must
    // not skip that call.
    file.write(bytes);
    return file.close();
}

// Elements, help form.

WriteError RtfTextElement::writeRtf(WriteState& state) const
{
    *state.out += rtfEscape(text_);
    return nullptr;
}

const RtfSectionEntry* RtfPairElement::targetSection(const WriteState& state) const
{
    const std::string key = makeContextId(target_);
    // A link whose target is the section being written counts as having no target, so it appears
    // as plain text. currentPageKey is set only while a section that suppresses self links is
    // written, and is empty otherwise.
    if (key.empty() || key == state.currentPageKey)
        return nullptr;
    return state.document->findSection(key);
}

WriteError RtfPairElement::writeRtf(WriteState& state) const
{
    if (text_.empty())
        return nullptr;
    // A target that no section has is not an error; the label is still written, without a hotspot.
    if (!targetSection(state)) {
        *state.out += rtfEscape(text_);
        return nullptr;
    }
    std::string& out = *state.out;
    out += formFlag_ ? jumpOpening : popUpOpening;
    out += rtfEscape(text_);
    out += hiddenOpening;
    // Cut to the same length as the context footnote in writeSection; if the two limits differed,
    // links to long keys would no longer match their topics.
    out += makeContextId(target_).substr(0, RtfDocument::contextIdLength);
    out += hotspotClosing;
    return nullptr;
}

WriteError RtfLinkElement::writeRtf(WriteState& state) const
{
    if (text_.empty())
        return nullptr;
    std::string& out = *state.out;
    // The target is not looked up in the document or turned into a context id, since that would
    // replace the punctuation of a help macro. An empty one leaves just the label.
    if (target_.empty()) {
        out += rtfEscape(text_);
        return nullptr;
    }
    out += formFlag_ ? jumpOpening : popUpOpening;
    out += rtfEscape(text_);
    out += hiddenOpening;
    // Escaped, so that a brace in a note cannot end the hidden text's group.
    out += rtfEscape(target_);
    out += hotspotClosing;
    return nullptr;
}

WriteError RtfStyleRefElement::writeRtf(WriteState& state) const
{
    if (!isValid())
        return RtfDocument::invalidElementError;
    // The style must have its numbers already: formatting() writes the font and style numbers that
    // writeTopicFile gives before the first section.
    const RtfStyleEntry* style = state.document->findStyle(text_);
    if (!style)
        return RtfDocument::missingStyleError;
    *state.out += styleReset + style->formatting();
    return nullptr;
}

WriteError RtfRepeatElement::writeRtf(WriteState& state) const
{
    // A count of zero or below writes nothing.
    for (std::int32_t i = 0; i < count_; ++i)
        *state.out += repeatText;
    return nullptr;
}

WriteError RtfFixedElement::writeRtf(WriteState& state) const
{
    *state.out += fixedText;
    return nullptr;
}

RtfTableElement::RtfTableElement(std::int32_t rows, std::vector<std::int32_t> widths)
    : rows_(rows), widths_(std::move(widths))
{
}

// Written out because the cells are held by unique_ptr and cannot be copied by default; clone()
// relies on it to give the copy its own paragraphs.
RtfTableElement::RtfTableElement(const RtfTableElement& other)
    : RtfElement(other), rows_(other.rows_), widths_(other.widths_)
{
    for (const auto& cell : other.cells_)
        cells_.push_back(cell->clone());
}

RtfTableElement::~RtfTableElement() = default;

void RtfTableElement::appendCell(std::unique_ptr<RtfParagraph> cell)
{
    cells_.push_back(std::move(cell));
}

bool RtfTableElement::isValid() const
{
    // The sign is tested first, because a negative row count would turn into a huge unsigned
    // number. Two rows of three widths need six cells, and zero rows are valid with no cells.
    return rows_ >= 0 && cells_.size() == std::size_t(rows_) * widths_.size();
}

WriteError RtfTableElement::writeRtf(WriteState& state) const
{
    if (!isValid())
        return RtfDocument::invalidTableError;
    std::string& out = *state.out;
    out += rowDefinition;
    std::int64_t boundary = 0;
    for (std::int32_t width : widths_) {
        // RTF wants the right edge of each cell, not its width, so the widths are added up: 100
        // and 50 give \cellx1000 and \cellx1500. The sum is 64 bits wide so that large widths do
        // not overflow it.
        boundary += std::int64_t(width) * 10;
        out += cellBoundary + std::to_string(boundary);
    }
    out += rowDefinitionEnd;
    std::size_t cell = 0;
    for (std::int32_t row = 0; row < rows_; ++row) {
        // The row definition above is written once and holds for the rows that follow, so this
        // loop emits only the cells, in the order they were appended. isValid() has made sure that
        // the running index stays in range.
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            out += rowOpening;
            if (WriteError error = cells_[cell++]->writeRtf(state))
                return error;
            out += cellEnd;
        }
        out += rowEnd;
    }
    out += tableEnd;
    return nullptr;
}

// Paragraphs and sections.

std::unique_ptr<RtfParagraph> RtfParagraph::clone() const
{
    auto copy = std::make_unique<RtfParagraph>();
    copy->separatorMode_ = separatorMode_;
    for (const auto& element : elements_)
        copy->appendElement(element->clone());
    return copy;
}

std::string RtfParagraph::plainText() const
{
    std::string text;
    bool inlineSeen = false;
    for (const auto& element : elements_) {
        // Style references, breaks, gaps and tables add no text and do not cause a separator. With
        // mode 2, the texts a and b around a style reference give "a, b".
        if (!element->isInline())
            continue;
        if (inlineSeen && separatorMode_ >= 1 && separatorMode_ <= 2)
            text += separatorTexts[separatorMode_];
        inlineSeen = true;
        text += element->text();
    }
    return text;
}

WriteError RtfParagraph::writeRtf(WriteState& state) const
{
    bool inlineSeen = false;
    for (const auto& element : elements_) {
        // Separators go between inline elements only, by the same rule as in plainText(); a change
        // to one of the two must be made in the other.
        if (element->isInline()) {
            if (inlineSeen && separatorMode_ >= 1 && separatorMode_ <= 2)
                *state.out += separatorTexts[separatorMode_];
            inlineSeen = true;
        }
        if (WriteError error = element->writeRtf(state))
            return error;
    }
    // A paragraph without elements writes nothing, not even an empty line. One that holds only a
    // style reference still ends with a paragraph break.
    if (!elements_.empty())
        *state.out += paragraphEnd;
    return nullptr;
}

RtfSectionEntry::RtfSectionEntry() : serial_(sectionSerials++) {}

void RtfSectionEntry::addTextParagraph(std::string text)
{
    auto paragraph = std::make_unique<RtfParagraph>();
    paragraph->addText(std::move(text));
    appendParagraph(std::move(paragraph));
}

void RtfSectionEntry::addPairParagraph(std::string text, std::string target, bool flag)
{
    auto paragraph = std::make_unique<RtfParagraph>();
    paragraph->addPair(std::move(text), std::move(target), flag);
    appendParagraph(std::move(paragraph));
}

void RtfSectionEntry::addRepeatParagraph(std::int32_t count)
{
    auto paragraph = std::make_unique<RtfParagraph>();
    paragraph->appendElement(std::make_unique<RtfRepeatElement>(count));
    appendParagraph(std::move(paragraph));
}

void RtfSectionEntry::addStyleParagraph(const std::string& styleName)
{
    auto paragraph = std::make_unique<RtfParagraph>();
    paragraph->appendElement(std::make_unique<RtfStyleRefElement>(styleName));
    appendParagraph(std::move(paragraph));
    // Records the name only; whether the document has the style is checked when the paragraph is
    // written.
    styleName_ = styleName;
}

// The third style in name order, with font 0, size 20, left indent 360 and first line indent -240,
// gives \s2\f0\fs20\li360\fi-240 and a space. That space ends the last control word and is
// swallowed by the reader, so it does not show in the text.
std::string RtfStyleEntry::formatting() const
{
    std::string words = "\\s" + std::to_string(styleNumber);
    if (!fontName.empty())
        words += "\\f" + std::to_string(fontNumber);
    if (fontSize >= 0)
        words += "\\fs" + std::to_string(fontSize);
    if (leftIndent != -1)
        words += "\\li" + std::to_string(leftIndent);
    if (firstLineIndent != -1)
        words += "\\fi" + std::to_string(firstLineIndent);
    return words + " ";
}

// The document.

RtfDocument::RtfDocument() = default;
RtfDocument::~RtfDocument() = default;

RtfSectionEntry* RtfDocument::addSection(std::unique_ptr<RtfSectionEntry> section)
{
    assert(section && !section->key().empty());
    RtfSectionEntry* added = section.get();
    // The section is filed under the key it has now, so setKey() must come before this call; a
    // later change would not move it. The map accepts equal keys, and each such section is written
    // as a topic of its own. The returned pointer stays owned by the document.
    sections_.emplace(added->key(), std::move(section));
    return added;
}

RtfStyleEntry* RtfDocument::addStyle(std::unique_ptr<RtfStyleEntry> style)
{
    assert(style && !style->name.empty());
    RtfStyleEntry* added = style.get();
    styles_.emplace(added->name, std::move(style));
    return added;
}

RtfSectionEntry* RtfDocument::findSection(const std::string& key) const
{
    auto found = sections_.find(key);
    return found == sections_.end() ? nullptr : found->second.get();
}

const RtfStyleEntry* RtfDocument::findStyle(const std::string& name) const
{
    auto found = styles_.find(name);
    return found == styles_.end() ? nullptr : found->second.get();
}

std::vector<RtfSectionEntry*> RtfDocument::sectionsInOrder() const
{
    std::vector<RtfSectionEntry*> ordered;
    ordered.reserve(sections_.size());
    // Equal to the order in which writeTopicFile emits the topics: by the bytes of the key, so
    // capitals come before small letters.
    for (const auto& [key, section] : sections_)
        ordered.push_back(section.get());
    return ordered;
}

void RtfDocument::addDefaultStyles()
{
    // Fetched once before the loop, as all the styles share these two names. Each call adds a full
    // set, so a second call would leave two styles under each name.
    const std::string fonts[] = {catalogueText(defaultFontText), catalogueText(fixedFontText)};
    for (const DefaultStyle& entry : defaultStyles) {
        auto style = std::make_unique<RtfStyleEntry>();
        style->name = entry.name;
        style->familyKind = entry.family;
        style->fontName = fonts[entry.font - 1];
        style->fontSize = entry.size;
        style->leftIndent = entry.leftIndent;
        style->firstLineIndent = entry.firstLineIndent;
        addStyle(std::move(style));
    }
}

void RtfDocument::appendToChain(RtfBrowseChain& chain, std::string_view key)
{
    std::string position = "00000" + std::to_string(chain.count);
    // Keeps the last five digits, so a count of 12 becomes "0000012" and then "00012". The fixed
    // width matters because browse codes are sorted as text. Five digits cover positions up to
    // 99999.
    position = position.substr(position.size() - 5);
    // Takes the original text of the key, as it is converted here. When no section is found, the
    // count and the last section stay as they were, so the chain has no gap.
    RtfSectionEntry* section = findSection(makeContextId(key));
    assert(section);
    if (!section)
        return;
    // The thirteenth section of chain 2 gets chain2:00012, as positions start at 0. A section has
    // room for one code, so adding it to another chain replaces the code.
    section->browseCode_ = browsePrefix + std::to_string(chain.group) + browseSeparator + position;
    ++chain.count;
    if (chain.last) {
        chain.last->next_ = section;
        section->previous_ = chain.last;
    }
    chain.last = section;
}

void RtfDocument::reportProgress(std::size_t written, std::int32_t& reported) const
{
    // Divides by the number of sections, so it may be called only when there is at least one, as
    // from inside the loop over them. Three sections give 33, 66 and 100; with 300, the handler
    // runs only on every third one, when the value changes.
    const auto value = std::int32_t(std::int64_t(written) * progressScale / std::int64_t(sections_.size()));
    if (value != reported) {
        reported = value;
        if (progress_)
            progress_(value);
    }
}

void RtfDocument::applyStyle(WriteState& state, const std::string& name, bool markup) const
{
    const RtfStyleRefElement apply(name);
    // The lookup comes first so that an unknown name is skipped, where a style reference inside a
    // paragraph would end the write with an error. This is why the result of the help-form writer
    // can be dropped.
    if (findStyle(name))
        markup ? apply.writeMarkup(state) : apply.writeRtf(state);
}

WriteError RtfDocument::writeSection(WriteState& state, const RtfSectionEntry& section) const
{
    std::string& out = *state.out;
    // Must come before the paragraphs, whose links compare their target with it, and is cleared
    // after the last one so that it does not carry over to the next section.
    if (section.suppressSelfLinks_)
        state.currentPageKey = section.key_;
    out += contextFootnote + section.key_.substr(0, contextIdLength) + footnoteClosing;
    // Cut before escaping, so that the cut cannot fall inside an escape such as \'e9 or leave a
    // lone backslash.
    if (!section.shownTitle().empty())
        out += titleFootnote + rtfEscape(section.shownTitle().substr(0, contextIdLength)) + footnoteClosing;
    if (!section.browseCode_.empty())
        out += browseFootnote + section.browseCode_ + footnoteClosing;
    if (!section.keywords_.empty()) {
        out += keywordFootnote;
        for (std::size_t i = 0; i < section.keywords_.size(); ++i) {
            if (i > 0)
                out += keywordSeparator;
            // Escaped, so that a name with a brace keeps the file's groups whole.
            out += rtfEscape(section.keywords_[i]);
        }
        out += footnoteClosing;
    }
    if (!section.heading_.empty()) {
        const bool styled = !headingStyleName_.empty();
        if (styled) {
            // The group keeps the heading's character formatting from reaching the text after it;
            // the body style is applied once the group has closed.
            out += "{";
            applyStyle(state, headingStyleName_, false);
        }
        out += rtfEscape(section.heading_) + paragraphEnd;
        if (styled)
            out += groupClosing;
    }
    if (!bodyStyleName_.empty())
        applyStyle(state, bodyStyleName_, false);
    for (const auto& paragraph : section.paragraphs_)
        if (WriteError error = paragraph->writeRtf(state))
            return error;
    out += topicEnd;
    state.currentPageKey.clear();
    return nullptr;
}

WriteError RtfDocument::writeTopicFile(const std::string& basePath)
{
    OutputFile file;
    if (!file.open((basePath + topicSuffix).c_str()))
        return topicFileError;
    // The project file names this topic as its contents, so the write stops here, and writeRtf
    // then goes no further to the other two files.
    if (topKey_.empty())
        return missingTopKeyError;
    std::string out = rtfOpening;

    std::int32_t fonts = 0;
    std::map<std::string, std::int32_t> fontNumbers;
    for (auto& [name, style] : styles_) {
        if (style->fontName.empty())
            continue;
        // Styles that share a font share its number, and only the first of them writes a table
        // line, with its own family word. With the default styles and two different font names,
        // Body comes first and gets font 0, and Code brings in font 1.
        auto [found, fresh] = fontNumbers.emplace(style->fontName, fonts);
        style->fontNumber = found->second;
        if (!fresh)
            continue;
        // The table is opened by the first font found, so a document whose styles name no font has
        // no empty table.
        if (fonts++ == 0)
            out += fontTableOpening;
        out += "{\\f" + std::to_string(style->fontNumber);
        if (style->familyKind >= RtfStyleEntry::nil && style->familyKind <= RtfStyleEntry::tech)
            out += familyWords[style->familyKind];
        out += " " + style->fontName + ";}\n";
    }
    if (fonts > 0)
        out += groupClosing;

    out += styleSheetOpening;
    std::int32_t number = 0;
    for (auto& [name, style] : styles_) {
        // Must be set before formatting() is called, which writes it. Numbers follow the name
        // order, so they can change from one write to the next when styles are added.
        style->styleNumber = number++;
        out += std::string("{") + style->formatting() + rtfEscape(style->name) + ";}\n";
    }
    out += groupClosing;

    WriteState state{&out, this, {}, {}};
    std::int32_t reported = 0;
    std::size_t written = 0;
    for (const auto& [key, section] : sections_) {
        if (WriteError error = writeSection(state, *section))
            return error;
        reportProgress(++written, reported);
        // Checked after each whole section, so the buffer can grow past 65536 bytes with a long
        // one. Clearing keeps the same string object, which the write state points to.
        if (out.size() >= 1 << 16) {
            file.write(out);
            out.clear();
        }
    }
    out += rtfClosing;
    file.write(out);
    return file.close() ? nullptr : topicFileError;
}

WriteError RtfDocument::writeProjectFile(const std::string& basePath) const
{
    std::string out = "[OPTIONS]\n";
    out += "ERRORLOG=" + oneLine(basePath) + ".err\n";
    out += "COMPRESS=0\n";
    // Needs no line break treatment, since setTopKey leaves only letters, digits and underscores.
    out += "CONTENTS=" + topKey_ + "\n";
    if (!caption_.empty())
        out += "TITLE=" + oneLine(caption_) + "\n";
    out += "\n[CONFIG]\n";
    // Adds the help window's browse buttons, which step through the sequences written by the
    // browse footnotes.
    out += "BrowseButtons()\n";
    // Names the topic file that writeTopicFile produced, so both must use the same base path and
    // suffix.
    out += "\n[FILES]\n" + oneLine(basePath) + topicSuffix + "\n";
    out += "\n[MAP]\n";
    out += "\n";
    return writeWholeFile(basePath + projectSuffix, out) ? nullptr : projectFileError;
}

WriteError RtfDocument::writeCompanionFile(const std::string& basePath) const
{
    // Both lines name the compiled help file, which carries the base name of the project file.
    const std::string out = ":Base " + oneLine(basePath) + ".hlp\n" + ":Index Contents=" + oneLine(basePath) + ".hlp\n";
    return writeWholeFile(basePath + companionSuffix, out) ? nullptr : companionFileError;
}

WriteError RtfDocument::writeRtf(const std::string& basePath)
{
    // Stops at the first failure; files finished before it are not removed.
    if (WriteError error = writeTopicFile(basePath))
        return error;
    if (WriteError error = writeProjectFile(basePath))
        return error;
    return writeCompanionFile(basePath);
}

}  // namespace modelyard
