#pragma once
// OwnerGroupDialog: the modal dialog that gives many items of one kind an owner group,
// or selects the items a group owns (layout 303).

#include "dialogs/layouts/OwnerGroupDialogLayout.h"

#include <cstdint>

namespace modelyard {

class DiagramView;
class ModelItemBase;
class ProjectDocument;
class UserGroup;

// The kind of item listed, by its radio button.
enum class OwnerItemKind : std::uint16_t { classes = 644, modules = 645, codeItems = 646, dataTypes = 647 };

// The user groups in one list, the items of the chosen kind in the other. Give-group
// writes the group into every selected item the user may change and keeps the dialog
// open; Close ends it with 1 and writes nothing more.
class OwnerGroupDialog : public OwnerGroupDialogLayout {
public:
    static constexpr std::uint32_t noGroupText = 1144;
    static constexpr std::int32_t giveHelp = 3048;
    static constexpr std::int32_t selectHelp = 3049;
    // Between a group's name and its level, and after the level.
    static constexpr const char* levelOpening = " (";
    static constexpr const char* levelClosing = ")";

    OwnerGroupDialog(KitWindow* parent, DiagramView& view, ProjectDocument& document);

    OwnerItemKind kind() const { return kind_; }
    void showKind(OwnerItemKind kind);
    // What the buttons run.
    void giveGroup();
    void selectOwnedItems();
    void selectMarkedClasses();

private:
    // The chosen group; none (with the error shown) when no group is chosen.
    UserGroup* chosenGroup(std::int32_t helpId);
    ModelItemBase* itemAt(std::uint16_t position);
    long onKind(KitWindow* button);
    long onGive(KitWindow*);
    long onSelectOwned(KitWindow*);
    long onSelectMarked(KitWindow*);
    long onClose(KitWindow*);

    ProjectDocument& document_;
    DiagramView& view_;
    OwnerItemKind kind_ = OwnerItemKind::classes;
};

}  // namespace modelyard
