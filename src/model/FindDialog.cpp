/*
 * Steps through the matches of a search text in one string, asks through the dialog's prompt what
 * to do at each, and rewrites the string in place. The dialog object carries the run's state from
 * text to text: the settings, which an answer may change, the items already visited, the count of
 * replacements and the stop flag. Once that flag is set, later texts are left untouched.
 */
#include "model/FindDialog.h"

#include "foundation/TextEdits.h"
#include "foundation/StringCatalog.h"
#include "kit/KitString.h"

namespace modelyard {
namespace {

const char* const labelSeparator = ": ";

bool sameChar(char a, char b, bool matchCase)
{
    return matchCase ? a == b : KitString::lowerChar(a) == KitString::lowerChar(b);
}

bool matchesAt(const char* text, const char* pattern, std::size_t length, bool matchCase)
{
    // Reads length characters from both pointers, so the caller must have checked that this many
    // remain in the text.
    for (std::size_t i = 0; i < length; ++i) {
        if (!sameChar(text[i], pattern[i], matchCase))
            return false;
    }
    return true;
}

// The text with [start, end) replaced by the replacement; false, changing nothing,
// when the result would be longer than a text may grow.
bool splice(DynString& text, FindMatch match, const DynString& replacement)
{
    const std::uint32_t length = text.length() - std::uint32_t(match.end - match.start) + replacement.length();
    if (length >= DynString::appendLimit)
        return false;
    // Works on a copy: it is cut at the match's start, then the replacement and the text behind
    // the match are appended. With "a cat sat", match [2, 5) and "dog", "a " grows to "a dog" and
    // then "a dog sat".
    DynString result = text;
    result.charAt(match.start) = '\0';
    result.append(replacement);
    result.appendChars(text.chars() + match.end);
    text = result;
    return true;
}

}  // namespace

FindDialog::FindDialog(const FindSettings& settings) : settings_(settings) {}

FindDialog::~FindDialog()
{
    // The visited items belong to others, so the list lets go of them before it is destroyed.
    visited_.detachAll();
}

bool FindDialog::markVisited(const ObjectBase* item)
{
    if (visited_.find(item))
        return true;
    visited_.append(const_cast<ObjectBase*>(item));
    return false;
}

bool FindDialog::takeEditedText(DynString&, FindMatch&)
{
    return false;
}

FindMatch FindDialog::findMatch(const DynString& text, std::int32_t from) const
{
    const std::size_t patternLength = settings_.findText.length();
    const std::size_t textLength = text.length();
    if (patternLength == 0 || from < 0)
        return {};
    const char* chars = text.chars();
    // The bound keeps both the comparison and the whole-word test inside the text. A rejected
    // candidate moves the search on by one character only: "cat" as a whole word in "concat cat"
    // fails at 3, after 'n', and is found at [7, 10).
    for (std::size_t at = std::size_t(from); at + patternLength <= textLength; ++at) {
        if (!matchesAt(chars + at, settings_.findText.chars(), patternLength, settings_.matchCase))
            continue;
        const std::size_t end = at + patternLength;
        if (settings_.wholeWord && ((at > 0 && isWordChar(chars[at - 1])) || (end < textLength && isWordChar(chars[end]))))
            continue;
        return {std::int32_t(at), std::int32_t(end)};
    }
    return {};
}

DynString findLabelPrefix(std::uint32_t kindTextId, const DynString& name)
{
    DynString prefix = StringCatalog::text(kindTextId);
    prefix.append(name);
    prefix.appendChars(labelSeparator);
    return prefix;
}

DynString findLabel(const DynString& prefix, std::uint32_t fieldTextId)
{
    DynString label = prefix;
    label.append(StringCatalog::text(fieldTextId));
    return label;
}

bool findNextInText(FindDialog& dialog, DynString& text, const char* label, bool mayReplace)
{
    if (dialog.stopped_)
        return false;
    FindSettings& settings = dialog.settings_;
    bool changed = false;
    for (FindMatch match = dialog.findMatch(text, 0); match.start >= 0;) {
        bool replace = !settings.findOnly && mayReplace;
        if (settings.findOnly || settings.askEachReplacement) {
            const int code = dialog.promptAtMatch(label, text, match, mayReplace && !settings.findOnly);
            // Taken before the answer is looked at, so an edit made at the prompt counts even when
            // the answer stops the run.
            if (mayReplace && dialog.takeEditedText(text, match))
                changed = true;
            if (code == FindDialog::replaceAll)
                settings.askEachReplacement = false;
            else if (code == FindDialog::findNext)
                replace = false;
            else if (code != FindDialog::replaceThis) {
                dialog.stop();
                break;
            }
        }
        std::int32_t next = match.end;
        if (replace && splice(text, match, settings.replaceText)) {
            ++dialog.replacementCount_;
            changed = true;
            // Continues behind the inserted text, so replacing "a" with "aa" does not match its
            // own result forever. A refused splice leaves next at the match's end.
            next = match.start + std::int32_t(settings.replaceText.length());
        }
        match = dialog.findMatch(text, next);
    }
    return changed;
}

}  // namespace modelyard
