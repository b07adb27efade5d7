/*
 * Copies classes, class members and data types into memory archives and onto the clipboard, and
 * pastes them back into a document. Writing numbers the classes of a payload from 1, nested ones
 * included, and links and relations name classes by these numbers, so reading has to walk the
 * records in the same order. A pasted payload is first read from a copy into a trial document, and
 * only one that reads whole is read again into the real document. Copies and drops share one
 * ItemTransferState, by which a move of members within their own class is told from a copy.
 */
#include "document/ItemClipboard.h"

#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "document/ModelDocument.h"
#include "document/NameClashQuestion.h"
#include "document/RelationCopy.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitClipboard.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "model/ModelTexts.h"
#include "model/NameSuffix.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The end record's text is never read back.
const char* const linkEndText = "end";
// A member's own data type is named after the class and the member.
const char* const memberTypeSeparator = "::";
// The smallest records, by which a count is held against the bytes left.
constexpr std::uint32_t smallestClassEntry = 8;    // the name's length and the record's marker
constexpr std::uint32_t smallestRelation = 48;     // six ints and six empty texts
constexpr std::uint32_t smallestRecord = 4;        // any record starts with an int

// The answers of the name-clash question that decide; 51 keeps every later name unasked.
constexpr int renameAsked = NameClashQuestion::renameThis;
// Later clashes with the document still get a free name after this answer, but the question is not
// shown again.
constexpr int renameAll = NameClashQuestion::renameAll;
constexpr int keepAsked = NameClashQuestion::keepThis;
// After this answer a name that only the document has is kept as it is, while a name already used
// in the same paste is still replaced.
constexpr int noClashHandling = NameClashQuestion::stopAsking;

// A payload that fails a check stops the reading here.
struct PayloadError {};

// The exception is caught in readsWhole and readGuarded, so a function that checks a payload has
// to run inside one of them.
void check(bool condition)
{
    if (!condition)
        throw PayloadError();
}

// The archive is tested after the read and before the value is returned, so a number from a failed
// read never reaches the caller.
std::int32_t readCheckedInt(MemoryArchive& archive)
{
    const std::int32_t value = archive.readIntValue();
    check(archive.isGood());
    return value;
}

DynString readCheckedText(MemoryArchive& archive)
{
    DynString text;
    archive.readString(text);
    check(archive.isGood());
    return text;
}

// A count of records that the bytes left can hold.
std::int32_t readCount(MemoryArchive& archive, std::uint32_t recordSize)
{
    const std::int32_t count = readCheckedInt(archive);
    // The sign is tested before the cast, which would turn -1 into a huge count. Dividing the
    // bytes left, not multiplying the count, keeps the test free of overflow: with 100 bytes left
    // and records of 48 bytes, a count of 2 passes and 3 fails.
    check(count >= 0 && std::uint32_t(count) <= archive.bytesLeft() / recordSize);
    return count;
}

// A copy of a loaded archive, read from its first record.
bool copyArchive(MemoryArchive& from, MemoryArchive& to)
{
    // An archive without data is a valid source and leaves an empty copy, because a member paste
    // may come with just one or two of its three archives filled. Reading the copy does not use up
    // the records of the source, which the real reading still needs.
    to.clear();
    if (!from.hasData())
        return true;
    std::unique_ptr<char[]> bytes = from.transferBytes();
    return bytes && to.loadTransfer(bytes.get(), from.usedSize()) && to.isGood();
}

// Both conditions are needed: callers use nestedClass() without a test of their own once this
// returns true.
bool isNestingMember(ClassMember* member)
{
    return member->effectiveTypeCode() == MemberTypeCode::nestedClass && member->nestedClass();
}

// A class takes its number before the classes nested in it, and those come before the next listed
// class. With A holding B and C, followed by D, the numbers are A 1, B 2, C 3 and D 4. The running
// counter of the paste functions relies on this order.
void numberNested(ModelClass* modelClass, ClassNumberTable& numbers)
{
    numbers.append(modelClass);
    for (ItemListIter it(modelClass->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (isNestingMember(member))
            numberNested(member->nestedClass(), numbers);
    }
}

// Each link is written from its base class, and just the classes in the list are visited as bases,
// not the ones nested in them. The derived class may be any numbered class, nested or listed.
void writeBaseLinks(ItemList& classes, const ClassNumberTable& numbers, MemoryArchive& archive)
{
    for (ItemListIter it(classes); it.valid();) {
        auto* base = static_cast<ModelClass*>(it.advance());
        for (ItemListIter refs(base->derivedRefs()); refs.valid();) {
            auto* ref = static_cast<BaseClassRef*>(refs.advance());
            const std::int32_t derived = numbers.find(ref->targetClass());
            // Number 0 means that the derived class is not part of this payload. Such a link is
            // left out, also because a zero in a record would end the list for the reader.
            if (derived == 0)
                continue;
            archive.writeInt(numbers.find(base));
            archive.writeInt(derived);
            archive.writeInt(ref->isFlagged() ? 1 : 0);
            archive.writeInt(ref->access());
            archive.writeString(ref->nameText());
            archive.writeInt(ref->option());
        }
    }
    // The end record has the same shape as a link, four ints, a text and an int, because the
    // reader takes in a whole record before it looks at the class numbers.
    for (int i = 0; i < 4; ++i)
        archive.writeInt(0);
    archive.writeChars(linkEndText);
    archive.writeInt(0);
}

void writeRelations(const ClassNumberTable& numbers, ModelDocument& document, MemoryArchive& archive)
{
    // The relations are collected first because their count has to stand before the records.
    std::vector<Relation*> carried;
    for (ItemListIter it(document.relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        // Inheritance travels in the base links, and readRelations refuses that kind. A relation
        // with just one end among the numbered classes is left out, since its other end would have
        // no number to be found by.
        if (relation->kind() != RelationKind::inheritance && numbers.find(relation->firstClass()) != 0 &&
            numbers.find(relation->secondClass()) != 0)
            carried.push_back(relation);
    }
    archive.writeInt(std::int32_t(carried.size()));
    for (Relation* relation : carried) {
        archive.writeInt(std::int32_t(relation->kind()));
        archive.writeString(relation->firstClass()->qualifiedName());
        archive.writeString(relation->linkedMemberName());
        archive.writeString(relation->displayName());
        archive.writeString(relation->linkedMemberComment());
        archive.writeInt(relation->optionFlag() ? 1 : 0);
        archive.writeString(relation->secondClass()->qualifiedName());
        archive.writeString(relation->oppositeLinkedMemberName());
        archive.writeString(relation->oppositeRoleName());
        archive.writeInt(numbers.find(relation->firstClass()));
        archive.writeInt(numbers.find(relation->secondClass()));
    }
}

// The classes that one paste numbers: a placeholder per number, except the numbers
// that stand for classes the document had. A paste that fails deletes the
// placeholders that are neither in the document nor nested in another class (the
// nested ones go with their holders).
class PasteClasses {
public:
    PasteClasses(DocumentBase& document, std::int32_t total, const std::vector<ModelClass*>& existing)
        : document_(document), total_(total)
    {
        // Numbers start at 1 and the vector at 0, so number 3 looks at existing[2]. A vector
        // shorter than the total is allowed, and the numbers beyond its end get placeholders; the
        // member paste passes an empty one.
        for (std::int32_t number = 1; number <= total; ++number) {
            const std::size_t at = std::size_t(number - 1);
            ModelClass* modelClass = at < existing.size() ? existing[at] : nullptr;
            if (!modelClass) {
                modelClass = new ModelClass(&document);
                // Just the classes made here are noted, so the destructor never deletes a class
                // that the document already had.
                placeholders_.push_back(modelClass);
            }
            numbers.setAt(number, modelClass);
        }
    }
    ~PasteClasses()
    {
        // The loose placeholders are picked out before the first one is deleted. Deleting a class
        // takes its nested classes along, so asking each placeholder during the deletion could
        // touch one that is already gone.
        std::vector<ModelClass*> loose;
        for (ModelClass* placeholder : placeholders_) {
            if (!placeholder->holdingMember() && !document_.classes().find(placeholder))
                loose.push_back(placeholder);
        }
        for (ModelClass* placeholder : loose)
            delete placeholder;
    }
    PasteClasses(const PasteClasses&) = delete;
    PasteClasses& operator=(const PasteClasses&) = delete;

    ModelClass* at(std::int32_t number) const
    {
        // The numbers come from the payload, so one outside 1 to the total ends the reading
        // instead of reaching the table.
        check(number >= 1 && number <= total_);
        return numbers.classAt(number);
    }

    ClassNumberTable numbers;

private:
    DocumentBase& document_;
    std::int32_t total_;
    std::vector<ModelClass*> placeholders_;
};

void readBaseLinks(MemoryArchive& archive, const PasteClasses& classes, DocumentBase& document)
{
    for (;;) {
        const std::int32_t base = readCheckedInt(archive);
        const std::int32_t derived = readCheckedInt(archive);
        const std::int32_t flag = readCheckedInt(archive);
        const std::int32_t access = readCheckedInt(archive);
        const DynString text = readCheckedText(archive);
        const std::int32_t option = readCheckedInt(archive);
        // The test comes after the last field, so the end record is used up whole and the archive
        // then stands at the count of the relations. A link to class 0 cannot occur, as zero marks
        // the end.
        if (base == 0 || derived == 0)
            return;
        document.addBaseLink(classes.at(base), classes.at(derived), std::uint8_t(flag != 0), access, text.chars(),
                             option);
    }
}

void readRelations(MemoryArchive& archive, const PasteClasses& classes, ModelDocument& document)
{
    const std::int32_t count = readCount(archive, smallestRelation);
    for (std::int32_t i = 0; i < count; ++i) {
        RelationCopy record;
        const std::int32_t kind = readCheckedInt(archive);
        // The number is compared with the two kinds a payload may carry before it is cast to the
        // enum. Inheritance is refused here, because it arrives through the base links.
        check(kind == std::int32_t(RelationKind::classReference) || kind == std::int32_t(RelationKind::classMember));
        record.kind = RelationKind(kind);
        readCheckedText(archive);  // the first class, which its number gives
        record.linkedMember = readCheckedText(archive);
        record.name = readCheckedText(archive);
        record.comment = readCheckedText(archive);
        readCheckedInt(archive);  // the option flag: a pasted relation is a primary one
        readCheckedText(archive);  // the second class
        record.oppositeMember = readCheckedText(archive);
        record.oppositeRole = readCheckedText(archive);
        // The relation is tied to its classes by number, not by the names in the record, so it
        // still finds a class that was pasted under another name.
        record.first = classes.at(readCheckedInt(archive));
        record.second = classes.at(readCheckedInt(archive));
        document.appendRelation(makeRelationCopy(record));
    }
}

// A class-typed member whose relation the payload did not carry (its class was not
// copied with it) gets one, as the document keeps one for each such member.
void giveRelations(ModelDocument& document, ClassMember* member)
{
    // This has to run after readRelations: a member whose relation came with the payload already
    // has one and would otherwise get a second.
    if (!member->relation())
        document.onMemberTypeChanged(member->ownerClass(), member);
    // Members of nested classes are visited as well, to any depth, since the callers pass just the
    // members of the outer class.
    if (ModelClass* nested = member->nestedClass()) {
        for (ItemListIter it(nested->members()); it.valid();)
            giveRelations(document, static_cast<ClassMember*>(it.advance()));
    }
}

// The n and total of a class payload, or of the nested classes of a member payload.
void readClassCounts(MemoryArchive& archive, std::int32_t& listed, std::int32_t& total)
{
    listed = readCheckedInt(archive);
    total = readCheckedInt(archive);
    // Nested classes count in the total but not in the listed number, so the total may be larger
    // but never smaller. With 100 bytes left at most 12 classes are accepted, which bounds the
    // placeholders made from this number.
    check(listed >= 0 && total >= listed && std::uint32_t(total) <= archive.bytesLeft() / smallestClassEntry);
}

// One listed class of a class payload: its name in the payload and its number, and
// the name and class it is pasted under (an existing class, or none for a new one).
struct PastedEntry {
    DynString given;
    // The number counts the nested classes before it: if the first listed class holds two nested
    // ones, the second listed class has number 4, although it is entry 1 of the vector.
    std::int32_t number = 0;
    DynString name;
    ModelClass* existing = nullptr;
};

// The class must have its name by now, but its record is read only later, so it enters the
// document and the view without the pasted contents. The trial reading passes no view.
void addClassToDocument(ModelClass* modelClass, DocumentBase& document, ViewDefinition* view)
{
    document.addItem(modelClass);
    if (view)
        view->addClass(modelClass, false);
    document.classAdded(modelClass, view);
}

// Reads the class payload into the document. Without decided entries every listed
// class comes in under its own name, and the entries read are noted in `found`.
void readClassPayload(MemoryArchive& archive, ModelDocument& document, ViewDefinition* view,
                      const std::vector<PastedEntry>* decided, std::vector<PastedEntry>* found)
{
    std::int32_t listed = 0;
    std::int32_t total = 0;
    readClassCounts(archive, listed, total);
    // A number that stands for a class of the document maps to it from the start, so
    // that a record read before its entry refers to that class, not to a placeholder.
    std::vector<ModelClass*> existing(std::size_t(total), nullptr);
    if (decided) {
        // The index is not checked here. The entries must come from a trial reading of the same
        // payload, where each number was found to lie between 1 and the total.
        for (const PastedEntry& entry : *decided)
            existing[std::size_t(entry.number - 1)] = entry.existing;
    }
    // The placeholders are made only after the counts were checked against the bytes left, and
    // before the first record, which may refer to a class that comes later.
    PasteClasses classes(document, total, existing);
    std::vector<ModelClass*> targets;
    std::int32_t counter = 0;
    std::size_t entryIndex = 0;
    // Each round takes one listed class, and readClassFromArchive moves the counter on over the
    // classes nested in it. With 2 listed and 4 in total, where the first holds two nested ones,
    // the counter is 3 after the first round and 4 after the second.
    while (counter < total) {
        const DynString name = readCheckedText(archive);
        // This also keeps the index into the decided entries within range when the payload holds
        // more listed classes than it announced.
        check(entryIndex < std::size_t(listed));
        ++counter;
        ModelClass* target = classes.at(counter);
        // Entries are matched by position, not by name, because two listed classes may have the
        // same name.
        const PastedEntry* entry = decided ? &(*decided)[entryIndex] : nullptr;
        if (!entry || !entry->existing) {
            // A class of the document keeps its name and is not added again; the record is simply
            // read into it. A new one is named before it joins the document.
            target->setName(entry ? entry->name.chars() : name.chars());
            addClassToDocument(target, document, view);
        }
        if (found)
            found->push_back(PastedEntry{name, counter, name, nullptr});
        targets.push_back(target);
        // A class payload keeps its classes, data types and members in one stream, so the same
        // archive serves all three roles, as it does when copyItems writes it.
        check(readClassFromArchive(*target, archive, archive, archive, classes.numbers, counter));
        check(counter <= total);
        document.markModified();
        // A class pasted under a new name may still mention the old one in its own texts. The
        // replacement has to wait until the record is read, since there are no texts before that,
        // and it is left out for a class that already existed.
        if (entry && !entry->existing && entry->name.differs(entry->given))
            target->replaceWord(WordReplacement(entry->given.chars(), entry->name.chars(), true));
        ++entryIndex;
    }
    // Fewer classes than announced is a failure too, as the links that follow would then be read
    // from the wrong place.
    check(entryIndex == std::size_t(listed));
    readBaseLinks(archive, classes, document);
    readRelations(archive, classes, document);
    // The relations are completed last, when every class has its members and the relations of the
    // payload are in place.
    for (ModelClass* target : targets) {
        for (ItemListIter it(target->members()); it.valid();)
            giveRelations(document, static_cast<ClassMember*>(it.advance()));
    }
}

// The name a pasted class takes: the first free one with an underscore and a counter.
DynString freeClassName(const DynString& name, const std::function<bool(const DynString&)>& taken)
{
    // The name gets a suffix even if it is free itself, so this is called just for a name that may
    // not be used as it stands.
    DynString candidate = incrementNameSuffix(name);
    while (taken(candidate))
        candidate = incrementNameSuffix(candidate);
    return candidate;
}

// The names of the listed classes, as the document's option and the user decide.
std::vector<PastedEntry> decideNames(const std::vector<PastedEntry>& found, const ClassPasteTarget& target)
{
    ModelDocument& document = target.document;
    std::set<std::string> pasted;
    // A name counts as taken when the document has it or when an earlier entry of this paste was
    // given it. The second part is needed because nothing is added to the document while the names
    // are decided.
    const auto taken = [&](const DynString& name) {
        return document.findClass(name.chars()) || pasted.count(name.chars()) != 0;
    };
    std::vector<PastedEntry> entries;
    // The answer is carried from one entry to the next, and this start value makes the first clash
    // ask.
    int answer = renameAsked;
    for (const PastedEntry& read : found) {
        const DynString& name = read.given;
        PastedEntry entry = read;
        // After the answer to stop asking, a clash with the document goes straight to the test
        // below, which pastes into the existing class if it may be changed. A name used twice
        // within the paste still has to be replaced.
        if (answer != noClashHandling || pasted.count(name.chars()) != 0) {
            if (taken(name)) {
                DynString candidate = freeClassName(name, taken);
                bool rename = true;
                // The user is asked just about clashes with the document, and only if the option
                // is on; otherwise the free name is taken silently. If a payload lists Shape twice
                // and the document has none, the first stays Shape and the second is renamed
                // without a question.
                if (document.option753() && pasted.count(name.chars()) == 0) {
                    if (answer == renameAsked || answer == keepAsked) {
                        do {
                            BusyIndicator::instance().suspendWait();
                            const NameClashReply reply = nameClashQuestion().ask(target.dialogParent, name, candidate);
                            answer = reply.answer;
                            candidate = reply.name;
                            // The question comes back as long as the user wants to rename but
                            // gives an empty or taken name. Any other answer leaves the loop at
                            // once, and the busy indicator is suspended and resumed once for each
                            // question.
                            BusyIndicator::instance().resumeWait();
                        } while (answer == renameAsked && (taken(candidate) || candidate.length() == 0));
                    }
                    // With any other answer the entry keeps its name, and the test below then
                    // makes the existing class its target.
                    rename = answer == renameAsked || answer == renameAll;
                }
                if (rename)
                    entry.name = candidate;
            }
        }
        // A class that this paste makes is never pasted into, and one the user may not
        // change is not changed: such an entry comes in under a free name.
        if (entry.name.equals(name) && document.findClass(name.chars())) {
            ModelClass* existing = document.findClass(name.chars());
            if (pasted.count(name.chars()) != 0 || !existing->mayChange())
                entry.name = freeClassName(name, taken);
            else
                entry.existing = existing;
        }
        // The decided name is noted, not the one in the payload, so that later entries are
        // compared with what this paste will really use.
        pasted.insert(entry.name.chars());
        entries.push_back(entry);
    }
    return entries;
}

// The members a paste made, deleted when it fails. Made before the paste's classes, it
// goes after them: the placeholders that no member holds go first, then the members
// with the nested classes they hold.
class MadeMembers {
public:
    MadeMembers() = default;
    ~MadeMembers()
    {
        if (kept_)
            return;
        // The newest member goes first, so members are deleted in the reverse order of their
        // making.
        for (auto it = members_.rbegin(); it != members_.rend(); ++it)
            delete *it;
    }
    MadeMembers(const MadeMembers&) = delete;
    MadeMembers& operator=(const MadeMembers&) = delete;

    ClassMember* make(ModelClass& owner)
    {
        auto* member = new ClassMember(&owner);
        members_.push_back(member);
        return member;
    }
    // Call this as the last step of a paste; until then an exception deletes every member made so
    // far.
    void keep() { kept_ = true; }
    const std::vector<ClassMember*>& members() const { return members_; }

private:
    std::vector<ClassMember*> members_;
    bool kept_ = false;
};

// Where a pasted member goes: before the member of the drop row.
void placeMember(ClassMember* member, ModelClass& target, ClassMember* before)
{
    ItemList& members = target.members();
    // Without a drop position the member stays where it is. A member that is not in the target's
    // list is not inserted either.
    if (!before || !members.find(member))
        return;
    // find() sets the current entry, on which detachCurrent and insertBeforeCurrent work. The
    // member therefore has to be taken out before the second search moves that position.
    members.detachCurrent();
    if (members.find(before))
        members.insertBeforeCurrent(member);
    else
        members.append(member);
}

ClassMember* insertPoint(ModelClass& target, const ViewSettings* settings, std::int32_t row)
{
    // A position makes sense just for a view that allows reordering and for a real row. Null tells
    // the callers that there is none.
    if (!settings || settings->scope() != memberReorderScope || row < 0)
        return nullptr;
    ItemList shown;
    target.collectMembers(shown, *settings, true);
    ClassMember* point = nullptr;
    // Rows count from 0 and list positions from 1, so row 2 starts the search at position 3. Shown
    // members that belong to another class are passed over, because the target can only insert
    // before a member of its own.
    for (std::int32_t at = row + 1; at <= shown.count(); ++at) {
        auto* member = static_cast<ClassMember*>(shown.at(at));
        if (member->ownerClass() == &target) {
            point = member;
            break;
        }
    }
    // The list merely borrows the members, so it is emptied before it goes out of scope.
    shown.detachAll();
    return point;
}

// The member payloads into the class; the move within the source class is not here.
void readMemberPayloads(ModelClass& target, ClassMember* before, MemoryArchive& classArchive,
                        MemoryArchive& typeArchive, MemoryArchive& memberArchive)
{
    // The cast is not checked: the target has to belong to a ModelDocument. pasteItems tests this
    // for the real target, and the trial class is made in one.
    auto* document = static_cast<ModelDocument*>(target.document());
    MadeMembers made;
    // The archives are tried in a fixed order. If there are member records, the class and data
    // type archives just supply what those members refer to. Without them, listed classes become
    // nested classes of the target, and data types on their own become members of that type.
    if (memberArchive.hasData()) {
        const std::int32_t count = readCount(memberArchive, smallestRecord);
        std::int32_t listed = 0;
        std::int32_t total = 0;
        // Both headers are read before the first member, since the member records then draw their
        // classes and data types from these archives one after the other.
        if (classArchive.hasData())
            readClassCounts(classArchive, listed, total);
        if (typeArchive.hasData())
            readCount(typeArchive, smallestRecord);
        // No existing classes are passed, so each nested class of a member paste is a new one.
        PasteClasses classes(*document, total, {});
        std::int32_t counter = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            ClassMember* member = made.make(target);
            placeMember(member, target, before);
            check(readMemberFromArchive(*member, memberArchive, typeArchive, classArchive, classes.numbers, counter));
            check(counter <= total);
            member->changed(false);
        }
        // Without this a payload with more nested classes than its members use would be accepted,
        // and the links would be read from the middle of the class records.
        check(counter == total);
        target.changed(true);
        // The links and relations stand behind the last nested class, so they can be read only
        // when the members have used up the class records.
        if (classArchive.hasData()) {
            readBaseLinks(classArchive, classes, *document);
            readRelations(classArchive, classes, *document);
        }
    } else if (classArchive.hasData()) {
        std::int32_t listed = 0;
        std::int32_t total = 0;
        readClassCounts(classArchive, listed, total);
        PasteClasses classes(*document, total, {});
        std::int32_t counter = 0;
        for (std::int32_t i = 0; i < listed; ++i) {
            DynString name = readCheckedText(classArchive);
            ClassMember* member = made.make(target);
            placeMember(member, target, before);
            member->setVisibility(1);
            member->setTypeCode(MemberTypeCode::nestedClass);
            // The qualified name has to be free, not the short one alone. Underscores are added
            // until it is: Item, then Item_, then Item__.
            for (;;) {
                DynString full = target.qualifiedName();
                full.appendChars(ModelClass::nestedSeparator);
                full.append(name);
                if (!document->findClass(full.chars()))
                    break;
                name.appendChars("_");
            }
            member->setName(name.chars());
            // The class takes its number before its record is read, because the classes nested in
            // it take the numbers that follow.
            ++counter;
            ModelClass* nested = classes.at(counter);
            // From here on the member answers for the class: should the reading fail, PasteClasses
            // leaves a class with a holding member alone, and it is deleted together with that
            // member.
            nested->setHoldingMember(member);
            member->setNestedClass(nested);
            nested->setName(name.chars());
            document->addItem(nested);
            check(readClassFromArchive(*nested, classArchive, classArchive, classArchive, classes.numbers, counter));
            check(counter <= total);
            member->changed(false);
        }
        check(counter == total);
        readBaseLinks(classArchive, classes, *document);
        readRelations(classArchive, classes, *document);
        target.changed(true);
    } else if (typeArchive.hasData()) {
        const std::int32_t count = readCount(typeArchive, smallestRecord);
        for (std::int32_t i = 0; i < count; ++i) {
            ClassMember* member = made.make(target);
            placeMember(member, target, before);
            member->setVisibility(2);
            member->setTypeCode(MemberTypeCode::dataType);
            DataTypeItem* type = member->typeItem();
            check(type->getFromArchive(typeArchive));
            // A member's data type is named after its class: the member takes the last part.
            const char* typeName = type->nameRef().chars();
            // Each round moves past one separator, so Order::Line::state ends as state. A name
            // without a separator is used whole.
            for (const char* at = std::strstr(typeName, memberTypeSeparator); at;
                 at = std::strstr(typeName, memberTypeSeparator))
                typeName = at + std::strlen(memberTypeSeparator);
            // typeName points into the name of the data type, so the text has to be taken before
            // that name is changed below.
            DynString name = DynString::fromChars(typeName);
            // Neither may answer for the name while a free one is sought.
            member->setName(ModelText::pendingMemberName);
            type->setName(ModelText::pendingDataTypeName);
            for (;;) {
                DynString full = target.qualifiedName();
                full.appendChars(memberTypeSeparator);
                full.append(name);
                if (!document->findTypeByName(full.chars()))
                    break;
                name.appendChars("_");
            }
            member->setName(name.chars());
            // The data type is named after the qualified name of its member, so the member has to
            // have its final name first.
            type->setName(member->qualifiedName().chars());
            member->changed(false);
        }
    }
    // Members of all three kinds of payload pass through here, after any relations the payload
    // carried have been read.
    for (ClassMember* member : made.members())
        giveRelations(*document, member);
    made.keep();
}

// Runs the reading on a document of its own first, so that a payload that fails a
// check is found before the real document is touched.
template <class Read>
bool readsWhole(Read&& read)
{
    // The trial document is declared outside the try block, so it still exists while the reader's
    // objects are destroyed after a failure; PasteClasses asks it for its classes then.
    ModelDocument trial;
    try {
        read(trial);
    } catch (const PayloadError&) {
        return false;
    }
    return true;
}

// The real reading, after the trial passed; should it fail all the same, the classes
// and modules it made go and the document keeps its modified flag.
template <class Read>
bool readGuarded(DocumentBase& document, Read&& read)
{
    PasteGuard guard(document);
    try {
        read();
    } catch (const PayloadError&) {
        // By now the objects of the reader are gone, so PasteClasses has looked up its
        // placeholders in the document before the undo takes classes out of it.
        guard.undo();
        return false;
    }
    return true;
}

// The records of a data type payload, each read before the next; none joins the
// document's list.
void readDataTypeRecords(DocumentBase& document, MemoryArchive& archive,
                         std::vector<std::unique_ptr<DataTypeItem>>& read)
{
    const std::int32_t count = readCount(archive, smallestRecord);
    for (std::int32_t i = 0; i < count; ++i) {
        // The vector owns each record from the start, so a record that fails its check is freed
        // along with the ones before it.
        read.push_back(std::make_unique<DataTypeItem>(&document, nullptr));
        check(read.back()->getFromArchive(archive));
    }
}

}  // namespace

void ItemTransferState::reset()
{
    sourceClass = nullptr;
    // The members belong to their classes, so the list lets go of them without deleting any.
    draggedMembers.detachAll();
    copyAction = false;
}

ItemTransferState& itemTransferState()
{
    // There is one state for the whole program. It holds plain pointers to the source class and
    // the dragged members and owns neither.
    static ItemTransferState state;
    return state;
}

void numberClasses(ItemList& classes, ClassNumberTable& numbers, std::int32_t& total)
{
    for (ItemListIter it(classes); it.valid();)
        numberNested(static_cast<ModelClass*>(it.advance()), numbers);
    // The total is the count of the whole table, so the table has to be empty when this is called.
    total = numbers.count();
}

bool copyItems(ModelDocument& document, ItemList& classes, MemoryArchive& archive)
{
    // With no source class set, a later drop of members cannot be taken for a move within the
    // class they came from. This happens even if there is nothing to copy.
    itemTransferState().sourceClass = nullptr;
    if (classes.count() == 0)
        return false;
    archive.beginWrite();
    ClassNumberTable numbers;
    std::int32_t total = 0;
    numberClasses(classes, numbers, total);
    // The payload starts with the number of listed classes and the total with nested ones. Then
    // come a name and a record for each listed class, the base links with their end record, and
    // the relations.
    archive.writeInt(classes.count());
    archive.writeInt(total);
    for (ItemListIter it(classes); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        archive.writeString(modelClass->name());
        writeClassToArchive(*modelClass, archive, archive, archive, numbers);
    }
    writeBaseLinks(classes, numbers, archive);
    writeRelations(numbers, document, archive);
    // The list only borrowed the classes. It is empty after a copy, so the caller cannot go on
    // using it.
    classes.detachAll();
    return archive.isGood();
}

bool pasteFromClipboard(std::int32_t dropAction, const ClassPasteTarget& target, MemoryArchive& archive)
{
    itemTransferState().copyAction = dropAction == dropCopyAction;
    if (!archive.isGood())
        return false;
    MemoryArchive trialArchive;
    if (!copyArchive(archive, trialArchive))
        return false;
    std::vector<PastedEntry> found;
    // The trial reading also collects the listed names, so the user is asked about clashes only
    // when the payload is known to read whole.
    if (!readsWhole([&](ModelDocument& trial) { readClassPayload(trialArchive, trial, nullptr, nullptr, &found); }))
        return false;
    const std::vector<PastedEntry> entries = decideNames(found, target);
    // The trial used up the copy, so this archive still stands at its first record.
    return readGuarded(target.document,
                       [&] { readClassPayload(archive, target.document, target.view, &entries, nullptr); });
}

bool copyMembers(ModelClass& source, ItemList& members, MemoryArchive& classes, MemoryArchive& dataTypes,
                 MemoryArchive& memberArchive)
{
    ItemTransferState& state = itemTransferState();
    // The list shares the members: the ones of an earlier copy are forgotten, not deleted.
    state.draggedMembers.detachAll();
    for (ItemListIter it(members); it.valid();)
        state.draggedMembers.append(it.advance());
    state.sourceClass = &source;
    ItemList nestedList;
    std::int32_t typeCount = 0;
    for (ItemListIter it(members); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (isNestingMember(member))
            nestedList.append(member->nestedClass());
        if (member->effectiveTypeCode() == MemberTypeCode::dataType)
            ++typeCount;
    }
    ClassNumberTable numbers;
    // Both archives are emptied first, because the paste tells by hasData() whether nested classes
    // or data types came along. They stay empty if no member needs them.
    classes.clear();
    dataTypes.clear();
    // The counts have to be in place before the members are written, since writeMemberToArchive
    // appends the nested classes and data types to these archives as it goes.
    if (nestedList.count() != 0) {
        std::int32_t total = 0;
        numberClasses(nestedList, numbers, total);
        classes.beginWrite();
        classes.writeInt(nestedList.count());
        classes.writeInt(total);
    }
    if (typeCount != 0) {
        dataTypes.beginWrite();
        dataTypes.writeInt(typeCount);
    }
    memberArchive.beginWrite();
    memberArchive.writeInt(members.count());
    for (ItemListIter it(members); it.valid();)
        writeMemberToArchive(*static_cast<ClassMember*>(it.advance()), memberArchive, dataTypes, classes, numbers);
    if (nestedList.count() != 0) {
        writeBaseLinks(nestedList, numbers, classes);
        if (auto* document = dynamic_cast<ModelDocument*>(source.document()))
            writeRelations(numbers, *document, classes);
        else
            classes.writeInt(0);
    }
    nestedList.detachAll();
    return true;
}

bool canDropMembers(std::int32_t dropAction, ModelClass& target, const ViewSettings* settings)
{
    ItemTransferState& state = itemTransferState();
    // The action is stored as well as tested, so asking whether a drop is possible changes the
    // shared state.
    state.copyAction = dropAction == dropCopyAction;
    if (!target.mayChange())
        return false;
    // A copy, or a drop on another class, needs nothing more than a target that may be changed.
    // Moving members within their own class is a reordering, which just one scope of the view
    // allows.
    if (&target != state.sourceClass || state.copyAction)
        return true;
    return settings && settings->scope() == memberReorderScope;
}

bool pasteItems(std::int32_t dropAction, ModelClass& target, MemoryArchive& classes, MemoryArchive& dataTypes,
                MemoryArchive& memberArchive, const ViewSettings* settings, std::int32_t dropRow)
{
    ItemTransferState& state = itemTransferState();
    state.copyAction = dropAction == dropCopyAction;
    if (!target.mayChange())
        return false;
    const bool reorders = settings && settings->scope() == memberReorderScope;
    const bool withinSource = &target == state.sourceClass && !state.copyAction;
    if (withinSource && !reorders)
        return false;
    // The cast is tested here because readMemberPayloads casts the document without a check.
    auto* document = dynamic_cast<ModelDocument*>(target.document());
    if (!document)
        return false;
    // The row refers to the members as they are shown now, so the position is looked up before any
    // member is moved or added.
    ClassMember* before = insertPoint(target, settings, dropRow);

    if (withinSource && memberArchive.hasData()) {
        if (before) {
            for (ItemListIter it(state.draggedMembers); it.valid();) {
                auto* moving = static_cast<ClassMember*>(it.advance());
                // The member at the drop position stays in place as the anchor for the others, and
                // a dragged member that is no longer in the class is skipped. As each one goes
                // directly before the same anchor, their order is kept: B and C dropped before A
                // give B, C, A.
                if (moving == before || !target.members().find(moving))
                    continue;
                placeMember(moving, target, before);
                moving->changed(false);
            }
        }
        target.changed(true);
        if (SourceModule* module = classModule(&target, true))
            module->touch(true);
        // False here says that nothing was added from the archives; the members have just changed
        // places.
        return false;
    }

    MemoryArchive trialClasses;
    MemoryArchive trialTypes;
    MemoryArchive trialMembers;
    if (!copyArchive(classes, trialClasses) || !copyArchive(dataTypes, trialTypes) ||
        !copyArchive(memberArchive, trialMembers))
        return false;
    const bool whole = readsWhole([&](ModelDocument& trial) {
        // The trial needs a class to paste into. It bears the target's name, so that the qualified
        // names are built from the same class name, and the trial document takes it over.
        auto* stand = new ModelClass(&trial);
        trial.addItem(stand);
        stand->setName(target.name().chars());
        readMemberPayloads(*stand, nullptr, trialClasses, trialTypes, trialMembers);
    });
    if (!whole)
        return false;
    const bool added = readGuarded(*document, [&] {
        readMemberPayloads(target, before, classes, dataTypes, memberArchive);
    });
    // The archives are emptied whether or not the real reading succeeded, as their records are
    // used up by then.
    classes.clear();
    dataTypes.clear();
    memberArchive.clear();
    if (!added)
        return false;
    // The module of the class is touched only if members were really added, and a class need not
    // have one.
    if (SourceModule* module = classModule(&target, true))
        module->touch(true);
    return true;
}

bool copyDataTypeItems(ItemList& dataTypes, MemoryArchive& archive)
{
    itemTransferState().sourceClass = nullptr;
    archive.beginWrite();
    archive.writeInt(dataTypes.count());
    for (ItemListIter it(dataTypes); it.valid();)
        static_cast<DataTypeItem*>(it.advance())->putToArchive(archive);
    return archive.hasData();
}

bool pasteDataTypeItems(std::int32_t dropAction, DocumentBase& document, MemoryArchive& archive)
{
    itemTransferState().copyAction = dropAction == dropCopyAction;
    if (!archive.isGood())
        return false;
    // A record that names a module the document lacks makes that module as it is
    // read, so the records are read on a document of their own first.
    MemoryArchive trialArchive;
    std::vector<std::unique_ptr<DataTypeItem>> read;
    // The three steps are joined so that the first failure skips the rest: the copy, the trial
    // reading, then the real one. The real document is not touched unless the first two succeed.
    const bool whole = copyArchive(archive, trialArchive) && readsWhole([&](ModelDocument& trial) {
        std::vector<std::unique_ptr<DataTypeItem>> trialRead;
        readDataTypeRecords(trial, trialArchive, trialRead);
    }) && readGuarded(document, [&] {
        // The records go before the guard deletes the modules they were put in.
        std::vector<std::unique_ptr<DataTypeItem>> records;
        readDataTypeRecords(document, archive, records);
        // The records leave the inner vector only when the last one has been read, so a failure
        // leaves nothing in the outer one.
        read = std::move(records);
    });
    if (!whole) {
        archive.clear();
        return false;
    }
    for (std::unique_ptr<DataTypeItem>& item : read) {
        const DynString name = item->nameRef();
        DynString candidate = name;
        // Each try starts again from the name as read, so Size becomes Size1 and then Size2, not
        // Size12. As each item joins the list before the next is named, two records with the same
        // name get different ones as well.
        for (int counter = 1; document.findTypeByName(candidate.chars()); ++counter) {
            candidate = name;
            candidate.appendChars(std::to_string(counter).c_str());
        }
        // The item leaves its owner here and passes to the document's list. The test below keeps
        // an item that is already in that list from being entered twice.
        DataTypeItem* added = item.release();
        added->setName(candidate.chars());
        if (!document.dataTypes().find(added))
            document.dataTypes().append(added);
        document.updateAllViews(added, false);
    }
    if (!read.empty())
        document.setModified(true);
    archive.clear();
    return true;
}

namespace {

std::uint32_t formatId(int format)
{
    // The formats are registered before each lookup, so callers need not do it first.
    registerTransferFormats();
    return TransferFormat::id(format);
}

// The archive of a format on the clipboard; false when it holds none that loads whole.
bool loadFromClipboard(int format, MemoryArchive& archive)
{
    // Emptying the archive first means that a format the clipboard does not hold leaves no data
    // behind, which pasteItems takes as a part that was not copied.
    archive.clear();
    if (!KitClipboard::holdsFormat(formatId(format)))
        return false;
    return archive.pasteFromClipboard(formatId(format)) && archive.isGood();
}

}  // namespace

bool copyClassesToClipboard(ModelDocument& document, ItemList& classes)
{
    // A class nested in another listed class is left out, since it is written with its outer class
    // and would otherwise appear twice. If Outer and its nested Inner are both listed, only Outer
    // is kept.
    ItemList outermost;
    for (ItemListIter it(classes); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        bool nestedInListed = false;
        for (ItemListIter other(classes); !nestedInListed && other.valid();) {
            auto* outer = static_cast<ModelClass*>(other.advance());
            nestedInListed = outer != modelClass && outer->isOuterOf(modelClass);
        }
        if (!nestedInListed)
            outermost.append(modelClass);
    }
    MemoryArchive archive;
    if (!copyItems(document, outermost, archive))
        return false;
    // The clipboard is emptied only after the archive was written, so a failed copy leaves the
    // previous contents there.
    KitClipboard::clear();
    return archive.copyToClipboard(formatId(ItemTransferFormat::classes));
}

bool pasteClassesFromClipboard(const ClassPasteTarget& target)
{
    MemoryArchive archive;
    if (!loadFromClipboard(ItemTransferFormat::classes, archive))
        return false;
    if (!pasteFromClipboard(dropCopyAction, target, archive))
        return false;
    // The views are refreshed only after a paste that succeeded.
    target.document.updateViews(0, nullptr, nullptr);
    return true;
}

bool copyMembersToClipboard(ModelClass& source, ItemList& members)
{
    MemoryArchive classes;
    MemoryArchive dataTypes;
    MemoryArchive memberArchive;
    copyMembers(source, members, classes, dataTypes, memberArchive);
    KitClipboard::clear();
    bool put = true;
    const std::pair<MemoryArchive*, int> archives[] = {{&memberArchive, ItemTransferFormat::members},
                                                       {&classes, ItemTransferFormat::classes},
                                                       {&dataTypes, ItemTransferFormat::dataTypes}};
    // Up to three formats are put side by side, and empty archives are skipped. The copy stands
    // left of the && so that one failure does not keep the remaining archives from being tried.
    for (const auto& [archive, format] : archives) {
        if (archive->hasData())
            put = archive->copyToClipboard(formatId(format)) && put;
    }
    return put;
}

bool pasteMembersFromClipboard(ModelClass& target, const ViewSettings* settings, std::int32_t dropRow)
{
    MemoryArchive classes;
    MemoryArchive dataTypes;
    MemoryArchive memberArchive;
    bool any = false;
    // Each load stands left of the ||, so all three formats are tried even after one was found.
    // Any single one is enough: whole classes on the clipboard, for example, become nested classes
    // of the target.
    any = loadFromClipboard(ItemTransferFormat::members, memberArchive) || any;
    any = loadFromClipboard(ItemTransferFormat::classes, classes) || any;
    any = loadFromClipboard(ItemTransferFormat::dataTypes, dataTypes) || any;
    // The copy action makes a paste into the source class add new members, where a move would only
    // reorder the present ones.
    return any && pasteItems(dropCopyAction, target, classes, dataTypes, memberArchive, settings, dropRow);
}

bool copyDataTypesToClipboard(ItemList& dataTypes)
{
    MemoryArchive archive;
    if (!copyDataTypeItems(dataTypes, archive))
        return false;
    KitClipboard::clear();
    if (archive.copyToClipboard(formatId(ItemTransferFormat::dataTypes)))
        return true;
    // Nothing half put stays there.
    KitClipboard::clear();
    return false;
}

bool pasteDataTypesFromClipboard(DocumentBase& document)
{
    MemoryArchive archive;
    return loadFromClipboard(ItemTransferFormat::dataTypes, archive) &&
           pasteDataTypeItems(dropCopyAction, document, archive);
}

void writeClassNameList(MemoryArchive& archive, const std::vector<KitString>& names)
{
    // The list is a count followed by the names alone, so it can be resolved only in a document
    // that has classes of these names.
    archive.beginWrite();
    archive.writeInt(static_cast<std::int32_t>(names.size()));
    for (const KitString& name : names)
        archive.writeKitString(name);
}

std::vector<ModelClass*> readClassNameList(MemoryArchive& archive, DocumentBase& document)
{
    std::vector<ModelClass*> classes;
    const std::int32_t count = archive.readIntValue();
    // No exception is thrown here, unlike in the paste functions: a failed read ends the loop, and
    // the classes found so far are returned. A negative count gives an empty result.
    for (std::int32_t n = 0; n < count && archive.isGood(); ++n) {
        const KitString name = archive.readKitString();
        // A name counts only if its read succeeded, and one that the document does not know is
        // skipped, so the result may be shorter than the list.
        if (ModelClass* modelClass = archive.isGood() ? document.findClass(name.chars()) : nullptr)
            classes.push_back(modelClass);
    }
    return classes;
}

}  // namespace modelyard
