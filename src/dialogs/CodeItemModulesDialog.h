#pragma once
// CodeItemModulesDialog: the modeless property dialog of a class code item: its
// name, its two texts, its body and its two modules (layout 286).

#include "dialogs/layouts/CodeItemModulesDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ClassCodeItem;

// Kept by its item (ClassCodeItem::openModulesDialog) and deleted with it. OK is
// enabled by any edit; it writes through checkAndApply and closes when that
// succeeds. Cancel closes without writing. When the item may not be changed, its
// values are shown read-only.
class CodeItemModulesDialog : public CodeItemModulesDialogLayout {
public:
    static constexpr std::uint32_t moduleNotChangeableText = 1576;
    static constexpr std::int32_t declaringNotChangeableHelp = 3053;
    static constexpr std::int32_t definingNotChangeableHelp = 3054;
    static constexpr std::uint32_t nameTakenText = 967;
    static constexpr std::int32_t nameTakenHelp = 3055;
    static constexpr std::uint32_t renameQueryText = 1420;
    static constexpr std::int32_t renameQueryHelp = 3056;

    CodeItemModulesDialog(KitWindow* parent, ClassCodeItem& item);
    ~CodeItemModulesDialog() override;
    CodeItemModulesDialog(const CodeItemModulesDialog&) = delete;
    CodeItemModulesDialog& operator=(const CodeItemModulesDialog&) = delete;

    // Null once the dialog has closed.
    ClassCodeItem* item() const { return item_; }
    // A chosen module the user may not change and a name another code item has are
    // refused with a box before anything is written, and the dialog stays open.
    // True when the item was written.
    bool checkAndApply();
    std::int32_t changeLevel() const override;
    bool close() override;

private:
    void fill();
    void selectModules();
    bool refuseModule(ItemDataList& list, std::int32_t helpId);
    long onChange(KitWindow*);
    long onOk(KitWindow*);
    long onCancel(KitWindow*);
    long onModules(KitButton*);
    void leaveItem();

    ClassCodeItem* item_;
};

}  // namespace modelyard
