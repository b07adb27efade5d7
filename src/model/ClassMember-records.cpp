// The member's model-file record, its clipboard record and its merge copy.

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "model/ModelTexts.h"
#include "model/NameSuffix.h"
#include "model/NamedTypeEntry.h"

#include <cstring>
#include <string>

namespace modelyard {
namespace {

// Catalog entry that loadClassMember compares with a static member's name; on a match the name
// gives way to ModelText::staticNewMemberName.
constexpr std::uint32_t textNewItemName = 1132;

constexpr std::int32_t memberArchiveMarker = 0;
// What the nested-class archive holds after the name: a class record, or nothing.
constexpr std::int32_t nestedRecordFollows = 1;
// The reader tests only for nestedRecordFollows and takes any other value as no class. It peeks at
// that 1 and leaves it in place for readClassFromArchive, while this 0 it consumes itself.
constexpr std::int32_t noNestedRecord = 0;

// The first file version whose member record holds the field in question. loadClassMember compares
// with >=, so for an older file it skips the read and mostly sets a default: version 33 has the
// aux flag, but not yet the reference flag of 34. The record carries no field tags here, so one
// read too many or too few shifts everything after it.
constexpr std::int32_t versionWithStamp = 2;
constexpr std::int32_t versionWithOperationFlags = 12;
constexpr std::int32_t versionWithMultiplicityText = 13;
constexpr std::int32_t versionWithFlavourFields = 17;
constexpr std::int32_t versionWithDataTypeUnderFlavourA = 18;
constexpr std::int32_t versionWithTemplateOperation = 19;
constexpr std::int32_t versionWithSecondComment = 23;
constexpr std::int32_t versionWithModifier = 32;
constexpr std::int32_t versionWithAuxFlag = 33;
constexpr std::int32_t versionWithReference = 34;
constexpr std::int32_t versionWithModule = 36;
constexpr std::int32_t versionWithTypePart = 37;
constexpr std::int32_t versionWithThrows = 38;
constexpr std::int32_t versionWithParameterRecord = 40;
constexpr std::int32_t versionWithVerbatimFrame = 42;
constexpr std::int32_t versionWithColumns = 46;

// The module's own name, not a copy: each member record writes it.
const DynString& moduleNameOf(const SourceModule* module)
{
    // Static, because the function returns a reference: a local empty string would be gone before
    // the caller could write it.
    static const DynString none;
    return module ? module->name() : none;
}

SourceModule* moduleNamed(DocumentBase* document, const DynString& name)
{
    // An empty name is how a record says "no module", so it gives null without a search, as does a
    // missing document.
    return document && name.length() != 0 ? document->findModule(name.chars()) : nullptr;
}

// A name that is only looked up, read into one reused buffer: each member record
// holds such names, and a file holds many members.
const DynString& readLookupName(FileStream& file)
{
    // The returned reference is to this one buffer, so the next call overwrites the name. A caller
    // must finish its lookup, or copy the text, before it reads another name this way.
    static DynString buffer;
    binReadString(file, buffer);
    return buffer;
}

// The name of a code-18 member's entry; a member without one has its type text.
DynString namedTypeNameOf(const ClassMember& member)
{
    return member.namedTypeEntry() ? member.namedTypeEntry()->name() : member.namedTypeText();
}

// Flavour A reads the three language flags only from files of its own magic.
bool readsLanguageFlags(const DocumentBase* document, std::int32_t magic, std::int32_t version)
{
    // A flavour A document that reads a file of another magic gets false here, and loadClassMember
    // then sets the three flags to 0 without moving the file position.
    return document && document->isFlavourA() && ModelFileMagic::isFlavourA(magic) &&
           version >= versionWithFlavourFields;
}

// Whether the type item's own record is in the file. Outside a flavour A document version 17 is
// enough, whatever the magic. Inside one the magic decides: at version 17 a plain file has the
// record and a flavour A file does not, as that starts at 18; a file of any other magic is taken
// to have none.
bool readsDataTypeRecord(const DocumentBase* document, std::int32_t magic, std::int32_t version)
{
    if (!document || !document->isFlavourA())
        return version >= versionWithFlavourFields;
    if (ModelFileMagic::isFlavourA(magic))
        return version >= versionWithDataTypeUnderFlavourA;
    return ModelFileMagic::isPlain(magic) && version >= versionWithFlavourFields;
}

bool readsNeedsDefinition(const DocumentBase* document, std::int32_t magic, std::int32_t version)
{
    // Document and file must both be flavour B, and the version at least 34. In every other case
    // loadClassMember sets the flag to 0 and reads nothing.
    return document && document->isFlavourB() && ModelFileMagic::isFlavourB(magic) && version >= versionWithReference;
}

// Written exactly when the reader will expect it: when the file gets a B magic.
bool writesNeedsDefinition(const DocumentBase* document)
{
    // The magic is worked out from both flavour flags, so the test goes through the magic that
    // results and not through isFlavourB() alone; the reader, too, decides by the magic.
    return document && ModelFileMagic::isFlavourB(ModelFileMagic::written(document->isFlavourA(), document->isFlavourB()));
}

std::int32_t readInt16(FileStream& file)
{
    std::int32_t value = 0;
    return binReadInt16(file, value);
}

// Returns the text by value, for fields that are kept in a local variable until the record is
// known to be whole, or that are only read past.
DynString readArchiveText(MemoryArchive& archive)
{
    DynString text;
    archive.readString(text);
    return text;
}

// Whether the member may hold the class: no other member holds it, and it is not the
// member's class nor a class that holds that one at some depth.
bool mayHold(const ClassMember& member, const ModelClass& nested)
{
    // A holding member of any kind refuses the class, even if it is this same member.
    if (nested.holdingMember())
        return false;
    // Goes outwards from the member's class. For a member of Inner, which lies in Outer, both
    // Inner and Outer are refused, since either would end up holding itself. A member without a
    // class passes at once.
    for (const ModelClass* outer = member.ownerClass(); outer; outer = outer->outerClass()) {
        if (outer == &nested)
            return false;
    }
    return true;
}

// A nested class: the one given, or a new one made for the member when none is given
// or the member may not hold it; false when the given one was refused.
bool attachNestedClass(ClassMember& member, ModelClass* nested)
{
    DocumentBase* document = member.document();
    const bool refused = nested && !mayHold(member, *nested);
    if (refused)
        nested = nullptr;
    // A given class gets its link back to the member here, and that link is what makes mayHold
    // refuse it to the next member. A new class gets the member through its constructor and still
    // has to be added to the document.
    if (nested) {
        nested->setHoldingMember(&member);
    } else {
        nested = new ModelClass(document, &member);
        if (document)
            document->addItem(nested);
    }
    member.setNestedClass(nested);
    // The member has a nested class in either case; false only reports that it is not the one the
    // caller gave. Passing null is no refusal and answers true.
    return !refused;
}

// A pasted name for a member of the class's own data type: the qualified name, or
// with the first count that no data type of the document carries.
void nameDataTypeMember(ClassMember& member)
{
    DocumentBase* document = member.document();
    // Taken before the member gets its pending name below, because the qualified name is built
    // from the name it has now.
    const DynString qualified = member.qualifiedName();
    DynString candidate = qualified;
    if (document) {
        // Neither the member nor its item may answer for the name while it is sought.
        member.setName(ModelText::pendingMemberName);
        member.typeItem()->setName(ModelText::pendingDataTypeName);
        // Each try starts again from the qualified name, so the counts do not pile up: if Kind is
        // taken the tries are Kind1, Kind2, Kind3, and not Kind12.
        for (int count = 1; document->findTypeByName(candidate.chars()); ++count) {
            candidate = qualified;
            candidate.appendChars(std::to_string(count).c_str());
        }
    }
    member.typeItem()->setName(candidate.chars());
    const std::size_t ownerLength = member.ownerClass() ? std::size_t(member.ownerClass()->fullName().length()) : 0;
    // The member's name is what is left of the candidate after the owner's full name and one
    // separator, so a count added above ends up in both names and the two stay in step.
    member.setName(candidate.chars() + ownerLength + std::strlen(scopeSeparator));
}

}  // namespace

// Reads the fields in the order in which saveClassMember writes them, with the version and the
// magic deciding which are there. The member must already know its document, since classes,
// modules and named types are looked up in it by name; without a document those links stay null,
// but their names are still read to keep the file position right.
void loadClassMember(ClassMember& member, FileStream& file, const ClassNumberTable& classes)
{
    const std::int32_t version = modelFileVersion();
    const std::int32_t magic = modelFileMagic();
    DocumentBase* document = member.document();
    // The rare texts sit behind rare_, which may be null, so they are read through editRareText
    // and not straight into a field.
    auto readRare = [&](ClassMember::RareField field) {
        member.editRareText(field, [&](DynString& text) {
            binReadString(file, text);
            return true;
        });
    };
    binReadString(file, member.name_);
    member.isStatic_ = binReadFlag(file);
    member.visibility_ = readInt16(file);
    member.typeCode_ = readInt16(file);
    binReadString(file, member.comment_);
    member.isVirtual_ = binReadFlag(file);
    binReadString(file, member.returnType_);
    // Before version 40 the parameters are a single text, which setParameterText takes; from 40 on
    // they are a record of their own, the counterpart of saveParameterList.
    if (version >= versionWithParameterRecord)
        loadParameterList(member.parameters_, file);
    else
        member.setParameterText(binReadText(file).chars());
    binReadString(file, member.body_);
    // Flag C comes before flag B in the file, as in the writer. A file older than version 12 has
    // neither, and both become 0.
    member.operationFlagC_ = version >= versionWithOperationFlags ? binReadFlag(file) : 0;
    member.operationFlagB_ = version >= versionWithOperationFlags ? binReadFlag(file) : 0;
    member.length_ = readInt16(file);
    // Before version 13 the multiplicity is a 16-bit number, which becomes its decimal text: 5 is
    // kept as "5".
    if (version >= versionWithMultiplicityText)
        binReadString(file, member.multiplicity_);
    else
        member.multiplicity_ = DynString::fromChars(std::to_string(readInt16(file)).c_str());
    binReadString(file, member.initialValue_);
    // This refers to the shared buffer of readLookupName, so the search on the next line has to
    // come before another name is read. Unlike a paste, loading makes no class when the search
    // finds none.
    const DynString& className = readLookupName(file);
    member.referencedClass_ = document && className.length() != 0 ? document->findClass(className.chars()) : nullptr;
    binReadString(file, member.namedTypeText_);
    readRare(&ClassMember::RareTexts::extraInit);
    if (version >= versionWithStamp)
        member.readStamp(file);
    else
        member.stampAsNew();
    if (document && document->isFlavourA()) {
        const bool present = readsLanguageFlags(document, magic, version);
        member.isTransient_ = present ? binReadFlag(file) : 0;
        member.languageFlagB_ = present ? binReadFlag(file) : 0;
        member.languageFlagC_ = present ? binReadFlag(file) : 0;
    }
    if (readsDataTypeRecord(document, magic, version))
        member.typeItem_->load(file);
    else
        member.typeItem_->stampAsNew();
    if (version >= versionWithTemplateOperation) {
        member.isTemplateOperation_ = binReadFlag(file);
        readRare(&ClassMember::RareTexts::templateArguments);
    }
    if (member.typeCode_ == MemberTypeCode::namedTypeEntry) {
        // Read before the document is tested, because the name is in the file whether or not it
        // can be resolved.
        const DynString entryName = binReadText(file);
        if (document) {
            member.resolveNamedType(entryName.chars());
        } else {
            // With no document there is no entry to find, so the type code is dropped along with
            // the pointer. The switch on the type code further down then takes its default branch.
            member.typeCode_ = 0;
            member.namedTypeEntry_ = nullptr;
        }
    }
    // A file older than version 23 has no second comment, so the member gets the document's text
    // for new members; without a document the field is left as it is.
    if (version >= versionWithSecondComment)
        binReadString(file, member.secondComment_);
    else if (document)
        member.secondComment_ = document->newMemberTextB();
    if (version >= versionWithModifier)
        binReadString(file, member.modifierText_);
    if (version >= versionWithAuxFlag)
        member.auxFlag_ = binReadFlag(file);
    member.needsDefinition_ = readsNeedsDefinition(document, magic, version) ? binReadFlag(file) : 0;
    member.isReference_ = version >= versionWithReference ? binReadFlag(file) : 0;
    // Reading the module's name overwrites the buffer that className refers to, so className must
    // not be used from here on.
    member.setModule(version >= versionWithModule ? moduleNamed(document, readLookupName(file)) : nullptr);
    if (version >= versionWithTypePart) {
        // The fields in this switch depend on the type code read near the start of the record.
        // Each case must read just what the same case in saveClassMember writes.
        switch (member.typeCode_) {
        case MemberTypeCode::nestedClass: {
            std::int32_t number = 0;
            // The number is the class's place in the file's class table, with 0 written for a
            // member that has no class. If the table gives null, attachNestedClass makes a new
            // class, so the member does not stay without one.
            binReadInt32(file, number);
            // Two holders would delete the class twice; a cycle would make every walk
            // out to the outermost class endless.
            if (!attachNestedClass(member, classes.classAt(number)))
                noteModelFileDamage();
            break;
        }
        case MemberTypeCode::include:
            member.includedModule_ = moduleNamed(document, readLookupName(file));
            member.includeOption_ = binReadFlag(file);
            break;
        case MemberTypeCode::directive:
            readRare(&ClassMember::RareTexts::directive);
            break;
        case MemberTypeCode::verbatim:
            readRare(&ClassMember::RareTexts::verbatim);
            // Files from version 37 to 41 hold the verbatim text without this flag, and it is then
            // set to 1, the value moveWithOwner gives as well.
            member.verbatimFramed_ = version >= versionWithVerbatimFrame ? binReadFlag(file) : 1;
            break;
        default:
            break;
        }
    }
    // Older files say nothing of exceptions: the clause is off, and the list takes the default
    // text so that it is not left empty of any setting.
    if (version >= versionWithThrows) {
        member.hasThrowsClause_ = binReadFlag(file);
        binReadString(file, member.exceptionList_);
    } else {
        member.hasThrowsClause_ = 0;
        member.exceptionList_ = DynString::fromChars(ModelText::defaultExceptionList);
    }
    // For files older than version 46 the column fields are not touched and keep what the member
    // had before loading.
    if (version >= versionWithColumns) {
        member.isKey_ = binReadFlag(file);
        member.isMandatory_ = binReadFlag(file);
        readRare(&ClassMember::RareTexts::constraint);
        readRare(&ClassMember::RareTexts::defaultValue);
        readRare(&ClassMember::RareTexts::columnType);
        readRare(&ClassMember::RareTexts::reference);
        member.usesLinkTable_ = binReadFlag(file);
    }
    // Only an exact match of the whole name is replaced, and only on a static member; the type
    // code plays no part. strcmp answers 0 when the texts are equal.
    if (member.isStatic_ && std::strcmp(member.name_.chars(), StringCatalog::text(textNewItemName).chars()) == 0)
        member.name_ = DynString::fromChars(ModelText::staticNewMemberName);
}

// Writes the newest layout only and so tests no version. A new field needs a version constant and
// a read at the same place in loadClassMember, or files already written can no longer be read.
void saveClassMember(ClassMember& member, FileStream& file, const ClassNumberTable& classes)
{
    DocumentBase* document = member.document();
    binWriteString(file, member.name_);
    binWriteBool16(file, member.isStatic_);
    binWriteInt16(file, member.visibility_);
    binWriteInt16(file, member.typeCode_);
    binWriteString(file, member.comment_);
    binWriteBool16(file, member.isVirtual_);
    binWriteString(file, member.returnType_);
    saveParameterList(member.parameters_, file);
    binWriteString(file, member.body_);
    binWriteBool16(file, member.operationFlagC_);
    binWriteBool16(file, member.operationFlagB_);
    binWriteInt16(file, member.length_);
    binWriteString(file, member.multiplicity_);
    binWriteString(file, member.initialValue_);
    ModelClass* referenced = member.referencedClass();
    // The full name is written because the loader finds the class by it; an empty text stands for
    // no class and is not searched for.
    if (referenced)
        binWriteString(file, referenced->fullName());
    else
        binWriteString(file, DynString());
    binWriteString(file, member.namedTypeText_);
    binWriteString(file, member.extraInitText());
    member.writeStamp(file);
    if (document && document->isFlavourA()) {
        binWriteBool16(file, member.isTransient_);
        binWriteBool16(file, member.languageFlagB_);
        binWriteBool16(file, member.languageFlagC_);
    }
    member.typeItem_->save(file);
    binWriteBool16(file, member.isTemplateOperation_);
    binWriteString(file, member.templateArguments());
    // Written for this type code only, since the loader reads it under the same condition; a name
    // written for other codes would be taken for the second comment.
    if (member.typeCode_ == MemberTypeCode::namedTypeEntry)
        binWriteString(file, namedTypeNameOf(member));
    binWriteString(file, member.secondComment_);
    binWriteString(file, member.modifierText_);
    binWriteBool16(file, member.auxFlag_);
    if (writesNeedsDefinition(document))
        binWriteBool16(file, member.needsDefinition_);
    binWriteBool16(file, member.isReference_);
    // A member without a module writes an empty name, which moduleNamed turns back into null.
    binWriteString(file, moduleNameOf(member.module()));
    switch (member.typeCode_) {
    case MemberTypeCode::nestedClass:
        // Only the class's number is written, not its contents, so the loader needs a class table
        // with the same numbering.
        binWriteInt32(file, member.nestedClass_ ? classNumberOf(classes, member.nestedClass_) : 0);
        break;
    case MemberTypeCode::include:
        binWriteString(file, moduleNameOf(member.includedModule_));
        binWriteBool16(file, member.includeOption_);
        break;
    case MemberTypeCode::directive:
        binWriteString(file, member.directiveText());
        break;
    case MemberTypeCode::verbatim:
        binWriteString(file, member.verbatimText());
        binWriteBool16(file, member.verbatimFramed_);
        break;
    default:
        break;
    }
    binWriteBool16(file, member.hasThrowsClause_);
    binWriteString(file, member.exceptionList_);
    binWriteBool16(file, member.isKey_);
    binWriteBool16(file, member.isMandatory_);
    binWriteString(file, member.constraintText());
    binWriteString(file, member.defaultValueText());
    binWriteString(file, member.columnTypeText());
    binWriteString(file, member.referenceText());
    binWriteBool16(file, member.usesLinkTable_);
}

// Writes the clipboard record that readMemberFromArchive reads back. It has no version, so both
// functions must change together, field by field. copyTable numbers the classes that are copied
// along, which lets links among them be tied to their pasted copies and not to the classes they
// came from.
void writeMemberToArchive(ClassMember& member, MemoryArchive& main, MemoryArchive& dataTypes, MemoryArchive& nested,
                          const ClassNumberTable& copyTable)
{
    main.writeInt(memberArchiveMarker);
    main.writeString(member.name_);
    // The reader goes by this kind: for 1 it replaces the name by that of the class pasted into,
    // for 2 by the destructor's name.
    main.writeInt(member.specialOperationKind());
    main.writeByte(member.isStatic_);
    main.writeInt(member.visibility_);
    main.writeInt(member.typeCode_);
    main.writeString(member.comment_);
    main.writeString(member.secondComment_);
    main.writeByte(member.isVirtual_);
    main.writeByte(member.operationFlagC_);
    main.writeByte(member.operationFlagB_);
    main.writeString(member.returnType_);
    main.writeString(member.parameterText(true));
    main.writeString(member.body_);
    main.writeInt(member.length_);
    main.writeString(member.multiplicity_);
    main.writeString(member.initialValue_);
    ModelClass* referenced = member.referencedClass();
    main.writeString(referenced ? referenced->name() : DynString());
    // Name and number both go in. The reader prefers the number, which leads to a class copied
    // along, and falls back on the name when the number is 0.
    main.writeInt(copyTable.find(referenced));
    main.writeString(member.namedTypeText_);
    main.writeString(member.extraInitText());
    member.putStamp(main);
    main.writeByte(member.isTemplateOperation_);
    main.writeString(member.templateArguments());
    main.writeString(member.modifierText_);
    // The reader runs through its own list of the same six flags; the two lists must keep the same
    // order, as nothing in the archive tells the flags apart.
    for (std::uint8_t flag : {member.auxFlag_, member.needsDefinition_, member.isTransient_, member.languageFlagB_,
                              member.languageFlagC_, member.isReference_})
        main.writeByte(flag);
    if (member.typeCode_ == MemberTypeCode::namedTypeEntry)
        main.writeString(namedTypeNameOf(member));
    main.writeString(moduleNameOf(member.module()));
    switch (member.typeCode_) {
    case MemberTypeCode::include:
        main.writeString(moduleNameOf(member.includedModule_));
        main.writeByte(member.includeOption_);
        break;
    case MemberTypeCode::directive:
        main.writeString(member.directiveText());
        break;
    case MemberTypeCode::verbatim:
        // The framing flag is not in this record, though it is in the file's; a pasted member
        // keeps the value it was made with.
        main.writeString(member.verbatimText());
        break;
    default:
        break;
    }
    main.writeByte(member.hasThrowsClause_);
    main.writeString(member.exceptionList_);
    main.writeByte(member.isKey_);
    main.writeByte(member.isMandatory_);
    main.writeString(member.constraintText());
    main.writeString(member.defaultValueText());
    main.writeString(member.columnTypeText());
    main.writeString(member.referenceText());
    main.writeByte(member.usesLinkTable_);
    // The data type and the nested class come after the member's own fields, where
    // the reader takes them, so that one archive may carry all three (a class payload
    // does, and a nested class carries its own nested classes so).
    if (member.typeCode_ == MemberTypeCode::dataType)
        member.typeItem_->putToArchive(dataTypes);
    if (member.typeCode_ == MemberTypeCode::nestedClass) {
        if (ModelClass* nestedClass = member.nestedClass_) {
            nested.writeString(nestedClass->name());
            // The nested archive is passed as the main one too, so the contents of a class, and of
            // the classes nested in it, follow its name in one stream.
            writeClassToArchive(*nestedClass, nested, dataTypes, nested, copyTable);
        } else {
            // An empty name and a 0 keep the shape the reader expects, a text and then an integer,
            // so the next nested record starts at the right place.
            nested.writeString(DynString());
            nested.writeInt(noNestedRecord);
        }
    }
}

// The main archive is read whole before anything is looked up or made in the
// document, so a record cut short there changes nothing but the new member.
bool readMemberFromArchive(ClassMember& member, MemoryArchive& main, MemoryArchive& dataTypes, MemoryArchive& nested,
                           ClassNumberTable& pasteTable, std::int32_t& classCounter)
{
    // The length is tested first because peekInt needs a whole integer. A false from here has
    // consumed nothing; a false from further down leaves the archives partly read.
    if (main.bytesLeft() < sizeof(std::int32_t) || main.peekInt() != memberArchiveMarker)
        return false;
    main.readIntValue();
    auto readRare = [&](ClassMember::RareField field) {
        member.editRareText(field, [&](DynString& text) {
            main.readString(text);
            return true;
        });
    };
    ModelClass* target = member.owner_;
    DocumentBase* document = member.document();
    DynString name = readArchiveText(main);
    const std::int32_t kind = main.readIntValue();
    // A constructor copied from Account and pasted into Customer becomes Customer. With no class
    // to paste into, it keeps the written name.
    if (kind == 1 && target)
        name = target->name();
    else if (kind == 2)
        name = DynString::fromChars(ModelText::destructorName);
    member.isStatic_ = main.readByteValue();
    member.visibility_ = main.readIntValue();
    member.typeCode_ = main.readIntValue();
    // Only these two type codes are renamed until the class has no attribute of that name; members
    // of other codes keep a name the class may already have.
    if ((member.typeCode_ == MemberTypeCode::classType || member.typeCode_ == MemberTypeCode::classReference) && target) {
        while (target->findAttribute(name.chars()))
            name = incrementNameSuffix(name);
    }
    member.name_ = name;
    main.readString(member.comment_);
    main.readString(member.secondComment_);
    member.isVirtual_ = main.readByteValue();
    member.operationFlagC_ = main.readByteValue();
    member.operationFlagB_ = main.readByteValue();
    main.readString(member.returnType_);
    member.setParameterText(readArchiveText(main).chars());
    main.readString(member.body_);
    member.length_ = main.readIntValue();
    main.readString(member.multiplicity_);
    main.readString(member.initialValue_);
    const DynString className = readArchiveText(main);
    const std::int32_t classNumber = main.readIntValue();
    main.readString(member.namedTypeText_);
    readRare(&ClassMember::RareTexts::extraInit);
    member.getStamp(main);
    member.isTemplateOperation_ = main.readByteValue();
    readRare(&ClassMember::RareTexts::templateArguments);
    main.readString(member.modifierText_);
    for (std::uint8_t* flag : {&member.auxFlag_, &member.needsDefinition_, &member.isTransient_,
                               &member.languageFlagB_, &member.languageFlagC_, &member.isReference_})
        *flag = main.readByteValue();
    // Kept in a local variable, like includedName below, because it may be looked up only after
    // the main archive has proved whole.
    DynString entryName;
    if (member.typeCode_ == MemberTypeCode::namedTypeEntry)
        entryName = readArchiveText(main);
    readArchiveText(main);  // the module: a pasted member's declaration goes nowhere
    DynString includedName;
    switch (member.typeCode_) {
    case MemberTypeCode::include:
        includedName = readArchiveText(main);
        member.includeOption_ = main.readByteValue();
        break;
    case MemberTypeCode::directive:
        readRare(&ClassMember::RareTexts::directive);
        break;
    case MemberTypeCode::verbatim:
        readRare(&ClassMember::RareTexts::verbatim);
        break;
    default:
        break;
    }
    member.hasThrowsClause_ = main.readByteValue();
    main.readString(member.exceptionList_);
    member.isKey_ = main.readByteValue();
    member.isMandatory_ = main.readByteValue();
    readRare(&ClassMember::RareTexts::constraint);
    readRare(&ClassMember::RareTexts::defaultValue);
    readRare(&ClassMember::RareTexts::columnType);
    readRare(&ClassMember::RareTexts::reference);
    member.usesLinkTable_ = main.readByteValue();
    // This one test stands for all the reads above. Past it the document may gain classes, so a
    // step that adds something to the document must stay below it.
    if (!main.isGood())
        return false;

    // A number other than 0 means the class was copied along, so the link goes to its pasted copy
    // even if the document has another class of the same name.
    if (classNumber != 0) {
        member.referencedClass_ = pasteTable.classAt(classNumber);
    } else {
        member.referencedClass_ = document ? document->findClass(className.chars()) : nullptr;
        // A class the document does not know is made under the written name and marked as not
        // generated. With an empty name or no document the link stays null.
        if (!member.referencedClass_ && document && className.length() != 0) {
            auto* madeClass = new ModelClass(document);
            document->addItem(madeClass);
            madeClass->setName(className.chars());
            madeClass->setNotGenerated(true);
            member.referencedClass_ = madeClass;
        }
    }
    if (member.typeCode_ == MemberTypeCode::dataType) {
        // Read only for this type code, as the writer puts a record in this archive only then. A
        // failure here may come after a referenced class has already been added to the document.
        if (!member.typeItem_->getFromArchive(dataTypes))
            return false;
        nameDataTypeMember(member);
    }
    if (member.typeCode_ == MemberTypeCode::namedTypeEntry)
        member.resolveNamedType(entryName.chars());
    member.setModule(nullptr);
    if (member.typeCode_ == MemberTypeCode::include)
        member.includedModule_ = moduleNamed(document, includedName);
    if (member.typeCode_ == MemberTypeCode::nestedClass) {
        readArchiveText(nested);  // the name the class had; it takes the member's
        // Too few bytes for peekInt make the archive bad, so a caller that goes on with the same
        // archive sees the failure as well.
        if (nested.bytesLeft() < sizeof(std::int32_t))
            nested.markBad();
        if (!nested.isGood())
            return false;
        if (nested.peekInt() != nestedRecordFollows) {
            nested.readIntValue();
        } else {
            const DynString outerName = target ? target->fullName() : DynString();
            // Adds underscores until the document has no class of the full name: Inner, then
            // Inner_, then Inner__. The member's own name changes with it, as the class is named
            // after the member. Without a document the first pass ends the loop.
            for (;;) {
                DynString full = outerName;
                full.appendChars(ModelClass::nestedSeparator);
                full.append(member.name_);
                if (!document || !document->findClass(full.chars()))
                    break;
                member.name_.appendChars("_");
            }
            // Each nested class takes the next slot: with the counter at 4 it gets slot 5. The
            // slots must follow the numbering used when copying, since the class numbers in the
            // member records are looked up in this same table. A slot that is already filled gives
            // its class, and no second one is made.
            ++classCounter;
            ModelClass* nestedClass = pasteTable.classAt(classCounter);
            if (!nestedClass) {
                nestedClass = new ModelClass(document, &member);
                pasteTable.setAt(classCounter, nestedClass);
            }
            // Needed for a class that came from the table; one made just above already has the
            // member from its constructor.
            nestedClass->setHoldingMember(&member);
            member.nestedClass_ = nestedClass;
            // Named before its contents are read, because a constructor inside takes its class's
            // name and deeper nested classes build their full names on it.
            nestedClass->setName(member.name_.chars());
            if (!readClassFromArchive(*nestedClass, nested, dataTypes, nested, pasteTable, classCounter))
                return false;
            // Added only once its contents are read. After a failed read the class is not added
            // here, yet the member and the paste table still point to it.
            if (document)
                document->addItem(nestedClass);
        }
    }
    // The notices go out last, when the name and the links are set; every early return above skips
    // them.
    if (target)
        target->memberChanged(&member, false);
    if (document)
        document->itemChanged(0, &member);
    return true;
}

DynString ClassMember::nameForCopyOf(const ClassMember& other) const
{
    // The name comes from the class of this member, not of the other one: a constructor of Account
    // copied for a member of Customer is called Customer. Without a class the other's name is
    // kept.
    if (other.isConstructor() && owner_)
        return owner_->name();
    if (other.isDestructor())
        return DynString::fromChars(ModelText::destructorName);
    return other.name_;
}

// Fits the member to the document its class now belongs to: document() must already answer that
// one, since the type item moves there and the links are sought there. The caller passes the class
// the member referred to, of which only the full name is used. Names are gathered before the links
// that lead to them are cleared.
void ClassMember::moveWithOwner(ModelClass* referenced)
{
    // The member is its own model here: its class may have another name by now, and the qualified
    // name built below has to contain the right one.
    if (isConstructor() || isDestructor())
        name_ = nameForCopyOf(*this);
    // The column fields, the framing and the texts of other kinds are as on a new member.
    isKey_ = 0;
    isMandatory_ = 0;
    usesLinkTable_ = 0;
    verbatimFramed_ = 1;
    // A member without rare texts has nothing to clear. The extra init text and the template
    // arguments are not in these lists and stay with the member.
    if (rare_) {
        for (DynString* text : {&rare_->constraint, &rare_->defaultValue, &rare_->columnType, &rare_->reference})
            text->clear();
        if (typeCode_ != MemberTypeCode::directive)
            rare_->directive.clear();
        if (typeCode_ != MemberTypeCode::verbatim)
            rare_->verbatim.clear();
    }
    if (typeCode_ != MemberTypeCode::include)
        includeOption_ = 0;
    // These two links are dropped for good; takeLinksNamedAs does not seek them again.
    relation_ = nullptr;
    partnerMember_ = nullptr;
    // The type item takes the qualified name; a nested class is found by it as well.
    QualifiedNameBuffer buffer;
    // A view owns no characters, so the buffer must stay in scope until the last use below; the
    // nested class's name is copied for the later lookup.
    const std::string_view qualified = qualifiedNameIn(buffer);
    const DynString nestedName = typeCode_ == MemberTypeCode::nestedClass
                                     ? DynString::fromBytes(qualified.data(), std::uint32_t(qualified.size()))
                                     : DynString();
    typeItem_->moveToDocument(document(), qualified);
    // Only an entry's member finds its entry again by name.
    const DynString namedType = typeCode_ == MemberTypeCode::namedTypeEntry ? namedTypeNameOf(*this) : DynString();
    // Fetched before the declaration unit leaves its document, so that the old module's name is
    // still at hand for the search.
    SourceModule* module = this->module();
    declarationUnit_.leaveDocument();
    takeLinksNamedAs(referenced, namedType, module, includedModule_, nestedName);
}

// Ties the member to the items of its own document that bear the names of the ones given. The
// pointers may belong to another document, so only their names are read and they are never stored.
// Each link is cleared or replaced outright, so a failed search cannot leave one pointing to the
// old document.
void ClassMember::takeLinksNamedAs(const ModelClass* referenced, const DynString& namedType, const SourceModule* module,
                                   const SourceModule* included, const DynString& nestedName)
{
    DocumentBase* document = this->document();
    referencedClass_ = nullptr;
    if (referenced && document) {
        referencedClass_ = document->findClass(referenced->fullName().chars());
        // A missing class is made as a placeholder that is not generated, whereas a missing module
        // just leaves its link null.
        if (!referencedClass_) {
            referencedClass_ = new ModelClass(document);
            document->addItem(referencedClass_);
            referencedClass_->setName(referenced->fullName().chars());
            referencedClass_->setNotGenerated(true);
        }
    }
    namedTypeEntry_ = nullptr;
    if (typeCode_ == MemberTypeCode::namedTypeEntry)
        resolveNamedType(namedType.chars());
    setModule(module ? moduleNamed(document, module->name()) : nullptr);
    nestedClass_ = nullptr;
    // The answer is ignored: if the class found is already held, or encloses the member, the
    // member simply gets a new one, as it does when none is found.
    if (typeCode_ == MemberTypeCode::nestedClass)
        attachNestedClass(*this, document ? document->findClass(nestedName.chars()) : nullptr);
    // The argument is a copy of the pointer, so clearing the field first does not lose the module
    // whose name is sought below.
    includedModule_ = nullptr;
    if (typeCode_ == MemberTypeCode::include && included)
        includedModule_ = moduleNamed(document, included->name());
}

}  // namespace modelyard
