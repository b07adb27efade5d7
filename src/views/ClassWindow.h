#pragma once
// ClassWindow: the window of one class, with labels that describe the class and
// the list of its members, and the member commands.

#include "model/ViewSettings.h"
#include "foundation/ObjectBase.h"
#include "kit/KitAccelerator.h"
#include "kit/KitButton.h"
#include "kit/KitStaticControl.h"
#include "ui/CommandTarget.h"
#include "ui/EditableItemList.h"
#include "ui/FormKeyRouter.h"
#include "ui/WindowBase.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class DocumentBase;
class ItemList;
class KitPopupMenu;
class ModelClass;
struct KitAcceleratorEvent;

// Built from window resource 8946 over the main window. The class keeps it
// (ModelClass::classWindow) and deletes it with itself; closed, the window
// leaves its class at once and is deleted once the close request is over.
// The window lists the members under a copy of the document's view settings
// taken when it opens, which its display options change; F6 makes a member, F7 and
// F8 open the selected member's editor and dialog.
class ClassWindow : public WindowBase, public ObjectBase, public CommandTarget {
public:
    static constexpr std::uint16_t resourceId = 8946;
    static constexpr std::uint16_t iconId = 8839;
    static constexpr std::uint16_t memberListId = 485;
    static constexpr std::uint16_t hiddenControlId = 8944;
    static constexpr std::uint16_t templateLabelId = 537;
    static constexpr std::uint16_t kindLabelId = 508;
    static constexpr std::uint16_t generationLabelId = 8940;
    static constexpr std::uint16_t optionLabelId = 8941;
    static constexpr std::uint16_t ownMembersBoxId = 482;
    static constexpr std::uint16_t dialogPreferenceBoxId = 8942;
    static constexpr std::uint16_t closeButtonId = 2;
    static constexpr std::uint16_t propertiesButtonId = 492;
    static constexpr std::uint16_t secondaryButtonId = 8834;
    static constexpr std::uint16_t helpButtonId = 324;

    // The commands the window takes.
    struct Command {
        static constexpr std::uint16_t deleteMembers = 652;
        static constexpr std::uint16_t cut = 657;
        static constexpr std::uint16_t copy = 658;
        static constexpr std::uint16_t paste = 659;
        // The Delete entry of the window's Edit menu.
        static constexpr std::uint16_t deleteEntry = 660;
        static constexpr std::uint16_t selectAll = 708;
        static constexpr std::uint16_t displayOptions = 765;
        static constexpr std::uint16_t newMember = 8909;
        static constexpr std::uint16_t openEditor = 8910;
        static constexpr std::uint16_t openDialog = 8911;
        static constexpr std::uint16_t deleteSelected = 8913;
        static constexpr std::uint16_t editSeveral = 8914;
        static constexpr std::uint16_t reorder = 8921;
    };

    // For every class window of the run: opening one operation or typedef-typed member
    // opens its property dialog instead of its editor.
    static bool memberDialogPreference;

    explicit ClassWindow(ModelClass& modelClass);
    ~ClassWindow() override;

    // None once the window was closed.
    ModelClass* modelClass() const { return class_; }
    DocumentBase* document() const;
    const ViewSettings& viewSettings() const { return settings_; }
    EditableItemList& memberList() { return memberList_; }
    KitPushButton& propertiesButton() { return propertiesButton_; }
    KitPushButton& secondaryButton() { return secondaryButton_; }
    KitCheckBox& ownMembersBox() { return ownMembersBox_; }
    KitCheckBox& dialogPreferenceBox() { return dialogPreferenceBox_; }
    KitLabel& templateLabel() { return templateLabel_; }
    KitLabel& kindLabel() { return kindLabel_; }
    KitLabel& generationLabel() { return generationLabel_; }
    KitLabel& optionLabel() { return optionLabel_; }
    KitAccelerator& accelerators() { return accelerators_; }
    bool membersChanged() const { return membersChanged_ != 0; }
    bool isActive() const { return activeFlag_ != 0; }

    // A member (none: every member) was changed, joined or removed.
    void memberChanged(ClassMember* member, bool removed);
    void refill();
    void updateLabels();

    // Each answers whether it did its work.
    bool deleteMembers(bool ask);
    bool cutMembers();
    bool copyMembers();
    bool pasteMembers();
    bool newMember();
    bool reorderMembers();
    // The dialog of several members on the selected ones; the list follows after OK.
    bool editSelected();
    // The display options of the window's own settings; the list follows after OK.
    bool displayOptions();
    // The members the list shows selected, in list order (borrowed).
    void collectSelected(ItemList& members) const;
    // The popup menu of the member list as the selection stands.
    KitPopupMenu* buildContextMenu() const;

    // CommandTarget: every command is refused while the application is busy.
    bool onCommand(std::uint16_t id) override;
    bool knowsCommand(std::uint16_t id) const override;

    KitString profileName() const override;
    DocumentBase* shownDocument() const override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize() override;
    // Hides the window, leaves the class and deletes the window later.
    bool close() override;

private:
    void placeControls();
    // Whether every selected member may change; false, after the message unless
    // quiet, when one may not.
    bool canChangeSelected(bool quiet);
    void showError(std::uint32_t textId, std::int32_t helpId);
    bool anySelected() const { return memberList_.selectedCount() != 0; }
    ClassMember* singleSelected() const;

    long onOwnMembersClicked(KitButton* box);
    long onDialogPreferenceClicked(KitButton* box);
    long onCloseClicked(KitButton* button);
    long onPropertiesClicked(KitButton* button);
    long onSecondaryClicked(KitButton* button);
    // Double click and Return: one member's editor or dialog, several members' dialog;
    // with no member selected, says so.
    long onListOpen(ItemListControl* list);
    long onListNew(ItemListControl* list);
    long onListDelete(ItemListControl* list);
    long onListCut(ItemListControl* list);
    long onListCopy(ItemListControl* list);
    long onListPaste(ItemListControl* list);
    long onContextMenu(ItemListControl* list);
    long onListDrag(EditableItemList* list);
    long onListDropQuery(EditableItemList* list);
    long onListDrop(EditableItemList* list);
    long onAccelerator(KitAcceleratorEvent* event);

    ViewSettings settings_;
    KitAccelerator accelerators_;
    EditableItemList memberList_;
    KitControlWindow hiddenControl_;
    KitLabel templateLabel_;
    KitLabel kindLabel_;
    KitLabel generationLabel_;
    KitLabel optionLabel_;
    KitLabel listLabel_;
    KitCheckBox ownMembersBox_;
    KitCheckBox dialogPreferenceBox_;
    KitCancelButton closeButton_;
    KitPushButton propertiesButton_;
    KitPushButton secondaryButton_;
    KitHelpButton helpButton_;
    std::uint8_t membersChanged_ = 0;
    std::uint8_t ownMembers_ = 0;
    ModelClass* class_;
    FormKeyRouter keyRouter_;
    bool closing_ = false;
};

}  // namespace modelyard
