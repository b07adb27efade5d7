#pragma once
// The property dialogs of operations: constructor, destructor, three declaration
// dialogs chosen by the document's options, and two for operations of fixed names.

#include "dialogs/layouts/ConstructorDialogLayout.h"
#include "dialogs/layouts/DestructorDialogLayout.h"
#include "dialogs/layouts/NamedOperationDialog2Layout.h"
#include "dialogs/layouts/NamedOperationDialogLayout.h"
#include "dialogs/layouts/OperationDialog784Layout.h"
#include "dialogs/layouts/OperationDialog8612Layout.h"
#include "dialogs/layouts/OperationDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ClassMember;

enum class OperationForm : std::uint8_t { constructor, destructor, plain, option784, option8612, named, named2 };

// Modeless; the member holds it as its property dialog. OK stays disabled until the
// first edit (never for a member the user may not change) and writes what differs,
// then notifies and stamps as the changes need; a larger editor that refuses to close
// keeps the dialog open. Cancel writes nothing. The second-comment button edits that
// text in a modal text dialog, which stores it on its own OK.
template <class Layout, OperationForm form>
class OperationDialogOf final : public Layout {
public:
    OperationDialogOf(KitWindow* parent, ClassMember& member);
    ~OperationDialogOf() override;

    void fill();
    void apply();
    bool close() override;
    std::int32_t changeLevel() const override;
    void changed() override { fill(); }

    long onOk(KitButton*);
    long onCancel(KitButton*);
    // Runs the modal second-comment dialog.
    long onSecondComment(KitButton*);

private:
    static constexpr bool declares = form != OperationForm::named && form != OperationForm::named2;

    long onInputChanged(void*);
    long onNoParametersClicked(KitButton*);
    void setCaption();
    void applyDeclaration();
    void applyNamed();

    ClassMember* member_;
};

using ConstructorDialog = OperationDialogOf<ConstructorDialogLayout, OperationForm::constructor>;
using DestructorDialog = OperationDialogOf<DestructorDialogLayout, OperationForm::destructor>;
using OperationDialog = OperationDialogOf<OperationDialogLayout, OperationForm::plain>;
using OperationDialog784 = OperationDialogOf<OperationDialog784Layout, OperationForm::option784>;
using OperationDialog8612 = OperationDialogOf<OperationDialog8612Layout, OperationForm::option8612>;
using NamedOperationDialog = OperationDialogOf<NamedOperationDialogLayout, OperationForm::named>;
using NamedOperationDialog2 = OperationDialogOf<NamedOperationDialog2Layout, OperationForm::named2>;

extern template class OperationDialogOf<ConstructorDialogLayout, OperationForm::constructor>;
extern template class OperationDialogOf<DestructorDialogLayout, OperationForm::destructor>;
extern template class OperationDialogOf<OperationDialogLayout, OperationForm::plain>;
extern template class OperationDialogOf<OperationDialog784Layout, OperationForm::option784>;
extern template class OperationDialogOf<OperationDialog8612Layout, OperationForm::option8612>;
extern template class OperationDialogOf<NamedOperationDialogLayout, OperationForm::named>;
extern template class OperationDialogOf<NamedOperationDialog2Layout, OperationForm::named2>;

// The texts of the operations that the named dialogs edit and of their parameter lists.
namespace NamedOperationText {
// Shown for an empty parameter list (the no-parameters box is then checked).
inline constexpr const char* noParametersShown = "";
// A parameter list of this text is shown as compareShown; an empty field stores it.
inline constexpr const char* compareText = "...";
inline constexpr const char* compareShown = "";
inline constexpr const char* storedWhenChecked = "";
inline constexpr const char* storedWhenEmpty = "...";
}  // namespace NamedOperationText

}  // namespace modelyard
