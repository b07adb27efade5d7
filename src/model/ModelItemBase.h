#pragma once
// The base of every model item: its audit stamp and the edit-right test.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"
#include "foundation/SharedText.h"

#include <cstddef>
#include <cstdint>

namespace modelyard {

class FileStream;
class KitControl;
class MemoryArchive;

// Tells a model item's constructor that a model-file record is read into the item
// next: what the reader sets is not made first. The item takes no stamp of its own
// (no names, time 0); the reader gives it the record's, or calls stampAsNew for a
// record without one.
struct FromRecord {};

// Who created the item, when, for which group, who changed it last and when. The
// stamp is taken from the application's current user and group and from the one
// clock, which an operation may freeze so that all its stamps are equal. The names
// are shared texts: a model holds each user's and group's name once.
class ModelItemBase : public ObjectBase {
public:
    ModelItemBase() { stampAsNew(); }
    explicit ModelItemBase(FromRecord) {}

    // The current user as creator and modifier, the current group as owner, the
    // clock's time as created and modified: the stamp of a new item.
    void stampAsNew();
    // The current user as modifier and the clock's time as modified; answers the time.
    std::int32_t touchModified();
    // The edit right of the current user: administrators may change everything;
    // others may change items of a lower-level group or of their own group.
    virtual bool mayChange() const;

    // The owner group, by its name.
    void setOwnerGroup(const DynString& groupName);
    bool isOwnedByGroup(const DynString& groupName) const;

    // Model file: creator, created, owner group, modifier, modified.
    void readStamp(FileStream& file);
    void writeStamp(FileStream& file) const;
    // Clipboard: a marker 4, creator, created, modifier, modified, owner group. A
    // record without the marker leaves the stamp and the archive as they were.
    void putStamp(MemoryArchive& archive) const;
    void getStamp(MemoryArchive& archive);

    // The created and the modified line, as dialogs and reports show them.
    void formatStampLines(DynString& createdLine, DynString& modifiedLine) const;
    // The created and the modified line as the texts of two controls of a dialog.
    void showStamp(KitControl& createdControl, KitControl& modifiedControl) const;
    // The stamp as five texts of a text file.
    void writeStampLines(FileStream& file) const;
    // The whole stamp as one text, for reports.
    DynString stampText() const;

    const DynString& creator() const { return creator_.text(); }
    std::int32_t created() const { return created_; }
    const DynString& modifier() const { return modifier_.text(); }
    std::int32_t modified() const { return modified_; }
    const DynString& ownerGroup() const { return ownerGroup_.text(); }

protected:
    // A merge copies the whole stamp of the item it copies.
    void copyStamp(const ModelItemBase& other);
    // Taking over another version's texts takes its last change: modifier and time.
    void copyModification(const ModelItemBase& other);

private:
    SharedText creator_;
    SharedText modifier_;
    SharedText ownerGroup_;
    std::int32_t created_ = 0;
    std::int32_t modified_ = 0;
};

// The time as the date and the clock time in the application's formats. When the
// text and its terminator fit the buffer, copies them and answers the length;
// otherwise copies size - 1 characters and a terminator and answers the size.
int formatTimeStamp(std::int32_t time, char* buffer, std::size_t size);

}  // namespace modelyard
