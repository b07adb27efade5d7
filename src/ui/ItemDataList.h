#pragma once
// List boxes and combo boxes whose entries each carry a pointer to the item they show.

#include "kit/Delegate.h"
#include "kit/KitListBox.h"
#include "kit/KitString.h"
#include "kit/ResId.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace modelyard {

class KitWindow;

// Dialogs show model items in lists and need the item behind a chosen row. The
// pointers live with the control's own entries, so they stay with their rows
// whatever the control's sorting does; they are never owned. Positions are 16-bit;
// npos means the last entry when reading and the end when inserting.
class ItemDataList {
public:
    static constexpr std::uint16_t npos = KitEntryControl::npos;
    enum class Selection { single, multiple };

    ItemDataList(KitWindow* parent, std::uint32_t style, Selection selection = Selection::single);
    ItemDataList(KitWindow* parent, ResId id, Selection selection = Selection::single);
    ItemDataList(const ItemDataList&) = delete;
    ItemDataList& operator=(const ItemDataList&) = delete;
    ~ItemDataList();

    // With no data.
    void insertText(const KitString& text, std::uint16_t position = npos);
    void insertTextWithData(const KitString& text, void* data, std::uint16_t position = npos);
    // Many at once, in one change of the list (see KitEntryControl::insertEntries).
    void insertEntries(std::span<const KitEntry> entries, std::uint16_t position = npos)
    {
        control_->insertEntries(entries, position);
    }
    void insertEntries(std::span<const KitEntryView> entries, std::uint16_t position = npos)
    {
        control_->insertEntries(entries, position);
    }
    void removeText(const KitString& text);
    void removeAt(std::uint16_t position);
    void clear();
    // None for a position without an entry.
    void* dataAt(std::uint16_t position) const;
    void setDataAt(void* data, std::uint16_t position);
    // The first row that holds the pointer, or npos.
    std::uint16_t indexOfData(const void* data) const;

    KitString entryText(std::uint16_t position) const { return control_->entryText(position); }
    std::uint16_t entryPos(const KitString& text) const { return control_->entryPos(text); }
    std::uint16_t entryCount() const { return control_->entryCount(); }
    bool isSorted() const { return control_->isSorted(); }
    // The n-th selected entry in list order, or npos.
    std::uint16_t selectedPos(std::uint16_t n = 0) const { return control_->selectedPos(n); }
    KitString selectedText(std::uint16_t n = 0) const { return control_->selectedText(n); }
    std::uint16_t selectedCount() const { return control_->selectedCount(); }
    // Every selected entry in list order, in one pass.
    std::vector<std::uint16_t> selectedPositions() const { return control_->selectedPositions(); }
    bool isPosSelected(std::uint16_t position) const { return control_->isSelected(position); }
    void selectPos(std::uint16_t position, bool on = true) { control_->selectPos(position, on); }
    void selectText(const KitString& text, bool on = true) { control_->selectText(text, on); }
    // Only a list with entries is touched.
    void clearSelection();

    // Each answers the handler it replaces.
    Delegate swapSelectHandler(Delegate handler);
    Delegate swapDoubleClickHandler(Delegate handler);
    const Delegate& selectHandler() const { return selectHandler_; }
    const Delegate& doubleClickHandler() const { return doubleClickHandler_; }

    // For placing, sizing, showing and focusing the list, and registering it elsewhere.
    KitListBox& control() { return *control_; }

private:
    std::unique_ptr<KitListBox> control_;
    Delegate selectHandler_;
    Delegate doubleClickHandler_;
};

// A combo box whose entries carry item pointers in the same way.
class ItemDataComboBox : public KitComboBox {
public:
    static constexpr std::uint16_t npos = KitEntryControl::npos;

    using KitComboBox::KitComboBox;

    // None for a position without an entry; npos reads the last entry.
    void* dataAt(std::uint16_t position) const;
    void setDataAt(void* data, std::uint16_t position);
    std::uint16_t indexOfData(const void* data) const;
    // The first entry whose text equals the edit text, or npos.
    std::uint16_t posOfText() const { return textPos(); }
};

}  // namespace modelyard
