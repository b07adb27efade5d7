// Find and replace over a member's texts, and the replacement of a name everywhere.

#include "foundation/TextEdits.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/Relation.h"

#include <string>
#include <utility>

namespace modelyard {
namespace {

// The first number goes to findLabelPrefix with the owner's name. The others go to findLabel with
// the finished prefix, so each labels one searched text with the member it belongs to.
constexpr std::uint32_t textMemberLabel = 2068;
constexpr std::uint32_t textNameField = 2066;
constexpr std::uint32_t textMultiplicityField = 2069;
constexpr std::uint32_t textTypeField = 2070;
constexpr std::uint32_t textExtraInitField = 2071;
constexpr std::uint32_t textDirectiveField = 2063;
constexpr std::uint32_t textVerbatimField = 2064;
constexpr std::uint32_t textAuxField = 2072;
constexpr std::uint32_t textCommentField = 2058;
constexpr std::uint32_t textSecondCommentField = 2073;
constexpr std::uint32_t textReturnTypeField = 2083;
constexpr std::uint32_t textInitialiserField = 2074;
constexpr std::uint32_t textBodyField = 2075;
constexpr std::uint32_t textInitialValueField = 2076;
constexpr std::uint32_t textExceptionsField = 2077;
constexpr std::uint32_t textConstraintField = 2114;
constexpr std::uint32_t textDefaultField = 2115;
constexpr std::uint32_t textColumnTypeField = 2116;
constexpr std::uint32_t textReferenceField = 2117;

// What a replacement in a text must tell.
enum NoticeGroup : unsigned { whole = 1, unit = 2, constructors = 4, column = 8 };

}  // namespace

// Offers the member's texts to the dialog one after another, then its data type item and its
// relation. Replacements only set bits in replaced. The notices go out after the last text, so
// several hits in one member do not send the same notice several times. The result is false once
// the dialog has stopped, which tells the caller not to go on.
bool ClassMember::findReplace(FindDialog& dialog)
{
    // A member already marked in this search is passed over with true, so the caller carries on
    // with the next item.
    if (dialog.markVisited(this))
        return true;
    // Asked once for all texts. A member that may not change is still searched, with mayReplace
    // false.
    const bool mayReplace = mayChange();
    DynString prefix = findLabelPrefix(textMemberLabel, owner_ ? owner_->name() : DynString());
    prefix.append(name_);
    prefix.appendChars(ModelText::findSeparator);
    unsigned replaced = 0;
    auto search = [&](DynString& text, const DynString& label, NoticeGroup group) {
        if (findNextInText(dialog, text, label.chars(), mayReplace))
            replaced |= group;
    };
    // The rare texts may not exist for this member, so they are reached through editRareText and a
    // field pointer instead of a direct reference.
    auto searchRare = [&](RareField field, const DynString& label, NoticeGroup group) {
        editRareText(field, [&](DynString& text) {
            search(text, label, group);
            return true;
        });
    };
    auto labelled = [&](std::uint32_t field) { return findLabel(prefix, field); };
    // Taken before name_ is searched: a replacement there could change the answer, and returnType_
    // would then get the wrong label and notice group.
    const bool constructor = isConstructor();
    search(name_, labelled(textNameField), whole);
    search(multiplicity_, labelled(textMultiplicityField), whole);
    search(namedTypeText_, labelled(textTypeField), whole);
    searchRare(&RareTexts::extraInit, labelled(textExtraInitField), constructors);
    searchRare(&RareTexts::directive, labelled(textDirectiveField), whole);
    searchRare(&RareTexts::verbatim, labelled(textVerbatimField), whole);
    searchRare(&RareTexts::aux, labelled(textAuxField), whole);
    DynString modifierLabel = prefix;
    modifierLabel.appendChars(ModelText::modifierFieldLabel);
    search(modifierText_, modifierLabel, whole);
    search(comment_, labelled(textCommentField), whole);
    search(secondComment_, labelled(textSecondCommentField), unit);
    // A constructor keeps its initialiser text in returnType_. That field therefore gets another
    // label, and a hit tells only the declaration unit instead of reporting a change of the whole
    // member.
    search(returnType_, labelled(constructor ? textInitialiserField : textReturnTypeField), constructor ? unit : whole);
    // The parameters are searched as one text put together from the list. Only a replacement is
    // parsed back, so a mere find leaves parameters_ as it was.
    DynString parameters = parameterText(true);
    if (findNextInText(dialog, parameters, prefix.chars(), mayReplace)) {
        parameters_.parse(parameters.chars());
        replaced |= whole;
    }
    search(body_, labelled(textBodyField), unit);
    search(initialValue_, labelled(textInitialValueField), constructors);
    search(exceptionList_, labelled(textExceptionsField), whole);
    searchRare(&RareTexts::constraint, labelled(textConstraintField), column);
    searchRare(&RareTexts::defaultValue, labelled(textDefaultField), column);
    searchRare(&RareTexts::columnType, labelled(textColumnTypeField), column);
    searchRare(&RareTexts::reference, labelled(textReferenceField), column);
    typeItem_->findReplace(dialog);
    if (relation_)
        relation_->findReplace(dialog);
    // changed() notifies the declaration unit itself, which is why unit is tested only in the else
    // branch. Hits in name_ and body_ give 1 | 2 = 3, and one call of changed(true) covers both.
    if (replaced & whole)
        changed(true);
    else if (replaced & unit)
        declarationUnit_.notifyChanged();
    // A changed initial value or extra initialiser concerns the constructors of the owner, so each
    // of their units is told. A static member, or one without an owner, tells its own unit
    // instead. With replaced == 4 neither test above applies and these are the only notices.
    if (replaced & constructors) {
        if (isStatic() || !owner_) {
            declarationUnit_.notifyChanged();
        } else {
            for (ItemListIter it(owner_->members()); it.valid();) {
                auto* member = static_cast<ClassMember*>(it.advance());
                if (member->isConstructor())
                    member->declarationUnit().notifyChanged();
            }
        }
    }
    DocumentBase* document = this->document();
    // Column texts on their own, replaced == 8, only stamp the document's member time; changed()
    // is not called for them.
    if ((replaced & column) && document)
        document->stampMemberTime();
    return !dialog.hasStopped();
}

// Returns true only when the text was altered, and has then already reported the change. Unlike
// findReplace, it calls changed(true) for each altered text.
bool ClassMember::replaceIn(DynString& text, const TextReplacement& replacement)
{
    // An empty text holds nothing to replace, and most texts of a member are empty:
    // a rename of the whole model passes them by.
    if (std::as_const(text).chars()[0] == '\0' || !replacement.applyTo(text))
        return false;
    changed(true);
    return true;
}

bool ClassMember::replaceInRare(RareField field, const TextReplacement& replacement)
{
    // Without rare texts every one of them is empty.
    return rare_ && replaceIn(rare_.get()->*field, replacement);
}

// A read-only test to run before replaceWord. It ignores typeCode_ and so asks more texts than
// replaceWord may touch: a hit in returnType_ of a member that is no operation gives true, yet
// that text is not renamed. A text added to replaceWord must be added here too, or its renames are
// missed.
bool ClassMember::holdsRenamedWord(const WordRenames& renames) const
{
    for (const DynString* text : {&returnType_, &body_, &exceptionList_, &namedTypeText_, &multiplicity_,
                                  &initialValue_, &comment_, &secondComment_, &name_, &modifierText_}) {
        if (renames.renamesIn(text->chars()))
            return true;
    }
    if (rare_) {
        for (RareField text : {&RareTexts::extraInit, &RareTexts::constraint, &RareTexts::defaultValue,
                               &RareTexts::columnType, &RareTexts::reference}) {
            if (renames.renamesIn((rare_.get()->*text).chars()))
                return true;
        }
    }
    if (parameters_.count() == 0)
        return false;
    // Put together as replaceWord renames them, without the program's string storage:
    // this may run on several threads.
    std::string parameters;
    parameters_.appendText(parameters, true);
    return renames.renamesIn(parameters.c_str());
}

// holdsRenamedWord asks every text that this renames.
void ClassMember::replaceWord(const TextReplacement& replacement)
{
    // The type code decides which texts take part, so texts left over from another type stay as
    // they are. A namedTypeEntry member falls under default, and its namedTypeText_ is not
    // renamed.
    switch (typeCode_) {
    case MemberTypeCode::operation: {
        replaceIn(returnType_, replacement);
        // Most operations take no parameters: their text is not put together.
        if (parameters_.count() != 0) {
            // The rename works on a temporary text, since parameters_ is a parsed list. It is
            // parsed again only if something was replaced.
            DynString parameters = parameterText(true);
            if (replaceIn(parameters, replacement))
                parameters_.parse(parameters.chars());
        }
        replaceIn(body_, replacement);
        replaceIn(exceptionList_, replacement);
        break;
    }
    case MemberTypeCode::namedType:
        replaceIn(namedTypeText_, replacement);
        replaceIn(multiplicity_, replacement);
        replaceInRare(&RareTexts::extraInit, replacement);
        break;
    default:
        replaceIn(multiplicity_, replacement);
        replaceIn(initialValue_, replacement);
        break;
    }
    for (DynString* text : {&comment_, &secondComment_, &name_, &modifierText_})
        replaceIn(*text, replacement);
    DocumentBase* document = this->document();
    for (RareField text : {&RareTexts::constraint, &RareTexts::defaultValue, &RareTexts::columnType,
                           &RareTexts::reference}) {
        // The stamp comes on top of the changed(true) that replaceIn has already sent. The
        // document is null for a member without an owner.
        if (replaceInRare(text, replacement) && document)
            document->stampMemberTime();
    }
}

}  // namespace modelyard
