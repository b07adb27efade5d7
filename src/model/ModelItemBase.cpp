#include "model/ModelItemBase.h"

#include "model/ModelUser.h"
#include "foundation/LocalTimeTexts.h"
#include "foundation/TimeClock.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileUtilities.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitControl.h"

#include <cstring>

namespace modelyard {
namespace {

constexpr std::int32_t clipboardMarker = 4;
constexpr std::uint32_t formatCreatedLine = 938;
constexpr std::uint32_t formatModifiedLine = 939;
constexpr std::uint32_t formatCreatedTextLine = 940;
constexpr std::uint32_t formatModifiedTextLine = 941;
constexpr std::uint32_t textCreatedBy = 1048;
constexpr std::uint32_t textModifiedBy = 1049;
constexpr std::uint32_t textOwnerGroup = 1294;
constexpr std::size_t timeTextSize = 100;

const char* const dateTimeSeparator = " ";
const char* const stampSeparator = ", ";
const char* const stampLinesOpening = "\n";
const char* const stampLinesSecond = "";
const char* const stampLinesClosing = "\n";

// The current group's name; empty when a login left no current group.
SharedText currentGroupName()
{
    const char* name = modelUser().groupName();
    return name ? SharedText(name) : SharedText();
}

// A name of a clipboard record, read into one reused buffer before it is shared.
// The buffer starts as the name, so that a record that holds none leaves the name
// as it was.
void readSharedName(MemoryArchive& archive, SharedText& name)
{
    static DynString buffer;
    buffer.assign(name.text());
    archive.readString(buffer);
    // Most items carry the names they were made with.
    if (!name.equals(buffer))
        name = SharedText(buffer);
}

// The name read last in one place of a stamp, and its text (held by the shared name).
struct LastName {
    SharedText shared;
    std::string_view text;
};

// A name of a model-file record (a string record always sets the whole text, an empty
// one at the end of the file). Most items of a file carry the names of the item read
// before them: the record is compared with the name read last in the same place where
// it lies in the stream's buffer, and then shares it.
void readSharedName(FileStream& file, SharedText& name, LastName& last)
{
    if (!binSkipStringIf(file, last.text)) {
        static DynString spare;
        last.shared = SharedText(binReadStringInPlace(file, spare));
        last.text = last.shared.view();
    }
    name = last.shared;
}

DynString timeText(std::int32_t time)
{
    char text[timeTextSize];
    formatTimeStamp(time, text, sizeof text);
    return DynString::fromChars(text);
}

}  // namespace

void ModelItemBase::stampAsNew()
{
    creator_ = SharedText(modelUser().shortName());
    modifier_ = creator_;
    ownerGroup_ = currentGroupName();
    created_ = currentTime();
    modified_ = created_;
}

std::int32_t ModelItemBase::touchModified()
{
    modifier_ = SharedText(modelUser().shortName());
    modified_ = currentTime();
    return modified_;
}

bool ModelItemBase::mayChange() const
{
    return modelUser().mayChange(ownerGroup_.chars());
}

void ModelItemBase::setOwnerGroup(const DynString& groupName)
{
    ownerGroup_ = SharedText(groupName);
}

bool ModelItemBase::isOwnedByGroup(const DynString& groupName) const
{
    return ownerGroup_.equals(groupName);
}

void ModelItemBase::readStamp(FileStream& file)
{
    static LastName lastCreator;
    static LastName lastOwnerGroup;
    static LastName lastModifier;
    // Most stamps of a file repeat all three names of the stamp before: such a stamp
    // is compared and taken where it lies in the stream's buffer, with one bounds check.
    const std::size_t creatorEnd = lastCreator.text.size() + 5;
    const std::size_t groupAt = creatorEnd + 4;
    const std::size_t modifierAt = groupAt + lastOwnerGroup.text.size() + 5;
    const std::size_t modifiedAt = modifierAt + lastModifier.text.size() + 5;
    const char* at = file.peek(modifiedAt + 4);
    if (at && binary_detail::holdsStringForm(at, lastCreator.text) &&
        binary_detail::holdsStringForm(at + groupAt, lastOwnerGroup.text) &&
        binary_detail::holdsStringForm(at + modifierAt, lastModifier.text)) {
        creator_ = lastCreator.shared;
        created_ = static_cast<std::int32_t>(binary_detail::unpackInt32(at + creatorEnd));
        ownerGroup_ = lastOwnerGroup.shared;
        modifier_ = lastModifier.shared;
        modified_ = static_cast<std::int32_t>(binary_detail::unpackInt32(at + modifiedAt));
        file.skip(modifiedAt + 4);
        return;
    }
    readSharedName(file, creator_, lastCreator);
    binReadInt32(file, created_);
    readSharedName(file, ownerGroup_, lastOwnerGroup);
    readSharedName(file, modifier_, lastModifier);
    binReadInt32(file, modified_);
}

void ModelItemBase::writeStamp(FileStream& file) const
{
    binWriteView(file, creator_.view());
    binWriteInt32(file, created_);
    binWriteView(file, ownerGroup_.view());
    binWriteView(file, modifier_.view());
    binWriteInt32(file, modified_);
}

void ModelItemBase::putStamp(MemoryArchive& archive) const
{
    archive.writeInt(clipboardMarker);
    archive.writeString(creator_.text());
    archive.writeInt(created_);
    archive.writeString(modifier_.text());
    archive.writeInt(modified_);
    archive.writeString(ownerGroup_.text());
}

void ModelItemBase::getStamp(MemoryArchive& archive)
{
    if (archive.peekInt() != clipboardMarker)
        return;
    archive.readIntValue();
    readSharedName(archive, creator_);
    archive.readInt(created_);
    readSharedName(archive, modifier_);
    archive.readInt(modified_);
    readSharedName(archive, ownerGroup_);
}

void ModelItemBase::formatStampLines(DynString& createdLine, DynString& modifiedLine) const
{
    createdLine = formatCatalogText(formatCreatedLine, {creator_.chars(), ownerGroup_.chars(), timeText(created_).chars()});
    modifiedLine = formatCatalogText(formatModifiedLine, {modifier_.chars(), timeText(modified_).chars()});
}

void ModelItemBase::showStamp(KitControl& createdControl, KitControl& modifiedControl) const
{
    DynString createdLine;
    DynString modifiedLine;
    formatStampLines(createdLine, modifiedLine);
    createdControl.setText(createdLine.toKitString());
    modifiedControl.setText(modifiedLine.toKitString());
}

void ModelItemBase::writeStampLines(FileStream& file) const
{
    writeKitText(file, KitString(stampLinesOpening));
    writeKitText(file, KitString(stampLinesSecond));
    writeKitText(file, formatCatalogText(formatCreatedTextLine,
                                         {creator_.chars(), ownerGroup_.chars(), timeText(created_).chars()})
                           .toKitString());
    writeKitText(file,
                 formatCatalogText(formatModifiedTextLine, {modifier_.chars(), timeText(modified_).chars()}).toKitString());
    writeKitText(file, KitString(stampLinesClosing));
}

DynString ModelItemBase::stampText() const
{
    DynString text = StringCatalog::text(textCreatedBy);
    text.append(creator_.text());
    text.appendChars(stampSeparator);
    text.append(timeText(created_));
    text.appendChars(stampSeparator);
    text.append(StringCatalog::text(textModifiedBy));
    text.append(modifier_.text());
    text.appendChars(stampSeparator);
    text.append(timeText(modified_));
    text.appendChars(stampSeparator);
    text.append(StringCatalog::text(textOwnerGroup));
    text.append(ownerGroup_.text());
    return text;
}

void ModelItemBase::copyModification(const ModelItemBase& other)
{
    modifier_ = other.modifier_;
    modified_ = other.modified_;
}

void ModelItemBase::copyStamp(const ModelItemBase& other)
{
    creator_ = other.creator_;
    created_ = other.created_;
    modifier_ = other.modifier_;
    modified_ = other.modified_;
    ownerGroup_ = other.ownerGroup_;
}

int formatTimeStamp(std::int32_t time, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    KitString text = localDateText(time);
    text.append(dateTimeSeparator);
    text.append(localTimeText(time));
    if (std::size_t(text.length()) + 1 <= size) {
        std::memcpy(buffer, text.chars(), std::size_t(text.length()) + 1);
        return text.length();
    }
    std::memcpy(buffer, text.chars(), size - 1);
    buffer[size - 1] = '\0';
    return static_cast<int>(size);
}

}  // namespace modelyard
