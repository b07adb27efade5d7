// The link markup of model notes: paragraphs at CR, a paragraph between two '$'
// highlighted, and links written %h%label%target% (a page link), %i%...% (a
// cross-reference to a class, type or operation) and %w%...% (a help link).
#include "reports/ModelDocumenter.h"

#include "document/ProjectDocument.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "reports/DocumentationText.h"

#include <cctype>

namespace modelyard {
namespace {

constexpr const char* leadText = "// ";

}  // namespace

// Cuts at CR and takes an LF directly after it along, so a line end of CR LF counts once; an LF
// without a CR before it stays in the text. Two CRs in a row give an empty paragraph, while a CR
// at the very end adds none.
std::vector<std::string> splitNoteParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            current += text[i];
            continue;
        }
        paragraphs.push_back(std::move(current));
        // A moved-from string has no specified content, so it is emptied before the next paragraph
        // is collected.
        current.clear();
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    if (!current.empty())
        paragraphs.push_back(std::move(current));
    return paragraphs;
}

// Asks for two characters so that a lone '$' is not taken for both ends; "$$" counts as
// highlighted and leaves an empty paragraph.
bool stripHighlight(std::string& paragraph)
{
    if (paragraph.size() < 2 || paragraph.front() != '$' || paragraph.back() != '$')
        return false;
    paragraph = paragraph.substr(1, paragraph.size() - 2);
    return true;
}

// Cuts at '%' and looks for a one-letter field with at least three fields after it: label, target
// and whatever follows the closing '%'. "a%h%L%T%b" gives a, h, L, T, b: a is plain, h has 4
// fields left and goes to link, b is plain again. If link answers false, the pieces come out as
// "a", "%h", "%L", "%T", "%b", so the text is kept whole.
void walkNoteFields(const std::string& paragraph, const std::function<void(std::string)>& plain,
                    const std::function<bool(char, const std::string&, const std::string&)>& link)
{
    std::vector<std::string> fields(1);
    for (char c : paragraph) {
        if (c == '%')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    bool percentPending = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t remaining = fields.size() - i;
        const std::string& field = fields[i];
        if (field.size() == 1 && remaining >= 4) {
            const char letter = char(std::tolower(static_cast<unsigned char>(field[0])));
            if ((letter == 'h' || letter == 'i' || letter == 'w') && link(letter, fields[i + 1], fields[i + 2])) {
                // Steps over label and target. The '%' before the next field closed this link, so
                // it must not be put back as text.
                i += 2;
                percentPending = false;
                continue;
            }
        }
        std::string piece = percentPending ? "%" + field : field;
        if (!piece.empty())
            plain(std::move(piece));
        percentPending = remaining > 1;
    }
}

// An empty result tells the caller that there is no link and the markup stays as text. An 'i'
// target must be found in the model; an operation is answered by its member key, built with the
// owner's qualified name.
std::string RtfModelDocumenter::resolveLink(char letter, const std::string& target) const
{
    if (letter != 'i')
        return target;
    if (model_.findClass(target.c_str()) || model_.findTypeByName(target.c_str()))
        return target;
    if (ClassMember* operation = model_.findQualifiedOperation(target.c_str()))
        if (ModelClass* owner = operation->ownerClass())
            return memberKey(*operation, str(owner->qualifiedName()));
    return {};
}

void RtfModelDocumenter::addMarkupText(RtfSectionEntry& section, const std::string& text, bool specialAllowed,
                                       bool lead)
{
    for (std::string& paragraph : splitNoteParagraphs(text))
        addMarkupParagraph(section, std::move(paragraph), specialAllowed, lead);
}

void RtfModelDocumenter::addMarkupParagraph(RtfSectionEntry& section, std::string note, bool specialAllowed, bool lead)
{
    // Without specialAllowed the '$' signs are not stripped and remain in the text.
    const bool highlighted = specialAllowed && stripHighlight(note);
    // Kept as a copy before the switch, since it is needed to set the style back after the
    // paragraph.
    const std::string previousStyle = section.styleName();
    if (highlighted)
        switchStyle(section, highlightStyleText);
    auto paragraph = std::make_unique<RtfParagraph>();
    if (lead)
        paragraph->addText(leadText);
    walkNoteFields(
        note, [&](std::string piece) { paragraph->addText(std::move(piece)); },
        [&](char letter, const std::string& label, const std::string& target) {
            std::string resolved = resolveLink(letter, target);
            if (resolved.empty())
                return false;
            if (letter == 'h')
                paragraph->appendElement(std::make_unique<MarkupLinkElement>(label, std::move(resolved), true));
            else if (letter == 'i')
                paragraph->appendElement(std::make_unique<RtfPairElement>(label, std::move(resolved), true));
            else
                paragraph->appendElement(std::make_unique<RtfLinkElement>(label, std::move(resolved), true));
            return true;
        });
    section.appendParagraph(std::move(paragraph));
    if (highlighted)
        section.addStyleParagraph(previousStyle.empty() ? text(bodyStyleText) : previousStyle);
}

}  // namespace modelyard
