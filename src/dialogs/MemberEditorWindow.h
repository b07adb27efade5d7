#pragma once
// MemberEditorWindow: the editor of any member's name, type, visibility, static flag,
// modifier and comment (layout 265).

#include "dialogs/layouts/MemberEditorWindowLayout.h"

#include <cstdint>

namespace modelyard {

class ClassMember;

// Modeless, one per member (the member holds it). OK is enabled by an edit; it closes
// the larger editor (kept open when that refuses), then checkAndApply, and closes the
// window when that succeeds. For a member the user may not change every editing
// control is disabled and OK closes without writing. Closing lets go of the member.
class MemberEditorWindow final : public MemberEditorWindowLayout {
public:
    MemberEditorWindow(KitWindow* parent, ClassMember& member);
    ~MemberEditorWindow() override;

    // Writes what differs; false, after an error box, when a class-reference member
    // would take the name of another attribute of its class (nothing is written then).
    bool checkAndApply();
    // The title, the module list and the type choices again.
    void refresh();
    bool close() override;
    std::int32_t changeLevel() const override;

    long onOk(KitButton*);
    long onCancel(KitButton*);
    // Applies, then opens the member's property dialog.
    long onPropertyDialog(KitButton*);

private:
    void fill();
    void fillTypeChoices();
    // The member's type as the type box shows it.
    KitString typeText() const;
    long onNameChanged(void*);
    long onTypeChanged(void*);
    long onDefaultComment(KitButton*);
    long onDataTypeList(KitButton*);
    long onModules(KitButton*);
    long onInputChanged(void*);

    ClassMember* member_;
};

}  // namespace modelyard
