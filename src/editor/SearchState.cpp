#include "editor/SearchState.h"

#include "editor/EditorHost.h"
#include "editor/EditorText.h"
#include "editor/EditorView.h"
#include "foundation/StringCatalog.h"
#include "kit/KitTopWindow.h"
#include "platform/PatternEngine.h"
#include "ui/MessageBox.h"

#include <memory>

namespace modelyard {
namespace {

// One pattern, compiled once for a whole search.
class LineMatcher {
public:
    LineMatcher(const KitString& pattern, std::uint32_t options)
        : pattern_(pattern.view()), ignoreCase_((options & SearchOption::ignoreCase) != 0)
    {
        if (!(options & SearchOption::regularExpression))
            return;
        std::string source = pattern_;
        if (ignoreCase_)
            lower(source);
        program_ = PatternEngine::compile(source.c_str());
        bad_ = !program_;
    }

    bool isBad() const { return bad_; }

    // The first non-empty match in the line at or after a column.
    bool find(const std::string& line, std::int32_t from, std::int32_t& start, std::int32_t& length)
    {
        if (bad_ || pattern_.empty())
            return false;
        if (!program_)
            return findPlain(line, from, start, length);
        std::string subject = line;
        if (ignoreCase_)
            lower(subject);
        // An empty match finds nothing there: the search goes on one further.
        for (std::int32_t at = from; at <= std::int32_t(subject.size()); ++at) {
            if (!PatternEngine::execute(*program_, subject.c_str() + at))
                return false;
            PatternProgram::SubMatch whole = program_->subMatch(0);
            if (whole.end > whole.start) {
                start = at + whole.start;
                length = whole.end - whole.start;
                return true;
            }
            at += whole.start;
        }
        return false;
    }

private:
    static void lower(std::string& text)
    {
        for (char& c : text)
            c = lowerLatin1(c);
    }

    bool findPlain(const std::string& line, std::int32_t from, std::int32_t& start, std::int32_t& length) const
    {
        auto size = std::int32_t(pattern_.size());
        for (std::int32_t at = from; at + size <= std::int32_t(line.size()); ++at) {
            std::int32_t i = 0;
            while (i < size && equalChars(line[std::size_t(at + i)], pattern_[std::size_t(i)], ignoreCase_))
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
    std::unique_ptr<PatternProgram> program_;
};

}  // namespace

bool SearchState::findFrom(EditorView& view, TextPosition from, TextPosition& start, TextPosition& end,
                           bool& badPattern) const
{
    LineMatcher matcher(pattern_, options_);
    badPattern = matcher.isBad();
    std::int32_t column = from.column;
    for (std::int32_t n = from.line; n < view.lineCount(); ++n, column = 0) {
        std::int32_t at = 0;
        std::int32_t length = 0;
        if (matcher.find(view.line(n)->text, column, at, length)) {
            start = TextPosition(std::int16_t(at), n);
            end = TextPosition(std::int16_t(at + length), n);
            return true;
        }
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
    view.goToPosition(false, end);
    view.selectRange(start, end);
    return true;
}

bool SearchState::search(EditorView& view, const KitString& text, std::uint32_t options)
{
    pattern_ = text;
    options_ = options;
    if (!isSet())
        return false;
    return runSearch(view, (options_ & SearchOption::fromStart) != 0);
}

bool SearchState::findAgain(EditorView& view)
{
    return isSet() && runSearch(view, false);
}

bool SearchState::find(EditorView& view)
{
    SearchDialog dialog(view.host()->dialogParent(), false, *this);
    if (dialog.execute() != 1)
        return false;
    return search(view, dialog.patternText(), dialog.chosenOptions());
}

bool SearchState::replace(EditorView& view)
{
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
    if (!isSet() || view.isReadOnly())
        return 0;
    TextPosition from = (options_ & SearchOption::fromStart) ? TextPosition(0, 0) : view.cursorObject().position();
    std::string with(replacement_.view());
    std::int32_t count = 0;
    TextPosition start;
    TextPosition end;
    bool bad = false;
    while (findFrom(view, from, start, end, bad)) {
        view.goToPosition(false, end);
        view.selectRange(start, end);
        // Every replacement after the first joins it: one undo takes back all.
        if (count > 0)
            view.joinNext();
        view.insertText(&with, false);
        from = view.cursorObject().position();
        ++count;
    }
    if (bad)
        tell(view, badPatternText, pattern_);
    return count;
}

SearchDialog::SearchDialog(KitWindow* parent, bool replacing, const SearchState& preset)
    : ModalDialog(parent, ResId(resourceId)), patternLabel(this, ResId(10)), replacementLabel(this, ResId(11)),
      patternField(this, ResId(3)), replacementField(this, ResId(4)), ignoreCase(this, ResId(5)),
      regularExpression(this, ResId(6)), fromStart(this, ResId(7)), ok(this, ResId(1)), cancel(this, ResId(2))
{
    KitResourceManager::instance().releaseResource(*this);
    setPosition(centredOnScreen(size()));
    if (replacing)
        setTitle(StringCatalog::kitText(replaceCaption));
    else {
        replacementLabel.disable();
        replacementField.disable();
    }
    patternField.setText(preset.pattern());
    replacementField.setText(preset.replacement());
    ignoreCase.setChecked((preset.options() & SearchOption::ignoreCase) != 0);
    regularExpression.setChecked((preset.options() & SearchOption::regularExpression) != 0);
}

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
