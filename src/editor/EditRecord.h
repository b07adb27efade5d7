#pragma once
// EditRecord and its kinds: one change of an editor view's text that can revert
// itself and describe its own inverse, with the view's cursor and selection
// before and after it.

#include "editor/TextStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {

class EditorView;

// The cursor and the selection at one moment.
struct ViewSnapshot {
    std::int32_t line = 0;
    std::int16_t displayColumn = 0;
    std::int16_t characterIndex = 0;
    TextPosition selectionStart = TextPosition::unset();
    TextPosition selectionEnd = TextPosition::unset();
    std::int32_t selectionShown = 0;

    TextPosition cursor() const { return TextPosition(characterIndex, line); }
};

class EditRecord {
public:
    virtual ~EditRecord() = default;
    EditRecord(const EditRecord&) = delete;
    EditRecord& operator=(const EditRecord&) = delete;

    // Applies the reverse of the change to the view's text, cursor and selection.
    virtual void revert(EditorView& view) = 0;
    // The reverse change, its snapshots exchanged, for the other stack.
    virtual std::unique_ptr<EditRecord> inverse() const = 0;

    ViewSnapshot before;
    ViewSnapshot after;
    // Undoing (or redoing) this record goes on with the one below it.
    std::uint8_t joined = 0;

protected:
    EditRecord() = default;
    // The snapshots of this record, exchanged, for an inverse.
    void exchangedInto(EditRecord& inverse) const;
};

// One character typed, typed over another, or deleted.
class CharEditRecord : public EditRecord {
public:
    void revert(EditorView& view) override;
    std::unique_ptr<EditRecord> inverse() const override;

    std::int32_t removedChar = 0;   // overwritten or deleted; 0 for a plain insertion
    std::int32_t insertedChar = 0;  // typed; unused for a deletion
    std::uint8_t direction = 0;     // typed: the step back; deleted: 1 forward, 0 backward
    std::uint8_t insertion = 0;     // 1 typed, 0 deleted
    std::uint8_t insertMode = 1;
    // Where the character stands (stood, for a deletion).
    TextPosition position;
};

// A range of text taken out or put in.
class RangeRecord : public EditRecord {
public:
    TextPosition from;
    TextPosition to;
    std::string text;

    // The bytes the record holds, as the undo memory counts them.
    std::size_t size() const { return 92 + text.size(); }
};

class DeletionRecord : public RangeRecord {
public:
    void revert(EditorView& view) override;
    std::unique_ptr<EditRecord> inverse() const override;
};

class InsertionRecord : public RangeRecord {
public:
    void revert(EditorView& view) override;
    std::unique_ptr<EditRecord> inverse() const override;
};

// A block indentation (each line got its text at the start) or unindentation
// (each line lost its text), from firstLine on, one text per line.
class IndentRecord : public EditRecord {
public:
    void revert(EditorView& view) override;
    std::unique_ptr<EditRecord> inverse() const override;

    std::uint8_t indent = 1;
    std::int32_t firstLine = 0;
    std::vector<std::string> removedTexts;
};

// Whole lines given new texts, as a replace all does it: the lines' texts
// from before the change (after it, for the inverse). Reverting exchanges
// them with the texts in place, which a second revert puts back.
class LineTextsRecord : public EditRecord {
public:
    void revert(EditorView& view) override;
    std::unique_ptr<EditRecord> inverse() const override;

    std::vector<LineText> lines;
};

}  // namespace modelyard
