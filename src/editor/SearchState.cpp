/*
 * Searches and replaces text in an editor view and remembers the last pattern, replacement and
 * options. find and replace run a SearchDialog filled from that state, then pass its answers to
 * search or replaceAll, which store them before they start. Searches go line by line through a
 * LineMatcher, so a match cannot span lines, and they stop at the last line without wrapping
 * round. A hit is selected in the view; a failed search is told in a notice box.
 */
#include "editor/SearchState.h"

#include "editor/EditorHost.h"
#include "editor/EditorText.h"
#include "editor/EditorView.h"
#include "editor/PatternString.h"
#include "foundation/StringCatalog.h"
#include "kit/KitTopWindow.h"
#include "ui/MessageBox.h"

#include <memory>

namespace modelyard {
namespace {

// One pattern, compiled once for a whole search.
class LineMatcher {
public:
    // The pattern is copied, so the matcher does not depend on the caller's string. A regex_ left
    // null means a plain search.
    LineMatcher(const KitString& pattern, std::uint32_t options)
        : pattern_(pattern.view()), ignoreCase_((options & SearchOption::ignoreCase) != 0)
    {
        if (options & SearchOption::regularExpression) {
            regex_ = std::make_unique<PatternRegex>(pattern_.c_str(), ignoreCase_);
            bad_ = regex_->hasError();
        }
    }

    bool isBad() const { return bad_; }

    // The first non-empty match in the line at or after a column. The line
    // is searched as a whole from there, so the text before the column is
    // the context of "^" and of word boundaries.
    bool find(std::string_view line, std::int32_t from, std::int32_t& start, std::int32_t& length)
    {
        // An empty pattern finds nothing, so callers that go on after each match cannot get stuck
        // on one of length 0.
        if (bad_ || pattern_.empty())
            return false;
        if (!regex_)
            return findPlain(line, from, start, length);
        // An empty match finds nothing there: the search goes on one further.
        for (std::int32_t at = from; at <= std::int32_t(line.size()); ++at) {
            if (!regex_->execute(line, at))
                return false;
            PatternProgram::SubMatch whole = regex_->subMatch(0);
            if (whole.end > whole.start) {
                start = whole.start;
                length = whole.end - whole.start;
                return true;
            }
            // The loop's step then goes one past the empty match. For "x*" in "abxx", the empty
            // matches at 0 and 1 are passed over and the search from 2 finds start 2, length 2.
            at = whole.start;
        }
        return false;
    }

private:
    // The case-sensitive search is left to the standard library; the other compares at each
    // column. A pattern longer than the rest of the line fails the loop's bound at once.
    bool findPlain(std::string_view line, std::int32_t from, std::int32_t& start, std::int32_t& length) const
    {
        auto size = std::int32_t(pattern_.size());
        if (!ignoreCase_) {
            std::size_t found = line.find(pattern_, std::size_t(from));
            if (found == std::string_view::npos)
                return false;
            start = std::int32_t(found);
            length = size;
            return true;
        }
        for (std::int32_t at = from; at + size <= std::int32_t(line.size()); ++at) {
            std::int32_t i = 0;
            while (i < size && equalChars(line[std::size_t(at + i)], pattern_[std::size_t(i)], true))
                ++i;
            if (i == size) {
                start = at;
                length = size;
                return true;
            }
        }
        return false;
    }

    std::string pattern_;
    bool ignoreCase_;
    bool bad_ = false;
    std::unique_ptr<PatternRegex> regex_;
};

}  // namespace

// The starting column counts for the first line alone, the later ones are searched from 0. The end
// is the column after the match, and start and end stay untouched when nothing is found.
bool SearchState::findFrom(EditorView& view, TextPosition from, TextPosition& start, TextPosition& end,
                           bool& badPattern) const
{
    LineMatcher matcher(pattern_, options_);
    badPattern = matcher.isBad();
    std::int32_t column = from.column;
    for (std::int32_t n = from.line; n < view.lineCount(); ++n, column = 0) {
        std::int32_t at = 0;
        std::int32_t length = 0;
        if (matcher.find(view.line(n)->text(), column, at, length)) {
            start = TextPosition(std::int16_t(at), n);
            end = TextPosition(std::int16_t(at + length), n);
            return true;
        }
        // A bad pattern fails on each line alike, so the first one is enough.
        if (badPattern)
            return false;
    }
    return false;
}

void SearchState::tell(EditorView& view, std::uint16_t text, const KitString& suffix) const
{
    NoticeBox box(view.host()->dialogParent(), kitConcat(StringCatalog::kitText(text), suffix));
    box.execute();
}

bool SearchState::runSearch(EditorView& view, bool fromStart)
{
    TextPosition from = fromStart ? TextPosition(0, 0) : view.cursorObject().position();
    TextPosition start;
    TextPosition end;
    bool bad = false;
    if (!findFrom(view, from, start, end, bad)) {
        tell(view, bad ? badPatternText : notFoundText, pattern_);
        return false;
    }
    // The view goes to the match's end, since a search that goes on from the cursor would find the
    // same match again from its start.
    view.goToPosition(false, end);
    view.selectRange(start, end);
    return true;
}

// Text and options are stored before the search runs, so findAgain can repeat one that found
// nothing, and an empty text replaces the earlier pattern.
bool SearchState::search(EditorView& view, const KitString& text, std::uint32_t options)
{
    pattern_ = text;
    options_ = options;
    if (!isSet())
        return false;
    return runSearch(view, (options_ & SearchOption::fromStart) != 0);
}

// The stored fromStart option is passed over here; repeating goes on from the cursor.
bool SearchState::findAgain(EditorView& view)
{
    return isSet() && runSearch(view, false);
}

bool SearchState::find(EditorView& view)
{
    SearchDialog dialog(view.host()->dialogParent(), false, *this);
    // 1 is the id the ok button is built with. With other results the stored pattern and options
    // stay as they were.
    if (dialog.execute() != 1)
        return false;
    return search(view, dialog.patternText(), dialog.chosenOptions());
}

bool SearchState::replace(EditorView& view)
{
    // A read-only view is turned away before the dialog opens.
    if (view.isReadOnly())
        return false;
    SearchDialog dialog(view.host()->dialogParent(), true, *this);
    if (dialog.execute() != 1)
        return false;
    std::int32_t count = replaceAll(view, dialog.patternText(), dialog.replacementText(), dialog.chosenOptions());
    if (count == 0)
        tell(view, notFoundText, pattern_);
    return count > 0;
}

std::int32_t SearchState::replaceAll(EditorView& view, const KitString& text, const KitString& replacement,
                                     std::uint32_t options)
{
    pattern_ = text;
    replacement_ = replacement;
    options_ = options;
    std::string_view with = replacement_.view();
    // The replacement goes into single lines whose number stays the same, so one with a line break
    // is refused.
    if (!isSet() || view.isReadOnly() || with.find_first_of("\r\n") != std::string_view::npos)
        return 0;
    LineMatcher matcher(pattern_, options_);
    if (matcher.isBad()) {
        tell(view, badPatternText, pattern_);
        return 0;
    }
    // Every line's new text is made first and the lines then take theirs in
    // one step: one undo record, one pass over the store's index, one repaint.
    TextPosition from = (options_ & SearchOption::fromStart) ? TextPosition(0, 0) : view.cursorObject().position();
    std::vector<LineText> lines;
    TextPosition cursor;
    std::int32_t count = 0;
    for (std::int32_t n = from.line; n < view.lineCount(); ++n) {
        // The view into the line stays valid through the loop because the lines are not changed
        // until the end.
        std::string_view line = view.line(n)->text();
        std::string changed;
        std::int32_t copied = 0;
        std::int32_t start = 0;
        std::int32_t length = 0;
        // The search runs over the old line and goes on after the last match, so replaced text is
        // not searched again. Replacing "foo" by "ab" in "foo foo" finds 0 and then 4, and builds
        // "ab ab".
        for (std::int32_t column = n == from.line ? from.column : 0; matcher.find(line, column, start, length);
             column = copied) {
            // A replacement that would take the line past its limit is not
            // made, nor any after it in the line.
            std::size_t after = changed.size() + std::size_t(start - copied) + with.size();
            // This is the line's full length if this replacement were its last. In a line of 10, a
            // match at 4 of length 2 replaced by 5 characters gives 4 + 5, plus the 4 left over,
            // so 13. Replacements already made in the line are kept.
            if (after + line.size() - std::size_t(start + length) > std::size_t(TextLine::maxLength))
                break;
            changed.append(line.substr(std::size_t(copied), std::size_t(start - copied)));
            changed.append(with);
            copied = start + length;
            // The column is counted in the new text, so the cursor ends up after the last
            // replacement made.
            cursor = TextPosition(std::int16_t(changed.size()), n);
            ++count;
        }
        if (copied == 0)  // a match is never empty: nothing replaced here
            continue;
        changed.append(line.substr(std::size_t(copied)));
        lines.push_back({n, std::move(changed)});
    }
    view.replaceLineTexts(std::move(lines), cursor);
    return count;
}

SearchDialog::SearchDialog(KitWindow* parent, bool replacing, const SearchState& preset)
    : ModalDialog(parent, ResId(resourceId)), patternLabel(this, ResId(10)), replacementLabel(this, ResId(11)),
      patternField(this, ResId(3)), replacementField(this, ResId(4)), ignoreCase(this, ResId(5)),
      regularExpression(this, ResId(6)), fromStart(this, ResId(7)), ok(this, ResId(1)), cancel(this, ResId(2))
{
    // The controls are built from the dialog's resource in the initialiser list, so it can be
    // released once the body is reached.
    KitResourceManager::instance().releaseResource(*this);
    setPosition(centredOnScreen(size()));
    // One resource serves both uses: replacing changes the title, and searching disables the
    // replacement's label and field.
    if (replacing)
        setTitle(StringCatalog::kitText(replaceCaption));
    else {
        replacementLabel.disable();
        replacementField.disable();
    }
    patternField.setText(preset.pattern());
    replacementField.setText(preset.replacement());
    ignoreCase.setChecked((preset.options() & SearchOption::ignoreCase) != 0);
    // The fromStart box is not set from the earlier search, so that choice does not carry over
    // from one dialog to the next.
    regularExpression.setChecked((preset.options() & SearchOption::regularExpression) != 0);
}

// The options are built anew from the three boxes, so a cleared box also clears its bit from the
// last search.
std::uint32_t SearchDialog::chosenOptions() const
{
    std::uint32_t options = 0;
    if (ignoreCase.isChecked())
        options |= SearchOption::ignoreCase;
    if (regularExpression.isChecked())
        options |= SearchOption::regularExpression;
    if (fromStart.isChecked())
        options |= SearchOption::fromStart;
    return options;
}

}  // namespace modelyard
