#pragma once
// SearchState: the editor view's current search (pattern, replacement and
// options), its find and replace dialog, and the search through the text.

#include "editor/TextStore.h"
#include "kit/KitButton.h"
#include "kit/KitStaticControl.h"
#include "kit/KitString.h"
#include "kit/KitTextField.h"
#include "ui/ModalDialog.h"

#include <cstdint>
#include <string>

namespace modelyard {

class EditorView;

// Search options: bits of one value.
namespace SearchOption {
constexpr std::uint32_t ignoreCase = 1;
// The pattern is a regular expression (POSIX extended) matched within a line.
constexpr std::uint32_t regularExpression = 2;
// Search from the text's start rather than from the cursor.
constexpr std::uint32_t fromStart = 4;
}  // namespace SearchOption

// A search is set once it holds a pattern. A match never spans a line end
// and is never empty. A found match is selected with the cursor at its end, so
// that the next search goes on after it.
class SearchState {
public:
    static constexpr std::uint16_t notFoundText = 12015;
    static constexpr std::uint16_t badPatternText = 12018;

    bool isSet() const { return !pattern_.isEmpty(); }
    const KitString& pattern() const { return pattern_; }
    void setPattern(const KitString& pattern) { pattern_ = pattern; }
    const KitString& replacement() const { return replacement_; }
    std::uint32_t options() const { return options_; }

    // The dialog, then the search (or the replacement); false when cancelled
    // or nothing was found.
    bool find(EditorView& view);
    bool replace(EditorView& view);
    // The last search again, from the cursor.
    bool findAgain(EditorView& view);
    // Sets the search and runs it without a dialog.
    bool search(EditorView& view, const KitString& text, std::uint32_t options);
    // Replaces every match from the cursor (or the start) to the end as one
    // undo step; the number replaced. The replacement stands within a line:
    // one with a line end replaces nothing, and a replacement that would take
    // a line past TextLine::maxLength is not made (nor the later ones of that
    // line).
    std::int32_t replaceAll(EditorView& view, const KitString& text, const KitString& replacement,
                            std::uint32_t options);

private:
    // The first match at or after a position; false when there is none.
    // The pattern's error (a regular expression that does not compile) is
    // reported over the view's dialog parent.
    bool findFrom(EditorView& view, TextPosition from, TextPosition& start, TextPosition& end, bool& badPattern) const;
    bool runSearch(EditorView& view, bool fromStart);
    void tell(EditorView& view, std::uint16_t text, const KitString& suffix = KitString()) const;

    KitString pattern_;
    KitString replacement_;
    std::uint32_t options_ = 0;
};

// Find (without the replacement field) or Find and Replace, on resource 4110.
class SearchDialog : public ModalDialog {
public:
    static constexpr std::uint16_t resourceId = 4110;
    static constexpr std::uint16_t replaceCaption = 12024;

    SearchDialog(KitWindow* parent, bool replacing, const SearchState& preset);

    KitString patternText() const { return patternField.text(); }
    KitString replacementText() const { return replacementField.text(); }
    std::uint32_t chosenOptions() const;

    KitLabel patternLabel;
    KitLabel replacementLabel;
    KitTextField patternField;
    KitTextField replacementField;
    KitCheckBox ignoreCase;
    KitCheckBox regularExpression;
    KitCheckBox fromStart;
    KitOkButton ok;
    KitCancelButton cancel;
};

}  // namespace modelyard
