// Walks over a class, its members and its base classes, and the size of its box.

#include "model/DocumentBase.h"
#include "model/ViewSettings.h"
#include "kit/KitFont.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitString.h"
#include "model/BaseClassRef.h"
#include "model/ClassLinkWalk.h"
#include "model/ClassMember.h"
#include "model/MemberOrder.h"
#include "model/MemberTexts.h"
#include "model/ModelClass.h"
#include "ui/ItemDataList.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace modelyard {
namespace {

// Margins of the class box, in logical units.
constexpr std::int16_t headerMargin = 7;
constexpr std::int16_t smallestHeader = 27;
constexpr std::int16_t plainNameMargin = 7;
constexpr std::int16_t markedNameMargin = 14;
constexpr std::int16_t markerWidth = 5;
constexpr std::int16_t memberLineMargin = 25;
constexpr std::int16_t memberLineSpacing = 7;
constexpr std::int16_t boxBottomMargin = 4;

// The widest label and the height of a line of the members under the settings.
struct LabelMeasure {
    std::int16_t widest = 0;
    std::int16_t lineHeight = 0;
};

// A member whose label is null is measured as an empty text. The width grows to the maximum, while
// the height is overwritten, so the last label measured sets the line height for the whole box.
void measureMemberLabel(ClassMember& member, const ViewSettings& settings, KitOutputDevice& device,
                        LabelMeasure& measure)
{
    std::unique_ptr<DynString> label(memberDisplayLabel(member, settings));
    const Size16 size = device.textSize(label ? label->toKitString() : KitString());
    measure.widest = std::max(measure.widest, size.getWidth());
    measure.lineHeight = size.getHeight();
}

// Hands the size back unchanged, so that boxSize can restore the font in the same expression on
// each of its return paths.
ModelClass::BoxSize restoreFont(KitOutputDevice& device, const KitFont& font, ModelClass::BoxSize size)
{
    device.setFont(font);
    return size;
}

}  // namespace

// Appends members that their classes go on owning, so a caller with a local list detaches them
// before it ends, as fillMemberChoices and boxSize do. With showsInherited the walk covers the
// classes that classesUpward returns, otherwise this class alone.
void ModelClass::collectMembers(ItemList& list, const ViewSettings& settings, bool sort)
{
    const std::vector<ModelClass*> classes =
        settings.showsInherited() ? classesUpward(*this, false) : std::vector<ModelClass*>{this};
    for (ModelClass* modelClass : classes) {
        for (ItemListIter it(modelClass->members_); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            // A member already in the list, even from before the call, is not added again.
            if (settings.showsMember(member->visibility(), member->typeCode()) && !list.find(member))
                list.append(member);
        }
    }
    if (sort) {
        const MemberSortOrder order = settings.sortOrder();
        list.sort([order](ObjectBase* a, ObjectBase* b) {
            return compareMembersBySortOrder(*static_cast<ClassMember*>(a), *static_cast<ClassMember*>(b), order);
        });
    }
}

void ModelClass::fillMemberChoices(ItemDataList& list, const ViewSettings& settings)
{
    ItemList members;
    collectMembers(members, settings, true);
    for (ItemListIter it(members); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        // A member without a label gets no entry. The others carry their member pointer as entry
        // data, which is valid only as long as the member lives.
        if (std::unique_ptr<DynString> label{memberDisplayLabel(*member, settings)})
            list.insertTextWithData(label->toKitString(), member);
    }
    members.detachAll();
}

// Goes by the effective code, so a member of code 18 counts when its named entry is a nested class
// or data type. Unlike collectMembers, it ignores the view settings and does not look for
// duplicates.
void ModelClass::collectNestedAndDataTypes(ItemList& list)
{
    for (ModelClass* modelClass : classesUpward(*this, true)) {
        for (ItemListIter it(modelClass->members_); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            const std::int32_t code = member->effectiveTypeCode();
            if (code == MemberTypeCode::nestedClass || code == MemberTypeCode::dataType)
                list.append(member);
        }
    }
}

// Measures the name in bold and the member labels in normal weight on the caller's device, whose
// font is therefore put back on each return.
ModelClass::BoxSize ModelClass::boxSize(KitOutputDevice& device, bool forceMembers)
{
    KitFont font = device.font();
    const KitFont kept = font;
    font.setWeight(KitFont::weightBold);
    device.setFont(font);
    const Size16 nameSize = device.textSize(fullName_.toKitString());
    font.setWeight(KitFont::weightNormal);
    device.setFont(font);

    const std::int32_t header = std::max<std::int32_t>(nameSize.getHeight() + headerMargin, smallestHeader);
    const bool marked = isTemplate() || optionWord_ != 0 || isNotGenerated();
    std::int32_t width = nameSize.getWidth() + (marked ? markedNameMargin : plainNameMargin);
    if (hasMarker())
        width += markerWidth;
    if (!forceMembers && !showsMembers())
        return restoreFont(device, kept, {width, header});
    // Without a document there are no view settings to choose members by, so the header's size
    // stands.
    BoxSize size{width, header};
    if (document_) {
        ItemList shown;
        const ViewSettings& settings = document_->viewSettings();
        collectMembers(shown, settings, false);
        LabelMeasure measure;
        for (ItemListIter it(shown); it.valid();)
            measureMemberLabel(*static_cast<ClassMember*>(it.advance()), settings, device, measure);
        size = {std::max<std::int32_t>(width, measure.widest + memberLineMargin),
                shown.count() * (measure.lineHeight + memberLineSpacing) + header + boxBottomMargin};
        shown.detachAll();
    }
    return restoreFont(device, kept, size);
}

}  // namespace modelyard
