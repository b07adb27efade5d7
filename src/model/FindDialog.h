#pragma once
// The state of a find-and-replace run over item texts, and its step over one text.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"

#include <cstdint>

namespace modelyard {

class ObjectBase;

// What the user asked for in the find dialog.
struct FindSettings {
    DynString findText;
    DynString replaceText;
    // Show every match and replace nothing; closing the prompt at a match opens the
    // item that holds it.
    bool findOnly = false;
    bool askEachReplacement = true;
    bool matchCase = false;
    bool wholeWord = false;
    // Classes are searched, else source modules.
    bool scopeIsClasses = true;
};

// A match in a text: [start, end), or start -1 when there is none.
struct FindMatch {
    std::int32_t start = -1;
    std::int32_t end = -1;
};

// One run of find and replace: every model item asks it whether it was searched
// already in this run, passes each of its texts to findNextInText, and stops when
// the run has stopped. The prompt that shows a match and asks what to do is the
// window layer's part: it implements promptAtMatch.
class FindDialog {
public:
    // End codes of the prompt; any other code stops the run.
    static constexpr int findNext = 8713;
    static constexpr int replaceThis = 8714;
    static constexpr int replaceAll = 450;

    explicit FindDialog(const FindSettings& settings);
    virtual ~FindDialog();
    FindDialog(const FindDialog&) = delete;
    FindDialog& operator=(const FindDialog&) = delete;

    const FindSettings& settings() const { return settings_; }
    // True when the item was searched before in this run; else records it.
    bool markVisited(const ObjectBase* item);
    bool hasStopped() const { return stopped_; }
    void stop() { stopped_ = true; }
    // Whether an item opens its editor, over this dialog, when the run stopped at it.
    bool opensItemAtMatch() const { return settings_.findOnly; }
    std::int32_t replacementCount() const { return replacementCount_; }

    // The next match of the find text in the text from the position, by the case and
    // whole-word settings; a whole word is neither preceded nor followed by a letter,
    // a digit or '_'.
    FindMatch findMatch(const DynString& text, std::int32_t from) const;

    // Asked at every match while the run shows matches (find only, or asking before
    // each replacement); answers one of the end codes. Replacing is offered only when
    // the item may be changed.
    virtual int promptAtMatch(const char* label, const DynString& text, FindMatch match, bool mayReplace) = 0;
    // After the prompt: the text as the user edited it at the prompt, with the range
    // selected there, when he did; asked only of an item that may be changed.
    virtual bool takeEditedText(DynString& text, FindMatch& selection);

private:
    friend bool findNextInText(FindDialog& dialog, DynString& text, const char* label, bool mayReplace);

    FindSettings settings_;
    ItemList visited_;  // not owning
    bool stopped_ = false;
    std::int32_t replacementCount_ = 0;
};

// The label of an item's texts in the prompt: the text of the item kind's id, the
// item's name, a separator, then the field's text.
DynString findLabelPrefix(std::uint32_t kindTextId, const DynString& name);
DynString findLabel(const DynString& prefix, std::uint32_t fieldTextId);

// Finds the dialog's text in the text and, as the settings and the user's answers
// say, replaces it in place; true when the text changed. Nothing is replaced in an
// item that may not be changed, and nothing is done once the run has stopped.
bool findNextInText(FindDialog& dialog, DynString& text, const char* label, bool mayReplace);

}  // namespace modelyard
