#pragma once
// The dialogs of the members that stand for source text: a directive (layout 8614), an
// include of another module (8613) and verbatim text (8615).

#include "dialogs/layouts/DirectiveMemberDialogLayout.h"
#include "dialogs/layouts/IncludeMemberDialogLayout.h"
#include "dialogs/layouts/VerbatimMemberDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ClassMember;

// Modeless, one per member (the member keeps it as its property dialog). OK starts
// enabled, writes the dialog's values into the member, touches the module of its
// outermost class and sends the member's change notice; Cancel writes nothing. A
// member the user may not change is only shown, and OK closes without writing.
// Closing lets go of the member.
template <class Layout>
class SourceTextMemberDialog : public Layout {
public:
    SourceTextMemberDialog(KitWindow* parent, ClassMember& member);
    ~SourceTextMemberDialog() override;

    bool close() override;
    std::int32_t changeLevel() const override;
    // The member changed elsewhere: the controls show it again.
    void changed() override;
    void onActivate() override;

    ClassMember* member() const { return member_; }

protected:
    virtual void fill() = 0;
    // Writes the controls into the member; false keeps the dialog open.
    virtual bool apply() = 0;
    // After a write: the module touched, then the member's notice.
    void finishWrite(bool notifyRelations);
    long onInputChanged(void*);

    ClassMember* member_;

private:
    void forgetMember();
    long onOk(KitButton*);
    long onCancel(KitButton*);
};

// Its text in an editor field; the larger editor carries the dialog's title.
class DirectiveMemberDialog final : public SourceTextMemberDialog<DirectiveMemberDialogLayout> {
public:
    DirectiveMemberDialog(KitWindow* parent, ClassMember& member);

private:
    void fill() override;
    bool apply() override;
};

// The module it includes, which it must name, and whether the include is a system one.
class IncludeMemberDialog final : public SourceTextMemberDialog<IncludeMemberDialogLayout> {
public:
    static constexpr std::uint32_t noModuleText = 1408;
    static constexpr std::int32_t noModuleHelp = 3080;
    // Every module but the default one.
    static constexpr std::int32_t moduleChoiceMask = 7;

    IncludeMemberDialog(KitWindow* parent, ClassMember& member);

private:
    void fill() override;
    bool apply() override;
};

// Its text in an editor field; the larger editor carries the member's qualified name.
class VerbatimMemberDialog final : public SourceTextMemberDialog<VerbatimMemberDialogLayout> {
public:
    VerbatimMemberDialog(KitWindow* parent, ClassMember& member);

private:
    void fill() override;
    bool apply() override;
};

}  // namespace modelyard
