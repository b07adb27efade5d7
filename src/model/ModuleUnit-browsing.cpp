// The image that lists show beside a module unit.
#include "model/MemberUnit.h"
#include "model/ModuleUnit.h"
#include "model/ClassMember.h"

namespace modelyard {
namespace {

// The ids have gaps (8211 is skipped, constructors and destructors sit at 9121 and 9122), so none
// can be computed from a kind's number.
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

// The effective type code decides; an operation alone is looked at further, by its special kind.
std::uint16_t memberImageId(const ClassMember& member)
{
    switch (member.effectiveTypeCode()) {
    case MemberTypeCode::classType: return imageClassMember;
    case MemberTypeCode::operation:
        // Kind 1 gives 9121 and kind 2 gives 9122; any other value stays with the plain 8200.
        switch (member.specialOperationKind()) {
        case 1: return imageConstructor;
        case 2: return imageDestructor;
        default: return imageOperation;
        }
    case MemberTypeCode::classReference: return imageClassReference;
    case MemberTypeCode::dataType: return imageMemberDataType;
    // A type of the named-type list shares the plain operation's image.
    case MemberTypeCode::namedTypeEntry: return imageOperation;
    case MemberTypeCode::sectionMarkerA:
    case MemberTypeCode::sectionMarkerB:
    case MemberTypeCode::comment: return imageComment;
    case MemberTypeCode::directive: return imageText;
    case MemberTypeCode::include: return imageInclude;
    case MemberTypeCode::nestedClass: return imageClass;
    // Type codes without a case of their own end here, so a newly added code shows 8213 until it
    // gets one.
    default: return imageOtherMember;
    }
}

}  // namespace

// There is no default case, which lets a compiler warn when a new unit kind is left out.
std::uint16_t ModuleUnit::icon() const
{
    switch (kind()) {
    case ModuleUnitKind::statement: return imageStatement;
    case ModuleUnitKind::commentText: return imageComment;
    case ModuleUnitKind::classUnit: return imageClass;
    // The cast is unchecked: it relies on this kind being answered by a MemberUnit alone, and on
    // its member being set.
    case ModuleUnitKind::member: return memberImageId(*static_cast<const MemberUnit*>(this)->member());
    case ModuleUnitKind::codeItemDeclaration:
    case ModuleUnitKind::codeItemDefinition: return imageCodeItem;
    case ModuleUnitKind::number: return imageNumber;
    case ModuleUnitKind::text: return imageText;
    case ModuleUnitKind::include: return imageInclude;
    case ModuleUnitKind::dataType: return imageDataType;
    }
    // Reached just for a value outside the listed kinds.
    return imageOtherMember;
}

}  // namespace modelyard
