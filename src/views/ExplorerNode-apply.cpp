// The editor texts of the explorer's nodes, and an edited text taken back into the
// model: through the analysis of a scratch module for classes, data types and units,
// through the member reader for members. The user's edit right is tested first.
#include "views/ExplorerNode.h"

#include "analysis/BracketedText.h"
#include "codegen/ClassDeclaration.h"
#include "codegen/GeneratedText.h"
#include "codegen/UnitGeneration.h"
#include "document/ProjectDocument.h"
#include "foundation/SourceScanner.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/ClassUnit.h"
#include "model/DataTypeItem.h"
#include "model/DataTypeUnit.h"
#include "model/MemberUnit.h"
#include "model/ModelClass.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "ui/MessageBox.h"
#include "views/ModelExplorerWindow.h"

#include <algorithm>
#include <vector>

namespace modelyard {
namespace {

// The declaration texts are shown without generator option C, as the editor takes
// them back.
class GenOptionCOff {
public:
    // A null document is accepted: the guard then changes nothing and restores nothing.
    explicit GenOptionCOff(DocumentBase* document) : document_(document), saved_(document ? document->genOptionC() : 0)
    {
        if (document_)
            document_->setGenOptionC(0);
    }
    // Restoring in the destructor puts the option back on every way out of the scope, early
    // returns included.
    ~GenOptionCOff()
    {
        if (document_)
            document_->setGenOptionC(saved_);
    }
    // A copy would restore the option a second time, possibly after someone else had set it.
    GenOptionCOff(const GenOptionCOff&) = delete;
    GenOptionCOff& operator=(const GenOptionCOff&) = delete;

private:
    DocumentBase* document_;
    std::uint8_t saved_;
};

ModuleUnit* firstUnitOfKind(SourceModule& module, ModuleUnitKind kind)
{
    for (ItemListIter it(module.units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == kind)
            return unit;
    }
    return nullptr;
}

// The item a unit stands for, whose edit right its text needs; the module for the
// units of plain text.
const ModelItemBase* itemOfUnit(ModuleUnit& unit)
{
    switch (unit.kind()) {
    case ModuleUnitKind::classUnit: return static_cast<ClassUnit&>(unit).modelClass();
    case ModuleUnitKind::member: return static_cast<MemberUnit&>(unit).member();
    case ModuleUnitKind::dataType: return static_cast<DataTypeUnit&>(unit).item();
    default: return unit.module();
    }
}

}  // namespace

DynString explorerUnitText(ModuleUnit& unit)
{
    // The guard has to live until the text is generated, since the option is read from the
    // document and not passed along.
    GenOptionCOff off(unit.document());
    DynString text;
    generatedUnitText(unit, text);
    return text;
}

DynString explorerMemberText(ClassMember& member)
{
    ModelClass* owner = member.ownerClass();
    if (!owner)
        return DynString();
    GenOptionCOff off(owner->document());
    GeneratedText buffer(classModule(owner, true), false, false);
    writeMemberDeclaration(owner->declarationUnit(), buffer, member, 0);
    return DynString::fromBytes(buffer.text().data(), static_cast<std::uint32_t>(buffer.text().size()));
}

// Balanced text passes without a question. For unbalanced text the user decides, with No as the
// default button.
bool ExplorerNode::confirmUnbalanced(const DynString& text)
{
    if (isBalancedBlockText(text.chars()))
        return true;
    ErrorBox box(explorer_, MessageBoxStyle::yesNo | MessageBoxStyle::defaultNo, StringCatalog::kitText(unbalancedText));
    box.setHelpId(unbalancedHelp);
    return box.execute() != resultNo;
}

// Gives the caller a module it must delete, or null when the user declines unbalanced text. The
// module starts under the catalog's scratch name, by which applyUnitText later tells whether the
// analysis renamed it.
SourceModule* ExplorerNode::analyseIntoScratchModule(const DynString& text)
{
    if (!confirmUnbalanced(text))
        return nullptr;
    ProjectDocument& doc = document();
    auto* scratch = new SourceModule(doc, StringCatalog::text(scratchModuleText).chars());
    doc.analyseModuleText(scratch, text.chars());
    return scratch;
}

// Swaps a unit for whatever its edited text declares: analyse the text into a scratch module, let
// the node's replaceUnit check it and retire the old unit, then move the analysed units into the
// old place. False means the text was not taken.
bool ExplorerNode::applyUnitText(const DynString& text, ModuleUnit* unit)
{
    SourceModule* oldModule = unit->module();
    // Only a unit in a module has a place to take the text to (its editor is read-only otherwise).
    if (!oldModule || !mayChangeItem())
        return false;
    // Read before the old unit is removed, as its place could not be found afterwards.
    std::int32_t position = oldModule->units().indexOf(unit);
    SourceModule* scratch = analyseIntoScratchModule(text);
    if (!scratch)
        return false;
    // The old unit may go with this node's row: nothing of the node is used after.
    if (oldModule->units().find(unit) && !replaceUnit(unit, scratch)) {
        // The replaceUnit overrides refuse before they remove anything, so the old unit still
        // stands when the scratch module is dropped.
        delete scratch;
        return false;
    }
    // The units are gathered before any of them moves, so the walk does not run over a list that
    // the moves change.
    std::vector<ModuleUnit*> made;
    for (ItemListIter it(scratch->units()); it.valid();)
        made.push_back(static_cast<ModuleUnit*>(it.advance()));
    // Counting the position up keeps the order of the text: three units replacing one at position
    // 4 go to 4, 5 and 6.
    for (ModuleUnit* moved : made)
        moved->setModuleAt(oldModule, position++);
    const DynString scratchName = StringCatalog::text(scratchModuleText);
    // A name other than the scratch name can only have come from the analysis, so the old module
    // takes it over. Otherwise it keeps its own.
    if (std::string_view(scratch->name().chars()) != scratchName.chars())
        oldModule->rename(scratch->name().chars());
    // Deleted last, once its units have moved out and its name has been read.
    delete scratch;
    return true;
}

// The plain case removes the unit without looking at the scratch module; node kinds that require a
// certain declaration check for it in their override.
bool ExplorerNode::replaceUnit(ModuleUnit* unit, SourceModule*)
{
    unit->remove();
    return true;
}

// Callers ask this before they remove the old unit, so that text lacking the needed declaration
// costs the user a message and not the item.
bool ExplorerNode::declaresKind(SourceModule& scratch, ModuleUnitKind kind, std::uint32_t refusalText)
{
    if (firstUnitOfKind(scratch, kind))
        return true;
    ErrorBox box(nullptr, MessageBoxStyle::ok, StringCatalog::kitText(refusalText));
    box.setHelpId(unbalancedHelp);
    box.execute();
    return false;
}

// Classes.

DynString ClassNode::editorText()
{
    return explorerUnitText(modelClass()->declarationUnit());
}

bool ClassNode::applyText(const DynString& text)
{
    return applyUnitText(text, &modelClass()->declarationUnit());
}

// Also serves UnitNode for class units. Only the first class in the text inherits the old class's
// texts; further classes come in as analysed.
bool ClassNode::replaceClass(ModelClass* oldClass, ModuleUnit* oldUnit, SourceModule* scratch)
{
    if (!declaresKind(*scratch, ModuleUnitKind::classUnit, noClassText))
        return false;
    ModelClass* newClass = static_cast<ClassUnit*>(firstUnitOfKind(*scratch, ModuleUnitKind::classUnit))->modelClass();
    // The analysis may hand back the old class itself, and then there is nothing to carry over. A
    // different class must take the texts before the old unit is removed below.
    if (newClass && newClass != oldClass) {
        newClass->takeOverTexts(*oldClass);
        newClass->changed(true);
    }
    oldUnit->remove();
    return true;
}

bool ClassNode::replaceUnit(ModuleUnit* unit, SourceModule* scratch)
{
    return replaceClass(modelClass(), unit, scratch);
}

// Members.

DynString MemberNode::editorText()
{
    return explorerMemberText(*member());
}

// Reads the text straight into the owner class, without a scratch module. The old member is
// offered to the reader for reuse; whatever the reader makes or reuses is then put at the old
// member's place.
bool MemberNode::applyText(const DynString& text)
{
    ClassMember* member = this->member();
    ModelClass* owner = member->ownerClass();
    if (!owner || !mayChangeItem() || !confirmUnbalanced(text))
        return false;
    ProjectDocument& doc = document();
    // The analysis module is state of the whole document, so it is set to the owner's module only
    // for the reading and put back right after the loop.
    SourceModule* savedModule = doc.analysisModule();
    doc.setAnalysisModule(classModule(owner, true));
    SourceScanner scanner(text.chars());
    // The reader takes a member out of this list when it uses it again. Text without any
    // declaration leaves the list as it is, and the old member is then deleted.
    AnalysisDocument::MemberList remaining{member};
    AnalysisDocument::MemberList produced;
    // Taken before the reading, which may itself change the owner's member list.
    const std::int32_t position = owner->members().indexOf(member);
    std::int32_t labelVisibility = 3;
    DynString token;
    for (;;) {
        const ScanTokenCode code = doc.readToken(token, scanner);
        // A closing brace at this level ends the reading like the end of the text; anything behind
        // it is ignored.
        if (code == ScanTokenCode::end || code == ScanTokenCode::closeBrace)
            break;
        if (code == ScanTokenCode::blanks || code == ScanTokenCode::semicolon)
            continue;
        if (code == ScanTokenCode::markedBlock) {
            if (ClassMember* made = doc.addVerbatimMember(token.chars(), owner, 3, remaining, 1))
                produced.push_back(made);
            continue;
        }
        // One declaration can yield several members, so each call gets a fresh list that is
        // appended as a whole.
        AnalysisDocument::MemberList created;
        doc.readMemberDeclaration(token, code, scanner, owner, remaining, created, labelVisibility);
        produced.insert(produced.end(), created.begin(), created.end());
    }
    doc.setAnalysisModule(savedModule);
    // Each member once, where it was met first.
    std::vector<ClassMember*> unique;
    for (ClassMember* made : produced)
        if (std::find(unique.begin(), unique.end(), made) == unique.end())
            unique.push_back(made);
    ItemList& members = owner->members();
    // Members already in the owner's list are taken out first, otherwise the insertion below would
    // list them twice. The find makes the member current for detachCurrent.
    for (ClassMember* made : unique)
        if (members.find(made))
            members.detachCurrent();
    // Positions count from 1, and the at() call makes the item there current for the insertion.
    // With A, B, C and B at 2 rewritten as X and Y, the list becomes A, X, B, C, then A, X, Y, B,
    // C, before B is deleted. Past the end, members are appended.
    std::int32_t place = position;
    for (ClassMember* made : unique) {
        if (place >= 1 && place <= members.count() && members.at(place))
            members.insertBeforeCurrent(made);
        else
            members.append(made);
        ++place;
    }
    // Changes are announced only when all members have their final places.
    for (ClassMember* made : unique)
        made->changed(true);
    // The old member goes unless the reader took it up again.
    for (ClassMember* left : remaining)
        delete left;
    // Comes after the deletion, so the flag is worked out from the members that remain.
    owner->updateMarkerFlag();
    return true;
}

bool MemberNode::mayChangeItem()
{
    return refuseUnlessChangeable(member(), false);
}

// Data types.

DynString DataTypeNode::editorText()
{
    return explorerUnitText(dataType()->moduleUnit());
}

bool DataTypeNode::applyText(const DynString& text)
{
    return applyUnitText(text, &dataType()->moduleUnit());
}

// Also serves UnitNode for data type units. Unlike a class, the old data type hands no texts over
// to the new one.
bool DataTypeNode::replaceDataType(ModuleUnit* oldUnit, SourceModule* scratch)
{
    if (!declaresKind(*scratch, ModuleUnitKind::dataType, noDataTypeText))
        return false;
    oldUnit->remove();
    return true;
}

bool DataTypeNode::replaceUnit(ModuleUnit* unit, SourceModule* scratch)
{
    return replaceDataType(unit, scratch);
}

// Units.

DynString UnitNode::editorText()
{
    return explorerUnitText(*unit());
}

bool UnitNode::applyText(const DynString& text)
{
    return applyUnitText(text, unit());
}

bool UnitNode::mayChangeItem()
{
    ModuleUnit& unit = *this->unit();
    // The right is tested on the item behind the unit, such as the class of a class unit, and not
    // on the unit itself.
    return refuseUnlessChangeable(itemOfUnit(unit), unit.kind() == ModuleUnitKind::classUnit);
}

bool UnitNode::replaceUnit(ModuleUnit* unit, SourceModule* scratch)
{
    if (unit->kind() == ModuleUnitKind::classUnit)
        return ClassNode::replaceClass(static_cast<ClassUnit*>(unit)->modelClass(), unit, scratch);
    if (unit->kind() == ModuleUnitKind::dataType)
        return DataTypeNode::replaceDataType(unit, scratch);
    // Units that are neither class, data type nor member are simply removed, whatever kinds of
    // unit the new text yields.
    if (unit->kind() != ModuleUnitKind::member) {
        unit->remove();
        return true;
    }
    // A member unit stays: its member takes the analysed member's declaration.
    auto* made = static_cast<MemberUnit*>(firstUnitOfKind(*scratch, ModuleUnitKind::member));
    ClassMember* oldMember = static_cast<MemberUnit*>(unit)->member();
    if (!made || !made->member() || made->member() == oldMember)
        return true;
    ClassMember* newMember = made->member();
    // The texts run the other way than in replaceClass: the old member lives on and takes them
    // from the new one, which is deleted once they are copied.
    oldMember->takeOverTexts(*newMember, true);
    oldMember->changed(true);
    delete newMember;
    return true;
}

}  // namespace modelyard
