// The page form of an RtfDocument: one HTML page per section, linked along the
// browse chains, with an index page of the keywords.
#include "reports/RtfDocument.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <strings.h>

namespace modelyard {
namespace {

// The page declares windows-1252 and markupEscape passes bytes above 127 unchanged, so texts show
// correctly only when they are in that code page.
constexpr const char* pageOpening =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\n"
    "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n<title>";
constexpr const char* titleClosing = "</title>\n</head>\n<body>\n";
constexpr const char* pageClosing = "</body>\n</html>\n";
constexpr const char* headingLineEnd = "\n";
constexpr const char* paragraphEnd = "<br>\n";
// Indexed by a paragraph's separator mode; mode 0 puts nothing between its elements.
constexpr const char* separatorTexts[] = {"", " ", ", "};
constexpr const char* repeatText = "<br>\n";
constexpr const char* fixedText = "&nbsp;&nbsp;";
constexpr const char* navigationSeparator = "<hr>\n";
constexpr const char* linkOpening = "<a href=\"";
constexpr const char* linkTextOpening = "\">";
constexpr const char* linkClosing = "</a>";
// The navigation labels carry their own closing tag, because link leaves the anchor open.
constexpr const char* topLinkText = "Contents</a>\n";
constexpr const char* previousLinkText = "Previous</a>\n";
constexpr const char* nextLinkText = "Next</a>\n";
constexpr const char* indexLinkText = "Index</a>\n";
constexpr const char* indexTitle = "Index";
constexpr const char* indexHeading = "Index";
constexpr const char* entrySeparator = " &ndash; ";
constexpr const char* entryEnd = "<br>\n";
constexpr const char* listOpening = "\n<ul>\n";
constexpr const char* listItemOpening = "<li>";
constexpr const char* listItemClosing = "</li>\n";
constexpr const char* listClosing = "</ul>\n";
constexpr const char* tableOpening = "<table border=\"1\">\n";
constexpr const char* rowOpening = "<tr>";
constexpr const char* cellOpening = "<td>";
constexpr const char* cellEnd = "</td>";
constexpr const char* rowEnd = "</tr>\n";
constexpr const char* tableClosing = "</table>\n";
// Openings and closings of markup kinds 1 to 5.
constexpr const char* styleOpenings[] = {"<b>", "<code>", "<tt>", "<h2>", "<h3>"};
// Must stay parallel to styleOpenings: the same index opens and later closes a style.
constexpr const char* styleClosings[] = {"</b>", "</code>", "</tt>", "</h2>", "</h3>"};

// Addresses of these schemes would run script when followed.
bool isScriptAddress(const std::string& target)
{
    // Browsers ignore leading blanks and drop tabs and line breaks inside an address, so the
    // scheme is gathered without them and in lower case. "Java", a tab and "Script:x" is thus read
    // as "javascript" and refused.
    std::size_t at = 0;
    while (at < target.size() && static_cast<unsigned char>(target[at]) <= ' ')
        ++at;
    std::string scheme;
    for (; at < target.size() && target[at] != ':'; ++at)
        if (static_cast<unsigned char>(target[at]) > ' ')
            scheme += char(std::tolower(static_cast<unsigned char>(target[at])));
    // Without a colon the scan reaches the end of the text: such a target is a relative address
    // and passes.
    return at < target.size() && (scheme == "javascript" || scheme == "data" || scheme == "vbscript");
}

void pageStart(std::string& out, std::string_view title)
{
    out += pageOpening;
    out += markupEscape(title);
    out += titleClosing;
}

// Escapes the address but puts the text in as it comes, so the caller must escape it. The anchor
// stays open; the caller adds linkClosing or a label that contains it.
void link(std::string& out, const std::string& page, std::string_view text)
{
    out += linkOpening;
    out += markupEscape(page);
    out += linkTextOpening;
    out += text;
}

std::string letterOf(const std::string& keyword)
{
    if (keyword.empty())
        return {};
    const char c = keyword[0];
    // Only a to z are raised, without regard to the locale; other characters stand for themselves,
    // so "size" goes under "S" and "_x" under "_".
    return std::string(1, c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
}

// A page is written beside its name and renamed into place, so that a failed write
// never leaves half a page over a whole one. Unlike the help sources and reports it
// is not synced to the disk: pages come by the thousand, are made again from the
// model at any time, and a sync each would cost ten times the writing.
bool writePageFile(const std::string& path, std::string_view bytes)
{
    // The part file lies in the same folder, so the rename stays within one file system.
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file)
        return false;
    // The flush brings out errors of buffered data here, such as a full disk, before the rename is
    // considered.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Closed whatever the write gave, so that a failed page does not leak its handle; a failing
    // close also counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (written && closed && std::rename(part.c_str(), path.c_str()) == 0)
        return true;
    std::remove(part.c_str());
    return false;
}

void appendToErrorLog(const std::string& directory, const std::string& path)
{
    // A log that cannot be opened is passed over, as the caller reports the page error in any
    // case.
    if (FILE* log = std::fopen((directory + "/" + RtfDocument::errorLogName).c_str(), "a")) {
        std::fprintf(log, "%s\n", path.c_str());
        std::fclose(log);
    }
}

}  // namespace

// One keyword with the sections that list it, in order of collection.
struct RtfKeywordEntry {
    std::string keyword;
    // Holds one key for each listing: a section with two spellings of the same keyword would stand
    // here twice.
    std::vector<std::string> sectionKeys;
};

// Keywords compared ignoring case; the spelling met first is shown.
struct RtfKeywordIndex {
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
    };
    // Counts listings, not distinct keywords: one keyword in two sections makes 2 here and a
    // single entry below.
    std::int32_t count = 0;
    std::map<std::string, RtfKeywordEntry, NoCase> entries;
};

std::string markupEscape(std::string_view text)
{
    // Copies the stretches between special characters in one piece each. For "a<b" the loop
    // appends "a" and "&lt;" and sets run to 2, and the append after the loop adds "b". The
    // apostrophe is left alone, so an attribute holding the result must stand in double quotes.
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
        case '"': entity = "&quot;"; break;
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        // Continues the for loop, not the switch: run stays where it is and the character joins
        // the current stretch.
        default: continue;
        }
        escaped.append(text.substr(run, i - run));
        escaped += entity;
        run = i + 1;
    }
    escaped.append(text.substr(run));
    return escaped;
}

WriteError RtfTextElement::writeMarkup(WriteState& state) const
{
    *state.out += markupEscape(text_);
    return nullptr;
}

WriteError RtfPairElement::writeMarkup(WriteState& state) const
{
    if (text_.empty())
        return nullptr;
    std::string& out = *state.out;
    // A label whose target section is not found stays on the page as plain text instead of
    // becoming a dead link.
    if (const RtfSectionEntry* section = targetSection(state)) {
        link(out, state.document->pageLink(*section), markupEscape(text_));
        out += linkClosing;
    } else {
        out += markupEscape(text_);
    }
    return nullptr;
}

WriteError MarkupLinkElement::writeMarkup(WriteState& state) const
{
    if (text_.empty())
        return nullptr;
    std::string& out = *state.out;
    // The target comes from a note: escaped inside the quoted attribute, and never
    // an address that runs script.
    if (target_.empty() || isScriptAddress(target_)) {
        out += markupEscape(text_);
        return nullptr;
    }
    link(out, target_, markupEscape(text_));
    out += linkClosing;
    return nullptr;
}

WriteError RtfStyleRefElement::writeMarkup(WriteState& state) const
{
    if (!isValid())
        return RtfDocument::invalidElementError;
    // Looked up by name at writing time, so the style has to be in the document by then; an
    // unknown name ends the whole run with an error.
    const RtfStyleEntry* style = state.document->findStyle(text_);
    if (!style)
        return RtfDocument::missingStyleError;
    *state.out += state.pendingClosings;
    // A style lasts until the next style reference or the end of the page, not the end of its
    // paragraph. Kind 1 followed by kind 4 gives "<b>", text, "</b><h2>", and writePage adds the
    // last "</h2>". A style of another kind only closes the one before it.
    state.pendingClosings.clear();
    if (style->markupKind >= 1 && style->markupKind <= RtfStyleEntry::markupKinds) {
        *state.out += styleOpenings[style->markupKind - 1];
        state.pendingClosings.insert(0, styleClosings[style->markupKind - 1]);
    }
    return nullptr;
}

WriteError RtfRepeatElement::writeMarkup(WriteState& state) const
{
    for (std::int32_t i = 0; i < count_; ++i)
        *state.out += repeatText;
    return nullptr;
}

WriteError RtfFixedElement::writeMarkup(WriteState& state) const
{
    *state.out += fixedText;
    return nullptr;
}

WriteError RtfTableElement::writeMarkup(WriteState& state) const
{
    if (!isValid())
        return RtfDocument::invalidTableError;
    std::string& out = *state.out;
    out += tableOpening;
    // The cells lie row by row in one vector: with three columns, column 0 of row 1 is cell 3. The
    // widths give only the number of columns here; their values do not reach the page.
    std::size_t cell = 0;
    for (std::int32_t row = 0; row < rows_; ++row) {
        out += rowOpening;
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            out += cellOpening;
            // An error leaves the table half written in the buffer, which does no harm because
            // writePages then returns without storing that page.
            if (WriteError error = cells_[cell++]->writeMarkup(state))
                return error;
            out += cellEnd;
        }
        out += rowEnd;
    }
    out += tableClosing;
    return nullptr;
}

WriteError RtfParagraph::writeMarkup(WriteState& state) const
{
    // A paragraph without elements leaves no trace, not even its line break.
    if (elements_.empty())
        return nullptr;
    // Separators go between inline elements only, never before the first. An element of another
    // kind does not reset the flag, so the next inline one after it still gets a separator. With
    // mode 2, "a" and "b" become "a, b".
    bool inlineSeen = false;
    for (const auto& element : elements_) {
        if (element->isInline()) {
            if (inlineSeen && separatorMode_ >= 1 && separatorMode_ <= 2)
                *state.out += separatorTexts[separatorMode_];
            inlineSeen = true;
        }
        if (WriteError error = element->writeMarkup(state))
            return error;
    }
    *state.out += paragraphEnd;
    return nullptr;
}

// Gives both the address in links and the file name in writePages, so the two agree as long as
// both come from here. It reads mainPageName_ and shortNames_, which writePages sets before
// anything else. The top section takes the main page's name under either naming; of the others,
// serial 12 gives "12" and the short suffix.
std::string RtfDocument::pageLink(const RtfSectionEntry& section) const
{
    if (section.key() == topKey_)
        return mainPageName_;
    if (shortNames_)
        return std::to_string(section.serial()) + shortPageSuffix;
    return section.key() + longPageSuffix;
}

// Builds one page in the state's buffer: heading, paragraphs, then the navigation links. It needs
// topSection_ and indexLink_ as writePages leaves them. On an error the buffer holds part of a
// page and must be dropped.
WriteError RtfDocument::writePage(WriteState& state, const RtfSectionEntry& section) const
{
    std::string& out = *state.out;
    // Set only for a section that asks for it, and cleared again at the end of the page.
    if (section.suppressSelfLinks_)
        state.currentPageKey = section.key_;
    pageStart(out, section.shownTitle());
    if (!section.heading_.empty()) {
        if (!headingStyleName_.empty())
            applyStyle(state, headingStyleName_, true);
        out += markupEscape(section.heading_);
        // The heading's style is closed at once, so that it does not run on into the body.
        if (!headingStyleName_.empty()) {
            out += state.pendingClosings;
            state.pendingClosings.clear();
        }
        out += headingLineEnd;
    }
    if (!bodyStyleName_.empty())
        applyStyle(state, bodyStyleName_, true);
    for (const auto& paragraph : section.paragraphs_)
        if (WriteError error = paragraph->writeMarkup(state))
            return error;
    // Closes whatever style the last paragraph left open, before the navigation line.
    out += state.pendingClosings;
    state.pendingClosings.clear();
    out += navigationSeparator;
    // A null target, as at either end of a browse chain, writes no link.
    const auto navigation = [&](const RtfSectionEntry* target, const char* text) {
        if (!target)
            return;
        link(out, pageLink(*target), "");
        out += text;
    };
    // The top page gets no link to itself.
    navigation(&section != topSection_ ? topSection_ : nullptr, topLinkText);
    navigation(section.previous_, previousLinkText);
    navigation(section.next_, nextLinkText);
    // Empty when writePages made no index page, so that no page links to an index that was not
    // written.
    if (!indexLink_.empty())
        out += indexLink_ + indexLinkText;
    out += pageClosing;
    state.currentPageKey.clear();
    return nullptr;
}

// Goes through the index twice: first for the row of letter links, then for the entries with the
// anchors those links jump to. Both passes take the letter from letterOf, so link and anchor
// agree.
void RtfDocument::writeIndexPage(WriteState& state, const RtfKeywordIndex& index) const
{
    std::string& out = *state.out;
    pageStart(out, indexTitle);
    // The map's order ignores case, so keywords with the same first letter lie together and a
    // change of letter starts a new group. An empty keyword sorts first, and its empty letter
    // equals the starting value, so it gets neither link nor anchor.
    std::string letter;
    for (const auto& [keyword, entry] : index.entries) {
        const std::string first = letterOf(entry.keyword);
        if (first == letter)
            continue;
        letter = first;
        link(out, "#" + first, markupEscape(first));
        out += std::string(linkClosing) + "\n";
    }
    out += navigationSeparator;
    if (!headingStyleName_.empty())
        applyStyle(state, headingStyleName_, true);
    out += markupEscape(indexHeading);
    if (!headingStyleName_.empty()) {
        out += state.pendingClosings;
        state.pendingClosings.clear();
    }
    out += headingLineEnd;

    const auto sectionLink = [&](const std::string& key) {
        const RtfSectionEntry* section = findSection(key);
        // The keys were collected from the document's own sections, so each should be found; with
        // asserts off, a key that is not found writes nothing.
        assert(section);
        if (!section)
            return;
        // The title is cut before it is escaped, so the cut cannot fall inside an entity such as
        // "&amp;".
        link(out, pageLink(*section), markupEscape(section->shownTitle().substr(0, contextIdLength)));
        out += linkClosing;
    };
    // Starts again from empty, or the first group would get no anchor when only one letter exists.
    letter.clear();
    for (const auto& [keyword, entry] : index.entries) {
        const std::string first = letterOf(entry.keyword);
        if (first != letter) {
            letter = first;
            out += "<a name=\"" + markupEscape(first) + "\"></a>";
        }
        out += markupEscape(entry.keyword) + entrySeparator;
        // An entry is made together with its first section key, so the list is never empty here; a
        // single section stands on the keyword's own line.
        if (entry.sectionKeys.size() == 1) {
            sectionLink(entry.sectionKeys[0]);
        } else {
            out += listOpening;
            for (const std::string& key : entry.sectionKeys) {
                out += listItemOpening;
                sectionLink(key);
                out += listItemClosing;
            }
            out += listClosing;
        }
        out += entryEnd;
    }
    out += pageClosing;
}

// Collects the keywords, writes the index page, checks the top section and then writes a page for
// each section. The first error ends the run, and files written before it stay in the folder.
WriteError RtfDocument::writePages(const std::string& directory, const std::string& mainPage, bool shortNames)
{
    // Both names must be set before the index is written, as its links already go through
    // pageLink.
    mainPageName_ = mainPage;
    shortNames_ = shortNames;
    const std::string folder = directory.empty() ? "." : directory;

    RtfKeywordIndex index;
    for (const auto& [key, section] : sections_)
        for (const std::string& keyword : section->keywords_) {
            // An entry that exists under another spelling is kept as it is: after "Size", a later
            // "size" only adds its section key.
            auto found = index.entries.try_emplace(keyword, RtfKeywordEntry{keyword, {}}).first;
            found->second.sectionKeys.push_back(section->key_);
            ++index.count;
        }
    // Two listings are enough, even of one keyword; with fewer, no index page is made.
    if (index.count >= 2) {
        const char* name = shortNames ? shortIndexPage : longIndexPage;
        // Holds an anchor that is still open; writePage adds the label and the closing tag to it.
        indexLink_ = std::string(linkOpening) + name + linkTextOpening;
        std::string out;
        WriteState state{&out, this, {}, {}};
        writeIndexPage(state, index);
        if (!writePageFile(folder + "/" + name, out))
            return indexPageError;
    }
    if (topKey_.empty())
        return missingTopKeyError;
    // Kept for writePage, which links to it from the other pages and compares each section with
    // it.
    topSection_ = findSection(topKey_);
    if (!topSection_)
        return missingTopSectionError;

    std::int32_t reported = 0;
    std::size_t written = 0;
    std::string out;
    for (const auto& [key, section] : sections_) {
        // The buffer is emptied but reused from page to page, while the state is new each time, so
        // no open style carries over from one page to the next.
        out.clear();
        WriteState state{&out, this, {}, {}};
        const std::string path = folder + "/" + pageLink(*section);
        if (WriteError error = writePage(state, *section))
            return error;
        if (!writePageFile(path, out)) {
            // The return value does not say which file failed, so its path goes to the log in the
            // output folder.
            appendToErrorLog(folder, path);
            return pageError;
        }
        reportProgress(++written, reported);
    }
    return nullptr;
}

}  // namespace modelyard
