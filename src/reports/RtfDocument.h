#pragma once
// RtfDocument: the model documentation in memory as named sections of paragraphs
// of typed elements, with styles, keywords and browse chains; written as the
// sources of the Windows Help compiler (RtfDocument.cpp) or as linked HTML pages
// (HtmlPages.cpp).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

class RtfDocument;
class RtfParagraph;
class RtfSectionEntry;
class RtfStyleEntry;

// Letters, digits and the underscore only: every other byte maps to a letter or to
// '_' (see the table in the source). Not one-to-one: builders keep keys distinct.
std::string makeContextId(std::string_view text);
// Carriage returns, backslashes and braces as RTF, bytes of 128 and above as hex.
std::string rtfEscape(std::string_view text);
// The double quote, ampersand and angle brackets as HTML entities.
std::string markupEscape(std::string_view text);

using RtfStyles = std::multimap<std::string, std::unique_ptr<RtfStyleEntry>>;

// What a writer carries from element to element: the output, the section whose
// links to itself stay plain text, and the closing markup of the open styles.
struct WriteState {
    std::string* out = nullptr;
    const RtfDocument* document = nullptr;
    std::string currentPageKey;
    std::string pendingClosings;
};

// Every writer answers null on success or its error text.
using WriteError = const char*;

class RtfElement {
public:
    enum Kind : std::int32_t { plainText = 0, jumpLink = 1, popUpLink = 2, styleRef = 3, repeatBreak = 4, tableKind = 5, fixedGap = 6 };

    RtfElement() = default;
    explicit RtfElement(std::string text) : text_(std::move(text)) {}
    virtual ~RtfElement() = default;

    virtual std::unique_ptr<RtfElement> clone() const = 0;
    virtual Kind kind() const = 0;
    virtual bool isValid() const { return true; }
    virtual WriteError writeRtf(WriteState& state) const = 0;
    virtual WriteError writeMarkup(WriteState& state) const = 0;

    const std::string& text() const { return text_; }
    bool isInline() const { return kind() <= popUpLink; }

protected:
    std::string text_;
};

class RtfTextElement : public RtfElement {
public:
    using RtfElement::RtfElement;
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<RtfTextElement>(*this); }
    Kind kind() const override { return plainText; }
    WriteError writeRtf(WriteState& state) const override;
    WriteError writeMarkup(WriteState& state) const override;
};

// A cross-reference to the section keyed by the target (after makeContextId); a
// set form flag gives a jump, a clear one a pop-up.
class RtfPairElement : public RtfElement {
public:
    RtfPairElement(std::string text, std::string target, bool formFlag)
        : RtfElement(std::move(text)), target_(std::move(target)), formFlag_(formFlag)
    {
    }
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<RtfPairElement>(*this); }
    Kind kind() const override { return formFlag_ ? jumpLink : popUpLink; }
    WriteError writeRtf(WriteState& state) const override;
    WriteError writeMarkup(WriteState& state) const override;

    const std::string& target() const { return target_; }
    bool formFlag() const { return formFlag_; }

protected:
    // The section the link goes to, none for plain text.
    const RtfSectionEntry* targetSection(const WriteState& state) const;

    std::string target_;
    bool formFlag_;
};

// A hotspot of the help form only, to a target taken as it is (a help macro or a
// topic of another file).
class RtfLinkElement : public RtfPairElement {
public:
    using RtfPairElement::RtfPairElement;
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<RtfLinkElement>(*this); }
    WriteError writeRtf(WriteState& state) const override;
    WriteError writeMarkup(WriteState&) const override { return nullptr; }
};

// A link of the page form only, to an address taken as it is.
class MarkupLinkElement : public RtfPairElement {
public:
    using RtfPairElement::RtfPairElement;
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<MarkupLinkElement>(*this); }
    WriteError writeRtf(WriteState&) const override { return nullptr; }
    WriteError writeMarkup(WriteState& state) const override;
};

// Applies the named style.
class RtfStyleRefElement : public RtfElement {
public:
    using RtfElement::RtfElement;
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<RtfStyleRefElement>(*this); }
    Kind kind() const override { return styleRef; }
    bool isValid() const override { return !text_.empty(); }
    WriteError writeRtf(WriteState& state) const override;
    WriteError writeMarkup(WriteState& state) const override;
};

// A line break, count times.
class RtfRepeatElement : public RtfElement {
public:
    explicit RtfRepeatElement(std::int32_t count) : count_(count) {}
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<RtfRepeatElement>(*this); }
    Kind kind() const override { return repeatBreak; }
    WriteError writeRtf(WriteState& state) const override;
    WriteError writeMarkup(WriteState& state) const override;

private:
    std::int32_t count_;
};

// A gap between the links of a line.
class RtfFixedElement : public RtfElement {
public:
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<RtfFixedElement>(*this); }
    Kind kind() const override { return fixedGap; }
    WriteError writeRtf(WriteState& state) const override;
    WriteError writeMarkup(WriteState& state) const override;
};

class RtfTableElement : public RtfElement {
public:
    RtfTableElement(std::int32_t rows, std::vector<std::int32_t> widths);
    RtfTableElement(const RtfTableElement& other);
    ~RtfTableElement() override;
    std::unique_ptr<RtfElement> clone() const override { return std::make_unique<RtfTableElement>(*this); }
    Kind kind() const override { return tableKind; }
    bool isValid() const override;
    WriteError writeRtf(WriteState& state) const override;
    WriteError writeMarkup(WriteState& state) const override;

    // Cells row by row.
    void appendCell(std::unique_ptr<RtfParagraph> cell);

private:
    std::int32_t rows_;
    std::vector<std::int32_t> widths_;
    std::vector<std::unique_ptr<RtfParagraph>> cells_;
};

class RtfParagraph {
public:
    // 0: no separator between inline elements; 1 and 2: the two separator texts.
    void setSeparatorMode(std::int32_t mode) { separatorMode_ = mode; }
    std::int32_t separatorMode() const { return separatorMode_; }

    void appendElement(std::unique_ptr<RtfElement> element) { elements_.push_back(std::move(element)); }
    void addText(std::string text) { appendElement(std::make_unique<RtfTextElement>(std::move(text))); }
    void addPair(std::string text, std::string target, bool flag)
    {
        appendElement(std::make_unique<RtfPairElement>(std::move(text), std::move(target), flag));
    }
    void addFixed() { appendElement(std::make_unique<RtfFixedElement>()); }
    bool isEmpty() const { return elements_.empty(); }
    const std::vector<std::unique_ptr<RtfElement>>& elements() const { return elements_; }
    std::unique_ptr<RtfParagraph> clone() const;
    // The texts of the inline elements, links by their labels.
    std::string plainText() const;

    WriteError writeRtf(WriteState& state) const;
    WriteError writeMarkup(WriteState& state) const;

private:
    std::int32_t separatorMode_ = 0;
    std::vector<std::unique_ptr<RtfElement>> elements_;
};

// One topic: one page of the page form.
class RtfSectionEntry {
public:
    RtfSectionEntry();

    const std::string& key() const { return key_; }
    // Stores the context id of the text.
    void setKey(std::string_view text) { key_ = makeContextId(text); }
    const std::string& heading() const { return heading_; }
    void setHeading(std::string text) { heading_ = std::move(text); }
    const std::string& title() const { return title_; }
    void setTitle(std::string text) { title_ = std::move(text); }
    // The title, or the heading when there is none.
    const std::string& shownTitle() const { return title_.empty() ? heading_ : title_; }

    void appendParagraph(std::unique_ptr<RtfParagraph> paragraph) { paragraphs_.push_back(std::move(paragraph)); }
    void addTextParagraph(std::string text);
    void addPairParagraph(std::string text, std::string target, bool flag);
    void addRepeatParagraph(std::int32_t count);
    // Also makes the style the section's current one.
    void addStyleParagraph(const std::string& styleName);
    const std::string& styleName() const { return styleName_; }
    void addKeyword(std::string keyword) { keywords_.push_back(std::move(keyword)); }

    const std::vector<std::unique_ptr<RtfParagraph>>& paragraphs() const { return paragraphs_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::string& browseCode() const { return browseCode_; }
    std::int32_t serial() const { return serial_; }
    RtfSectionEntry* next() const { return next_; }
    RtfSectionEntry* previous() const { return previous_; }
    bool suppressesSelfLinks() const { return suppressSelfLinks_; }

private:
    friend class RtfDocument;

    std::string key_;
    std::string heading_;
    std::string title_;
    std::vector<std::unique_ptr<RtfParagraph>> paragraphs_;
    std::vector<std::string> keywords_;
    std::string styleName_;
    std::string browseCode_;
    std::int32_t serial_;
    RtfSectionEntry* next_ = nullptr;
    RtfSectionEntry* previous_ = nullptr;
    bool suppressSelfLinks_ = true;
};

class RtfStyleEntry {
public:
    // Font families in the order of the RTF standard.
    enum Family : std::int32_t { nil = 0, roman, swiss, modern, script, decor, tech };
    // Page renderings: 0 none, 1 bold, 2 code, 3 teletype, 4 heading, 5 sub-heading.
    static constexpr std::int32_t markupKinds = 5;

    std::string name;
    std::int32_t familyKind = swiss;
    std::int32_t markupKind = 0;
    std::string fontName;
    std::int32_t fontSize = -1;        // half points; negative: not written
    std::int32_t leftIndent = -1;      // twips; -1: not written
    std::int32_t firstLineIndent = -1; // twips; -1: not written
    // Given by each help-form write.
    std::int32_t fontNumber = 0;
    std::int32_t styleNumber = 0;

    // The style's formatting words.
    std::string formatting() const;
};

// Numbers the sections of one chain in reading order.
struct RtfBrowseChain {
    RtfSectionEntry* last = nullptr;
    std::int32_t group = 0;
    std::int32_t count = 0;
};

class RtfDocument {
public:
    // Progress values run to this.
    static constexpr std::int32_t progressScale = 100;
    static constexpr std::size_t contextIdLength = 128;
    static constexpr std::int32_t defaultStyleCount = 23;

    // Suffixes of the help-form files and of the pages.
    static constexpr const char* topicSuffix = ".rtf";
    static constexpr const char* projectSuffix = ".hpj";
    static constexpr const char* companionSuffix = ".cnt";
    static constexpr const char* shortPageSuffix = ".htm";
    static constexpr const char* longPageSuffix = ".html";
    // Section keys never hold a hyphen, so no page can take these names.
    static constexpr const char* shortIndexPage = "k-index.htm";
    static constexpr const char* longIndexPage = "keyword-index.html";
    static constexpr const char* errorLogName = "page-errors.log";

    // The error texts.
    static constexpr const char* topicFileError = "The topic file cannot be written.";
    static constexpr const char* projectFileError = "The help project file cannot be written.";
    static constexpr const char* companionFileError = "The contents file cannot be written.";
    static constexpr const char* missingTopKeyError = "The document has no contents topic.";
    static constexpr const char* missingTopSectionError = "The contents topic is not in the document.";
    static constexpr const char* indexPageError = "The index page cannot be written.";
    static constexpr const char* pageError = "A page cannot be written; its name is in the error log.";
    static constexpr const char* invalidElementError = "A paragraph holds an element that cannot be written.";
    static constexpr const char* missingStyleError = "A paragraph names a style that the document does not have.";
    static constexpr const char* invalidTableError = "A table does not have a cell for every row and column.";

    RtfDocument();
    ~RtfDocument();
    RtfDocument(const RtfDocument&) = delete;
    RtfDocument& operator=(const RtfDocument&) = delete;

    void setTopKey(std::string_view text) { topKey_ = makeContextId(text); }
    const std::string& topKey() const { return topKey_; }
    void setBodyStyle(std::string name) { bodyStyleName_ = std::move(name); }
    void setHeadingStyle(std::string name) { headingStyleName_ = std::move(name); }
    void setCaption(std::string text) { caption_ = std::move(text); }
    // Called with the progress value while a writer runs.
    void setProgressHandler(std::function<void(std::int32_t)> handler) { progress_ = std::move(handler); }

    // The key (the name) must not be empty.
    RtfSectionEntry* addSection(std::unique_ptr<RtfSectionEntry> section);
    RtfStyleEntry* addStyle(std::unique_ptr<RtfStyleEntry> style);
    // The first section of the key; none when there is none.
    RtfSectionEntry* findSection(const std::string& key) const;
    const RtfStyleEntry* findStyle(const std::string& name) const;
    // The sections in key order.
    std::vector<RtfSectionEntry*> sectionsInOrder() const;
    std::size_t sectionCount() const { return sections_.size(); }
    void addDefaultStyles();

    // Chains are numbered 1, 2, 3 ... in order of making.
    std::unique_ptr<RtfBrowseChain> newBrowseChain() { return std::make_unique<RtfBrowseChain>(RtfBrowseChain{nullptr, chainCounter_++, 0}); }
    // The section of the key must be in the document already.
    void appendToChain(RtfBrowseChain& chain, std::string_view key);

    // Writes base + topicSuffix, base + projectSuffix and base + companionSuffix.
    WriteError writeRtf(const std::string& basePath);
    // One page per section in the folder, the top section's page named mainPage,
    // and an index page when the sections list two keywords or more.
    WriteError writePages(const std::string& directory, const std::string& mainPage, bool shortNames);

    // The name of the section's page, as the pages link to it.
    std::string pageLink(const RtfSectionEntry& section) const;
    bool shortNames() const { return shortNames_; }
    const std::string& indexLink() const { return indexLink_; }

    const RtfStyles& styles() const { return styles_; }
    const std::string& bodyStyleName() const { return bodyStyleName_; }
    const std::string& headingStyleName() const { return headingStyleName_; }

private:
    void reportProgress(std::size_t written, std::int32_t& reported) const;
    WriteError writeTopicFile(const std::string& basePath);
    WriteError writeProjectFile(const std::string& basePath) const;
    WriteError writeCompanionFile(const std::string& basePath) const;
    WriteError writeSection(WriteState& state, const RtfSectionEntry& section) const;
    WriteError writePage(WriteState& state, const RtfSectionEntry& section) const;
    void writeIndexPage(WriteState& state, const struct RtfKeywordIndex& index) const;
    // Applies a style by name in each form; an unknown name is skipped.
    void applyStyle(WriteState& state, const std::string& name, bool markup) const;

    std::multimap<std::string, std::unique_ptr<RtfSectionEntry>> sections_;
    RtfStyles styles_;
    std::string topKey_;
    std::string bodyStyleName_;
    std::string headingStyleName_;
    std::string caption_;
    std::int32_t chainCounter_ = 1;
    std::function<void(std::int32_t)> progress_;
    bool shortNames_ = false;
    const RtfSectionEntry* topSection_ = nullptr;
    std::string indexLink_;
    std::string mainPageName_;
};

// Writes a whole file through OutputFile: the file reaches its name only when
// every byte was written.
bool writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace modelyard
