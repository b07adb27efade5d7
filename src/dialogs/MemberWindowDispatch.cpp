/*
 * Chooses and shows the windows that edit a class member, and fills two combo boxes for them.
 * showMemberEditor() brings up the general editor and showMemberDialog() the property dialog; both
 * reuse the window the member already holds and otherwise create one and register it there. For a
 * property dialog the choice runs from the member's type code to the name, kind or data type, and
 * then to the document's options or flavour.
 */
#include "dialogs/MemberWindowDispatch.h"

#include "dialogs/MemberEditorWindow.h"
#include "dialogs/OperationDialogs.h"
#include "dialogs/SourceTextMemberDialogs.h"
#include "dialogs/TypedMemberDialogs.h"
#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "ui/ItemDataList.h"

#include <cstring>

namespace modelyard {
namespace {

constexpr std::uint32_t textDeclareType = 1550;
constexpr std::uint32_t textDeclareDynamicType = 2084;
constexpr std::uint32_t textInitialise = 1548;
// The two suggestions of the length box: the first at the top, the second at the end.
constexpr const char* lengthSuggestionTop = "1";
constexpr const char* lengthSuggestionEnd = "255";

// Used for new and for existing windows, so asking again for an open one brings it to the front.
void showWindow(KitWindow& window)
{
    window.show();
    window.toTop();
    window.grabFocus();
}

// Compares with the text of the string catalog, so the result follows the catalog and not a name
// fixed in the code.
bool named(const ClassMember& member, std::uint32_t textId)
{
    return std::strcmp(member.nameRef().chars(), StringCatalog::text(textId).chars()) == 0;
}

// The three forms of typed members in the document's flavour.
template <class Plain, class A, class B, class C, class... Extra>
AppDialog* makeInFlavour(ClassMember& member, KitWindow* parent, Extra... extra)
{
    // The first flavour that applies, in the order A, B, C, decides the class; with no document or
    // none of these flavours it is Plain. Extra arguments go unchanged to the chosen constructor.
    DocumentBase* document = member.document();
    if (document && document->isFlavourA())
        return new A(parent, member, extra...);
    if (document && document->isFlavourB())
        return new B(parent, member, extra...);
    if (document && document->isFlavourC())
        return new C(parent, member, extra...);
    return new Plain(parent, member, extra...);
}

// The tests run from the most particular to the most general, and their order matters: an
// operation with the name of string 1550 gets NamedOperationDialog even where option784 is set.
AppDialog* makeOperationDialog(ClassMember& member, KitWindow* parent)
{
    DocumentBase* document = member.document();
    if (named(member, textDeclareType) || named(member, textDeclareDynamicType))
        return new NamedOperationDialog(parent, member);
    if (named(member, textInitialise))
        return new NamedOperationDialog2(parent, member);
    switch (member.specialOperationKind()) {
    case 1: return new ConstructorDialog(parent, member);
    case 2: return new DestructorDialog(parent, member);
    default: break;
    }
    // Where both options are set, this one wins by being tested first.
    if (document && document->option784())
        return new OperationDialog784(parent, member);
    if (document && document->option8612())
        return new OperationDialog8612(parent, member);
    return new OperationDialog(parent, member);
}

AppDialog* makeFormDialog(ClassMember& member, KitWindow* parent, DataTypeItem* dataType)
{
    // Only an enumeration needs its data type in the dialog; a missing type or one of another form
    // gets the ordinary member dialog.
    if (!dataType || dataType->form() != DataTypeForm::enumeration)
        return makeInFlavour<MemberDialog, MemberDialogA, MemberDialogB, MemberDialogC>(member, parent);
    return makeInFlavour<MemberEnumDialog, MemberEnumDialogA, MemberEnumDialogB, MemberEnumDialogC>(member, parent,
                                                                                                    dataType);
}

// The document's data type that the member's type text names, if any.
DataTypeItem* namedDataType(ClassMember& member)
{
    DocumentBase* document = member.document();
    return document ? document->findTypeByName(member.namedTypeText().chars()) : nullptr;
}

// Returns the window for the member to hold, or null when there is nothing to edit or another
// object shows its own window.
AppDialog* makePropertyDialog(ClassMember& member, KitWindow* parent)
{
    switch (member.typeCode()) {
    case MemberTypeCode::classType:
    case MemberTypeCode::classReference:
        return makeInFlavour<MemberRefDialog, MemberRefDialogA, MemberRefDialogB, MemberRefDialogC>(member, parent);
    case MemberTypeCode::operation: return makeOperationDialog(member, parent);
    case MemberTypeCode::namedType:
    case MemberTypeCode::namedTypeEntry: return makeFormDialog(member, parent, namedDataType(member));
    // The member's own data type is edited in its editor, which the data type keeps;
    // it carries the member's name.
    case MemberTypeCode::dataType:
        if (DataTypeItem* dataType = member.typeItem()) {
            // The name is brought up to date before the editor opens, so that the editor starts
            // from the member's present name.
            dataType->setName(member.qualifiedName().chars());
            dataType->openEditor(parent);
            return dataType->editor();
        }
        return nullptr;
    // A nested class is shown in its own window.
    case MemberTypeCode::nestedClass:
        // The class opens its window itself; the null that follows keeps showMemberDialog() from
        // recording or raising one.
        if (ModelClass* nested = member.nestedClass())
            nested->openClassWindow();
        return nullptr;
    case MemberTypeCode::directive: return new DirectiveMemberDialog(parent, member);
    case MemberTypeCode::include: return new IncludeMemberDialog(parent, member);
    case MemberTypeCode::verbatim: return new VerbatimMemberDialog(parent, member);
    // The section markers and comments have nothing to edit.
    case MemberTypeCode::sectionMarkerA:
    case MemberTypeCode::sectionMarkerB:
    case MemberTypeCode::comment: return nullptr;
    default:
        // The type text is looked up only for codes above nestedClass; the remaining kinds pass
        // null and so get the ordinary member dialog.
        return makeFormDialog(member, parent,
                              member.typeCode() > MemberTypeCode::nestedClass ? namedDataType(member) : nullptr);
    }
}

}  // namespace

void fillLengthCombo(ItemDataComboBox& combo, const ClassMember* member)
{
    combo.clear();
    combo.insertText(lengthSuggestionTop, 0);
    combo.insertText(lengthSuggestionEnd);
    // Set after the suggestions, so a member of length 40 shows 40 while 1 and 255 remain to be
    // picked.
    if (member)
        combo.setText(KitString::fromNumber(member->length()));
}

void fillMultiplicityCombo(ItemDataComboBox& combo, const ClassMember* member, DocumentBase* document)
{
    // A member's own document takes precedence over the one passed in, which therefore matters
    // only when there is no member.
    if (member)
        document = member->document();
    combo.clear();
    if (document)
        document->fillTypedefChoices(combo);
    if (member)
        combo.setText(member->multiplicity(true).chars());
}

void showMemberEditor(ClassMember& member, KitWindow* parent)
{
    auto* window = dynamic_cast<MemberEditorWindow*>(member.editorWindow());
    if (!window) {
        window = new MemberEditorWindow(parent, member);
        // Registering the window with the member lets the next call find it; the window reports
        // back through editorClosed() when it goes.
        member.setEditorWindow(window);
    }
    showWindow(*window);
}

void showMemberDialog(ClassMember& member, KitWindow* parent)
{
    auto* dialog = dynamic_cast<AppDialog*>(member.propertyDialog());
    if (!dialog) {
        dialog = makePropertyDialog(member, parent);
        // A null is stored as well, so for kinds without a dialog the choice is made anew at the
        // next call.
        member.setPropertyDialog(dialog);
    }
    if (dialog)
        showWindow(*dialog);
}

}  // namespace modelyard
