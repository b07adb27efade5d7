#pragma once
// The library's entry lists: list boxes (single and multiple selection) and
// combo boxes, with a data pointer per entry.

#include "kit/KitControl.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace modelyard {

// An entry's text and data, for inserting many at once.
struct KitEntry {
    KitString text;
    void* data = nullptr;
};

// The same with a text that the caller keeps until the insertion returns: a list of
// thousands of rows fills without a string made for each. Cut at the length limit as
// a KitString would be.
struct KitEntryView {
    std::string_view text;
    void* data = nullptr;
};

// Entries are texts, each with a data pointer that the control never owns.
// Positions are 16-bit; npos (0xFFFF) means "at the end" as an argument and
// "none" as a result. A sorted control (style bit 0x100) keeps its entries in
// byte order and inserts each at its sorted place whatever the position
// given, after its equals.
class KitEntryControl : public KitControl {
public:
    static constexpr std::uint16_t npos = 0xFFFF;
    static constexpr std::uint32_t sortedStyle = 0x100;

    // The position the entry went to.
    std::uint16_t insertText(const KitString& text, std::uint16_t position = npos);
    std::uint16_t insertTextWithData(const KitString& text, void* data, std::uint16_t position = npos);
    // The entries as one change of the control, in their order from the position on;
    // a sorted control places each as inserting them one by one would. As many as the
    // entry limit leaves room for, the first ones; the number taken.
    std::uint16_t insertEntries(std::span<const KitEntry> entries, std::uint16_t position = npos);
    std::uint16_t insertEntries(std::span<const KitEntryView> entries, std::uint16_t position = npos);
    void setDataAt(std::uint16_t position, void* data);
    // None for a position without an entry.
    void* dataAt(std::uint16_t position) const;
    // "" for a position without an entry.
    KitString entryText(std::uint16_t position) const;
    // The first entry with exactly that text, or npos.
    std::uint16_t entryPos(const KitString& text) const;
    std::uint16_t entryCount() const;
    void removeAt(std::uint16_t position);
    void removeText(const KitString& text);
    void clear();
    bool isSorted() const;

protected:
    explicit KitEntryControl(std::unique_ptr<Impl> impl);
};

// One selected entry at most. The select handler runs when the user changes
// the selection, the double-click handler when the user double-clicks an
// entry; chooseEntry() and doubleClickEntry() act as the user.
class KitListBox : public KitEntryControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::listBox;

    KitListBox(KitWindow* parent, ResId id);
    KitListBox(KitWindow* parent, std::uint32_t style);

    Delegate setSelectHandler(Delegate handler);
    Delegate setDoubleClickHandler(Delegate handler);

    // Selects (or deselects) an entry; in a list of one selection, selecting
    // deselects the others.
    void selectPos(std::uint16_t position, bool select = true);
    // The first entry with that text; nothing when there is none.
    void selectText(const KitString& text, bool select = true);
    void clearSelection();
    // In a list of many selections, every entry.
    void selectAll();
    bool isSelected(std::uint16_t position) const;
    std::uint16_t selectedCount() const;
    // The positions of the selected entries in list order, found in one pass: asking
    // each entry whether it is selected costs a search of the selection every time.
    std::vector<std::uint16_t> selectedPositions() const;
    // The position of the n-th selected entry in list order, or npos.
    std::uint16_t selectedPos(std::uint16_t n = 0) const;
    KitString selectedText(std::uint16_t n = 0) const;

    void chooseEntry(std::uint16_t position);
    void doubleClickEntry(std::uint16_t position);

protected:
    explicit KitListBox(std::unique_ptr<Impl> impl);

private:
    Delegate selectHandler_;
    Delegate doubleClickHandler_;
};

// Any number of selected entries; chooseEntry() toggles one.
class KitMultiSelectListBox : public KitListBox {
public:
    static constexpr KitControlKind controlKind = KitControlKind::multiSelectListBox;

    KitMultiSelectListBox(KitWindow* parent, ResId id);
    KitMultiSelectListBox(KitWindow* parent, std::uint32_t style);
};

// An edit field with a list of entries. text() and setText() are the edit
// text. The modify handler runs when the user edits the text, the select
// handler when the user picks an entry (which becomes the text).
class KitComboBox : public KitEntryControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::comboBox;

    KitComboBox(KitWindow* parent, ResId id);
    KitComboBox(KitWindow* parent, std::uint32_t style);

    Delegate setModifyHandler(Delegate handler);
    Delegate setSelectHandler(Delegate handler);
    // As the user typing.
    void enterText(const KitString& text);
    // As the user picking the entry at a position.
    void chooseEntry(std::uint16_t position);
    // The entry whose text equals the edit text, or npos.
    std::uint16_t textPos() const { return entryPos(text()); }

private:
    explicit KitComboBox(std::unique_ptr<Impl> impl);
    Delegate modifyHandler_;
    Delegate selectHandler_;
};

}  // namespace modelyard
