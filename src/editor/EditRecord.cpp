/*
 * Undo and redo work through pairs of opposite records. revert() applies the reverse edit to the
 * EditorView it is given and then restores the snapshot from before the change; inverse() builds
 * the record whose own revert() makes the change again. Text put in becomes text taken out at the
 * same positions, and the other way round. For a LineTextsRecord, inverse() has to be called after
 * revert().
 */
#include "editor/EditRecord.h"

#include "editor/EditorView.h"

namespace modelyard {

// The joined flag is not carried over: it keeps its default of 0 in the inverse.
void EditRecord::exchangedInto(EditRecord& inverse) const
{
    inverse.before = after;
    inverse.after = before;
}

void CharEditRecord::revert(EditorView& view)
{
    TextPosition at = position;
    auto c = static_cast<char>(insertion ? insertedChar : removedChar);
    if (!insertion) {
        view.insertAt(at, std::string(1, c));
    } else if (removedChar != 0) {
        view.replaceAt(at, static_cast<char>(removedChar));
    } else {
        view.deleteRangeAt(at, c == '\n' ? TextPosition(0, at.line + 1)
                                          : TextPosition(static_cast<std::int16_t>(at.column + 1), at.line));
    }
    view.restoreSnapshot(before);
}

std::unique_ptr<EditRecord> CharEditRecord::inverse() const
{
    auto record = std::make_unique<CharEditRecord>();
    exchangedInto(*record);
    record->position = position;
    if (insertion && removedChar != 0) {
        // An overwrite turns back into the overwrite of the typed character.
        record->insertion = 1;
        record->insertedChar = removedChar;
        record->removedChar = insertedChar;
        record->insertMode = 0;
    } else if (insertion) {
        record->insertion = 0;
        record->removedChar = insertedChar;
        record->direction = 0;
    } else {
        // removedChar stays 0, which makes the new record's revert() delete the character instead
        // of replacing it.
        record->insertion = 1;
        record->insertedChar = removedChar;
        record->insertMode = 1;
    }
    return record;
}

void DeletionRecord::revert(EditorView& view)
{
    view.insertAt(from, text);
    view.restoreSnapshot(before);
}

std::unique_ptr<EditRecord> DeletionRecord::inverse() const
{
    auto record = std::make_unique<InsertionRecord>();
    exchangedInto(*record);
    record->from = from;
    record->to = to;
    record->text = text;
    return record;
}

void InsertionRecord::revert(EditorView& view)
{
    view.deleteRangeAt(from, to);
    view.restoreSnapshot(before);
}

std::unique_ptr<EditRecord> InsertionRecord::inverse() const
{
    auto record = std::make_unique<DeletionRecord>();
    exchangedInto(*record);
    record->from = from;
    record->to = to;
    record->text = text;
    return record;
}

void IndentRecord::revert(EditorView& view)
{
    for (std::size_t i = 0; i < removedTexts.size(); ++i) {
        // Entry i belongs to line firstLine + i, so a line that lost nothing still needs its empty
        // entry to keep the later ones aligned.
        auto line = firstLine + static_cast<std::int32_t>(i);
        const std::string& text = removedTexts[i];
        if (indent)
            view.deleteRangeAt(TextPosition(0, line), TextPosition(static_cast<std::int16_t>(text.size()), line));
        else if (!text.empty())
            view.insertAt(TextPosition(0, line), text);
    }
    view.restoreSnapshot(before);
}

std::unique_ptr<EditRecord> IndentRecord::inverse() const
{
    auto record = std::make_unique<IndentRecord>();
    exchangedInto(*record);
    record->indent = indent ? 0 : 1;
    record->firstLine = firstLine;
    record->removedTexts = removedTexts;
    return record;
}

void LineTextsRecord::revert(EditorView& view)
{
    view.exchangeLineTexts(lines);
    view.restoreSnapshot(before);
}

// Copies the lines as they stand now. Before revert() they are the old texts, which undoing puts
// in place anyway; after it they are the new texts that a redo needs.
std::unique_ptr<EditRecord> LineTextsRecord::inverse() const
{
    auto record = std::make_unique<LineTextsRecord>();
    exchangedInto(*record);
    record->lines = lines;
    return record;
}

}  // namespace modelyard
