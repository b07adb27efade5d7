#pragma once
// The property dialogs of typed members: a default, a class-reference and an
// enumeration form, each for plain documents and for flavours A, B and C.

#include "dialogs/layouts/MemberDialogALayout.h"
#include "dialogs/layouts/MemberDialogBLayout.h"
#include "dialogs/layouts/MemberDialogCLayout.h"
#include "dialogs/layouts/MemberDialogLayout.h"
#include "dialogs/layouts/MemberEnumDialogALayout.h"
#include "dialogs/layouts/MemberEnumDialogBLayout.h"
#include "dialogs/layouts/MemberEnumDialogCLayout.h"
#include "dialogs/layouts/MemberEnumDialogLayout.h"
#include "dialogs/layouts/MemberRefDialogALayout.h"
#include "dialogs/layouts/MemberRefDialogBLayout.h"
#include "dialogs/layouts/MemberRefDialogCLayout.h"
#include "dialogs/layouts/MemberRefDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class DataTypeItem;

enum class MemberFlavour : std::uint8_t { plain, a, b, c };
enum class MemberForm : std::uint8_t { basic, reference, enumeration };

// Modeless; the member holds it as its property dialog. OK stays disabled until the
// first edit and is never enabled for a member the user may not change. OK writes
// only what differs (the length and, in flavour C, the column fields always), then
// notifies and stamps as the changes need; Cancel writes nothing. Neither shows a
// message. Closing, either way, lets go of the member at once.
template <class Layout, MemberFlavour flavour, MemberForm form>
class TypedMemberDialog final : public Layout {
public:
    // The enumeration forms take the member's data type (may be none).
    TypedMemberDialog(KitWindow* parent, ClassMember& member, DataTypeItem* dataType = nullptr);
    ~TypedMemberDialog() override;

    void fill();
    void apply();
    bool close() override;
    std::int32_t changeLevel() const override;
    // The member changed elsewhere: show it as it is now.
    void changed() override { fill(); }

private:
    static constexpr bool flavourC = flavour == MemberFlavour::c;
    static constexpr bool hasInitialValueField = form != MemberForm::enumeration;

    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onInputChanged(void*);
    void setCaption();
    void applyTransientRule();
    void enableColumnControls(bool enabled);
    void enableInputs(bool enabled);
    // Flavour C: any column field differs from the member.
    bool columnsDiffer();

    ClassMember* member_;
    DataTypeItem* dataType_;
};

using MemberDialog = TypedMemberDialog<MemberDialogLayout, MemberFlavour::plain, MemberForm::basic>;
using MemberRefDialog = TypedMemberDialog<MemberRefDialogLayout, MemberFlavour::plain, MemberForm::reference>;
using MemberEnumDialog = TypedMemberDialog<MemberEnumDialogLayout, MemberFlavour::plain, MemberForm::enumeration>;
using MemberDialogA = TypedMemberDialog<MemberDialogALayout, MemberFlavour::a, MemberForm::basic>;
using MemberRefDialogA = TypedMemberDialog<MemberRefDialogALayout, MemberFlavour::a, MemberForm::reference>;
using MemberEnumDialogA = TypedMemberDialog<MemberEnumDialogALayout, MemberFlavour::a, MemberForm::enumeration>;
using MemberDialogB = TypedMemberDialog<MemberDialogBLayout, MemberFlavour::b, MemberForm::basic>;
using MemberRefDialogB = TypedMemberDialog<MemberRefDialogBLayout, MemberFlavour::b, MemberForm::reference>;
using MemberEnumDialogB = TypedMemberDialog<MemberEnumDialogBLayout, MemberFlavour::b, MemberForm::enumeration>;
using MemberDialogC = TypedMemberDialog<MemberDialogCLayout, MemberFlavour::c, MemberForm::basic>;
using MemberRefDialogC = TypedMemberDialog<MemberRefDialogCLayout, MemberFlavour::c, MemberForm::reference>;
using MemberEnumDialogC = TypedMemberDialog<MemberEnumDialogCLayout, MemberFlavour::c, MemberForm::enumeration>;

extern template class TypedMemberDialog<MemberDialogLayout, MemberFlavour::plain, MemberForm::basic>;
extern template class TypedMemberDialog<MemberRefDialogLayout, MemberFlavour::plain, MemberForm::reference>;
extern template class TypedMemberDialog<MemberEnumDialogLayout, MemberFlavour::plain, MemberForm::enumeration>;
extern template class TypedMemberDialog<MemberDialogALayout, MemberFlavour::a, MemberForm::basic>;
extern template class TypedMemberDialog<MemberRefDialogALayout, MemberFlavour::a, MemberForm::reference>;
extern template class TypedMemberDialog<MemberEnumDialogALayout, MemberFlavour::a, MemberForm::enumeration>;
extern template class TypedMemberDialog<MemberDialogBLayout, MemberFlavour::b, MemberForm::basic>;
extern template class TypedMemberDialog<MemberRefDialogBLayout, MemberFlavour::b, MemberForm::reference>;
extern template class TypedMemberDialog<MemberEnumDialogBLayout, MemberFlavour::b, MemberForm::enumeration>;
extern template class TypedMemberDialog<MemberDialogCLayout, MemberFlavour::c, MemberForm::basic>;
extern template class TypedMemberDialog<MemberRefDialogCLayout, MemberFlavour::c, MemberForm::reference>;
extern template class TypedMemberDialog<MemberEnumDialogCLayout, MemberFlavour::c, MemberForm::enumeration>;

}  // namespace modelyard
