// What the find window, the model browser and the explorer show of a module unit.
#include "model/ClassUnit.h"
#include "model/CodeItemUnits.h"
#include "model/DataTypeUnit.h"
#include "model/MemberUnit.h"
#include "model/ModuleUnit.h"
#include "model/ValueUnits.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"

namespace modelyard {
namespace {

constexpr std::uint16_t imageOperation = 8200;
constexpr std::uint16_t imageDataType = 8201;
constexpr std::uint16_t imageMemberDataType = 8202;
constexpr std::uint16_t imageClass = 8203;
constexpr std::uint16_t imageClassMember = 8204;
constexpr std::uint16_t imageClassReference = 8205;
constexpr std::uint16_t imageComment = 8206;
constexpr std::uint16_t imageInclude = 8207;
constexpr std::uint16_t imageText = 8208;
constexpr std::uint16_t imageNumber = 8209;
constexpr std::uint16_t imageStatement = 8210;
constexpr std::uint16_t imageCodeItem = 8212;
constexpr std::uint16_t imageOtherMember = 8213;
constexpr std::uint16_t imageConstructor = 9121;
constexpr std::uint16_t imageDestructor = 9122;

std::uint16_t memberImageId(const ClassMember& member)
{
    switch (member.effectiveTypeCode()) {
    case MemberTypeCode::classType: return imageClassMember;
    case MemberTypeCode::operation:
        switch (member.specialOperationKind()) {
        case 1: return imageConstructor;
        case 2: return imageDestructor;
        default: return imageOperation;
        }
    case MemberTypeCode::classReference: return imageClassReference;
    case MemberTypeCode::dataType: return imageMemberDataType;
    case MemberTypeCode::sectionMarkerA:
    case MemberTypeCode::sectionMarkerB:
    case MemberTypeCode::comment: return imageComment;
    case MemberTypeCode::directive: return imageText;
    case MemberTypeCode::include: return imageInclude;
    case MemberTypeCode::nestedClass: return imageClass;
    default: return imageOtherMember;
    }
}

DynString codeItemText(const ModuleUnit& unit, const ClassCodeItem& item)
{
    DynString text = unit.label();
    text.appendChars(ModelText::reportLineEnd);
    text.append(item.body());
    return text;
}

DynString dataTypeText(const DataTypeItem& item)
{
    DynString text = DynString::fromChars(item.nameRef().chars());
    text.appendChars(ModelText::reportLineEnd);
    if (item.definition().length() != 0) {
        text.append(item.definition());
        text.appendChars(ModelText::reportLineEnd);
    }
    // The list's cursor moves as it is walked; the walk changes nothing else.
    for (ItemListIter it(const_cast<DataTypeItem&>(item).literals()); it.valid();) {
        text.append(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry());
        text.appendChars(ModelText::reportLineEnd);
    }
    return text;
}

}  // namespace

std::uint16_t ModuleUnit::imageId() const
{
    switch (kind()) {
    case ModuleUnitKind::statement: return imageStatement;
    case ModuleUnitKind::commentText: return imageComment;
    case ModuleUnitKind::classUnit: return imageClass;
    case ModuleUnitKind::member: return memberImageId(*static_cast<const MemberUnit*>(this)->member());
    case ModuleUnitKind::codeItemDeclaration:
    case ModuleUnitKind::codeItemDefinition: return imageCodeItem;
    case ModuleUnitKind::number: return imageNumber;
    case ModuleUnitKind::text: return imageText;
    case ModuleUnitKind::include: return imageInclude;
    case ModuleUnitKind::dataType: return imageDataType;
    }
    return imageOtherMember;
}

DynString ModuleUnit::previewText() const
{
    switch (kind()) {
    case ModuleUnitKind::statement:
    case ModuleUnitKind::commentText:
    case ModuleUnitKind::text: return static_cast<const TextBearingUnit*>(this)->text();
    case ModuleUnitKind::classUnit: return static_cast<const ClassUnit*>(this)->modelClass()->reportText();
    case ModuleUnitKind::member: return static_cast<const MemberUnit*>(this)->member()->reportText();
    case ModuleUnitKind::codeItemDeclaration:
        return codeItemText(*this, *static_cast<const CodeItemDeclarationUnit*>(this)->item());
    case ModuleUnitKind::codeItemDefinition:
        return codeItemText(*this, *static_cast<const CodeItemDefinitionUnit*>(this)->item());
    case ModuleUnitKind::dataType: return dataTypeText(*static_cast<const DataTypeUnit*>(this)->item());
    case ModuleUnitKind::number:
    case ModuleUnitKind::include: break;
    }
    return label();
}

}  // namespace modelyard
