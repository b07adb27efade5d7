#pragma once
// A member of a class: an attribute, an operation, a relational column, or one of the
// other things a class body holds (nested class, include, directive, comment, text).

#include "model/MemberUnit.h"
#include "foundation/DynString.h"
#include "foundation/SlotPool.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelItemBase.h"
#include "model/ParameterList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace modelyard {

class ClassNumberTable;
class DocumentBase;
class FileStream;
class FindDialog;
class KitWindow;
class MemoryArchive;
class ModelClass;
class NamedTypeEntry;
class Relation;
class SourceModule;
class TypedefItem;
class TextReplacement;
class WordRenames;

// What a member is follows from its MemberTypeCode. A member always belongs to one
// class, whose member list owns it; it owns its DataTypeItem (its type for code 17),
// its nested class (code 25) and its declaration unit. Setters assign without side
// effects and test no edit right: dialogs and find/replace ask mayChange first.
class ClassMember : public ModelItemBase {
    // The records carry the stored fields as they are, without the rules of the setters.
    friend void loadClassMember(ClassMember& member, FileStream& file, const ClassNumberTable& classes);
    friend void saveClassMember(ClassMember& member, FileStream& file, const ClassNumberTable& classes);
    friend void writeMemberToArchive(ClassMember& member, MemoryArchive& main, MemoryArchive& dataTypes,
                                     MemoryArchive& nested, const ClassNumberTable& copyTable);
    friend bool readMemberFromArchive(ClassMember& member, MemoryArchive& main, MemoryArchive& dataTypes,
                                      MemoryArchive& nested, ClassNumberTable& pasteTable, std::int32_t& classCounter);

public:
    // Joins the member list of the owner, without a change notice.
    explicit ClassMember(ModelClass* owner);
    // The same for the member of a model-file record: loadClassMember gives it its
    // stamp, multiplicity and comments.
    ClassMember(ModelClass* owner, FromRecord);
    ~ClassMember() override;
    ClassMember(const ClassMember&) = delete;
    ClassMember& operator=(const ClassMember&) = delete;
    // Members take slots of a pool: a large model holds hundreds of thousands of them.
    static void* operator new(std::size_t size) { return PooledSlots<ClassMember>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<ClassMember>::give(block, size); }

    // The owner class's edit right, and the module's when the member has one.
    bool mayChange() const override;
    // Stamp, unit, class, relations (with notifyRelations), document and views, in
    // that order.
    virtual void changed(bool notifyRelations);
    // Whether a text may become the initial value; every text may.
    virtual bool acceptsInitialValue(const char* text) const;

    ModelClass* ownerClass() const { return owner_; }
    // Leaves the old owner's list (with its removal notice) and joins the new one's.
    void setOwnerClass(ModelClass* owner);
    DocumentBase* document() const;

    // Type.
    std::int32_t typeCode() const { return typeCode_; }
    void setTypeCode(std::int32_t code) { typeCode_ = code; }
    // Code 18 stands for its entry's code; an entry that is missing reads as code 7.
    std::int32_t effectiveTypeCode() const;
    NamedTypeEntry* namedTypeEntry() const { return namedTypeEntry_; }
    void setNamedTypeEntry(NamedTypeEntry* entry) { namedTypeEntry_ = entry; }
    // Code 18 with the document's entry of that name, or, when it has none, code 7
    // with the name as its type text.
    void resolveNamedType(const char* name);
    // Classifies the text with the document and sets the code and what goes with it.
    void setTypeFromText(const char* text);
    // The class of the type (codes 4 and 8); a class that left the document is forgotten.
    ModelClass* referencedClass();
    // The class as last set, unchecked: it may have left the document since. Threads
    // read it so, where referencedClass would forget it.
    ModelClass* referencedClassAsSet() const { return referencedClass_; }
    void setReferencedClass(ModelClass* modelClass) { referencedClass_ = modelClass; }
    void resolveReferencedClass(const char* name);
    DynString typeDisplayText();
    DynString typeDeclarationText();
    // The shown type with the class's full name, cut to the buffer.
    void typeTextInto(char* buffer, std::size_t size);
    // The class's full name and the template arguments in brackets.
    DynString referencedClassText();

    // Names.
    const DynString& nameRef() const { return name_; }
    void setName(const char* name) { name_.assignChars(name); }
    // The owner's full name, the scope separator and the name.
    DynString qualifiedName() const;
    // Where qualifiedNameIn puts the name together: most names fit the short text.
    struct QualifiedNameBuffer {
        char shortText[128];
        std::string longText;
    };
    // The same text in the buffer, for a caller that copies it where it goes.
    std::string_view qualifiedNameIn(QualifiedNameBuffer& buffer) const;

    // Multiplicity: the default, a typedef's name, or an array size.
    DynString multiplicity(bool asShown) const;
    const DynString& storedMultiplicity() const { return multiplicity_; }
    void setMultiplicity(const char* text);
    bool isDefaultMultiplicity() const;
    bool multiplicityIsTypedef() const { return multiplicityTypedef() != nullptr; }
    // The typedef the multiplicity names, none when it names none.
    TypedefItem* multiplicityTypedef() const;
    bool hasArrayMultiplicity() const;

    // Operations.
    bool isConstructorNamed(const char* className) const;
    bool isConstructor() const;
    bool isDestructor() const;
    // 1 constructor, 2 destructor, 0 otherwise.
    std::int32_t specialOperationKind() const;
    bool isAbstractOperation() const;
    bool returnTypeMentionsKeyword() const;
    ParameterList& parameters() { return parameters_; }
    DynString parameterText(bool withDefaults) const { return parameters_.text(withDefaults); }
    void appendParameterText(std::string& out, bool withDefaults) const { parameters_.appendText(out, withDefaults); }
    void setParameterText(const char* text) { parameters_.parse(text); }
    bool sameSignatureAs(const ParameterList& other) const { return parameters_.sameSignature(other); }
    // Takes the other's defaults, keeping its own parameters.
    void keepDefaultsOf(const ParameterList& other) { parameters_.copyDefaultsFrom(other); }
    void copyParameters(const ParameterList& other) { parameters_.copyFrom(other); }
    // The other's parameters with this list's old defaults.
    void copyParametersKeepingDefaults(const ParameterList& other);

    // The initial value; a change touches the modules of the owner's constructors.
    bool setInitialValue(const char* text);
    const DynString& initialValue() const { return initialValue_; }

    // Flags with rules.
    bool isStatic() const;
    void setStatic(bool flag) { isStatic_ = flag ? 1 : 0; }
    // Only in documents of flavour B, never for operations, data types and nested classes.
    bool needsDefinition() const;
    void setNeedsDefinition(bool flag) { needsDefinition_ = flag ? 1 : 0; }

    // Module: the declaration unit's.
    MemberUnit& declarationUnit() { return declarationUnit_; }
    SourceModule* module() const { return declarationUnit_.module(); }
    void setModule(SourceModule* module) { declarationUnit_.setModule(module); }

    // Owned parts and links.
    DataTypeItem* typeItem() const { return typeItem_; }
    ModelClass* nestedClass() const { return nestedClass_; }
    void setNestedClass(ModelClass* nested) { nestedClass_ = nested; }
    Relation* relation() const { return relation_; }
    void setRelation(Relation* relation) { relation_ = relation; }
    ClassMember* partnerMember() const { return partnerMember_; }
    void setPartnerMember(ClassMember* partner) { partnerMember_ = partner; }
    SourceModule* includedModule() const { return includedModule_; }
    void setIncludedModule(SourceModule* module) { includedModule_ = module; }

    // Plain texts.
    const DynString& comment() const { return comment_; }
    void setComment(const char* text) { comment_.assignChars(text); }
    const DynString& secondComment() const { return secondComment_; }
    void setSecondComment(const char* text) { secondComment_.assignChars(text); }
    const DynString& returnType() const { return returnType_; }
    void setReturnType(const char* text) { returnType_.assignChars(text); }
    const DynString& body() const { return body_; }
    void setBody(const char* text) { body_.assignChars(text); }
    const DynString& namedTypeText() const { return namedTypeText_; }
    void setNamedTypeText(const char* text) { namedTypeText_.assignChars(text); }
    const DynString& extraInitText() const { return rareText(&RareTexts::extraInit); }
    void setExtraInitText(const char* text) { setRareText(&RareTexts::extraInit, text); }
    const DynString& directiveText() const { return rareText(&RareTexts::directive); }
    void setDirectiveText(const char* text) { setRareText(&RareTexts::directive, text); }
    const DynString& verbatimText() const { return rareText(&RareTexts::verbatim); }
    void setVerbatimText(const char* text) { setRareText(&RareTexts::verbatim, text); }
    const DynString& auxText() const { return rareText(&RareTexts::aux); }
    void setAuxText(const char* text) { setRareText(&RareTexts::aux, text); }
    const DynString& modifierText() const { return modifierText_; }
    void setModifierText(const char* text) { modifierText_.assignChars(text); }
    const DynString& templateArguments() const { return rareText(&RareTexts::templateArguments); }
    void setTemplateArguments(const char* text) { setRareText(&RareTexts::templateArguments, text); }
    const DynString& exceptionList() const { return exceptionList_; }
    void setExceptionList(const char* text) { exceptionList_.assignChars(text); }
    const DynString& constraintText() const { return rareText(&RareTexts::constraint); }
    void setConstraintText(const char* text) { setRareText(&RareTexts::constraint, text); }
    const DynString& defaultValueText() const { return rareText(&RareTexts::defaultValue); }
    void setDefaultValueText(const char* text) { setRareText(&RareTexts::defaultValue, text); }
    const DynString& columnTypeText() const { return rareText(&RareTexts::columnType); }
    void setColumnTypeText(const char* text) { setRareText(&RareTexts::columnType, text); }
    const DynString& referenceText() const { return rareText(&RareTexts::reference); }
    void setReferenceText(const char* text) { setRareText(&RareTexts::reference, text); }

    // Plain values.
    std::int32_t visibility() const { return visibility_; }
    void setVisibility(std::int32_t visibility) { visibility_ = visibility; }
    std::int32_t length() const { return length_; }
    void setLength(std::int32_t length) { length_ = length; }
    bool isVirtual() const { return isVirtual_ != 0; }
    void setVirtual(bool flag) { isVirtual_ = flag ? 1 : 0; }
    bool isReference() const { return isReference_ != 0; }
    void setReference(bool flag) { isReference_ = flag ? 1 : 0; }
    bool operationFlagB() const { return operationFlagB_ != 0; }
    void setOperationFlagB(bool flag) { operationFlagB_ = flag ? 1 : 0; }
    bool operationFlagC() const { return operationFlagC_ != 0; }
    void setOperationFlagC(bool flag) { operationFlagC_ = flag ? 1 : 0; }
    bool isTemplateOperation() const { return isTemplateOperation_ != 0; }
    void setTemplateOperation(bool flag) { isTemplateOperation_ = flag ? 1 : 0; }
    bool hasThrowsClause() const { return hasThrowsClause_ != 0; }
    void setThrowsClause(bool flag) { hasThrowsClause_ = flag ? 1 : 0; }
    bool isKey() const { return isKey_ != 0; }
    void setKey(bool flag) { isKey_ = flag ? 1 : 0; }
    bool isMandatory() const { return isMandatory_ != 0; }
    void setMandatory(bool flag) { isMandatory_ = flag ? 1 : 0; }
    bool usesLinkTable() const { return usesLinkTable_ != 0; }
    void setUsesLinkTable(bool flag) { usesLinkTable_ = flag ? 1 : 0; }
    std::uint8_t includeOption() const { return includeOption_; }
    void setIncludeOption(std::uint8_t option) { includeOption_ = option; }
    bool isVerbatimFramed() const { return verbatimFramed_ != 0; }
    void setVerbatimFramed(bool flag) { verbatimFramed_ = flag ? 1 : 0; }
    bool auxFlag() const { return auxFlag_ != 0; }
    void setAuxFlag(bool flag) { auxFlag_ = flag ? 1 : 0; }
    bool isTransient() const { return isTransient_ != 0; }
    void setTransient(bool flag) { isTransient_ = flag ? 1 : 0; }
    bool languageFlagB() const { return languageFlagB_ != 0; }
    void setLanguageFlagB(bool flag) { languageFlagB_ = flag ? 1 : 0; }
    bool languageFlagC() const { return languageFlagC_ != 0; }
    void setLanguageFlagC(bool flag) { languageFlagC_ = flag ? 1 : 0; }

    // The member of a class that moved to another document (ModelClass::moveToDocument)
    // takes its place there: its class, named type, modules and nested class are found
    // again by name, a constructor or destructor takes its name in the class, and the
    // column fields, the framing of verbatim text, texts of other kinds, relation and
    // partner are as on a new member; all else stays. `referenced` is its class as the
    // old document saw it, asked (referencedClass) before any class moved.
    void moveWithOwner(ModelClass* referenced);

    // Takes the user's texts of another version of the member (with `full`, the
    // signature and name too) and its place in the source's module.
    void takeOverTexts(ClassMember& source, bool full);

    // Its two windows, both owned: the editor window and the property dialog (see
    // MemberWindows.h). A window that closes forgets itself here; a member that goes
    // deletes the ones still open.
    // Makes the editor window once and shows, raises and focuses it.
    void openEditor(KitWindow* parent);
    ObjectBase* editorWindow() const { return editorWindow_; }
    void setEditorWindow(ObjectBase* window) { editorWindow_ = window; }
    void editorClosed() { editorWindow_ = nullptr; }
    ObjectBase* propertyDialog() const { return propertyDialog_; }
    void setPropertyDialog(ObjectBase* dialog) { propertyDialog_ = dialog; }
    void forgetPropertyDialog() { propertyDialog_ = nullptr; }
    // Deletes the open property dialog, if any, without applying it.
    void closePropertyDialog();
    // Deletes the open dialog of the relation the member implements (for a pair, the
    // one the pair keeps), if any, without applying it.
    void closeRelationDialog();

    // Texts for the user; find and replace are in ClassMember-search.cpp.
    DynString reportText() const;
    // Searches every text of the member, its data type and its relation; false when
    // the run stopped here.
    bool findReplace(FindDialog& dialog);
    // Replaces a name (or many) everywhere in the member's texts, each change followed
    // by its notice.
    void replaceWord(const TextReplacement& replacement);
    // Whether a text of the member holds a name the renames change: every text that
    // replaceWord renames is asked, whatever the member's kind.
    bool holdsRenamedWord(const WordRenames& renames) const;

private:
    // Texts that most members leave empty (column details, directive and verbatim text,
    // the aux text, extra initialisers, template arguments) live in a block made when
    // the first of them gets text: a member without them is smaller by their size.
    struct RareTexts {
        DynString extraInit;
        DynString directive;
        DynString verbatim;
        DynString aux;
        DynString templateArguments;
        DynString constraint;
        DynString defaultValue;
        DynString columnType;
        DynString reference;
    };
    using RareField = DynString RareTexts::*;
    // The one empty text that stands for a field of a block not made; never written.
    static const DynString& noText()
    {
        static const DynString empty;
        return empty;
    }
    const DynString& rareText(RareField field) const { return rare_ ? rare_.get()->*field : noText(); }
    void setRareText(RareField field, const char* text);
    // Runs edit(DynString&) on the field; without a block, on an empty text that is kept
    // (making the block) only when the edit leaves text in it. Answers edit's result.
    template <class Edit>
    bool editRareText(RareField field, Edit&& edit)
    {
        if (rare_)
            return edit(rare_.get()->*field);
        DynString text;
        const bool result = edit(text);
        if (text.length() != 0)
            rareTexts().*field = std::move(text);
        return result;
    }
    RareTexts& rareTexts();

    // The name a copy of the other member takes in this member's class: a constructor
    // is named after the class, a destructor by the destructor name.
    DynString nameForCopyOf(const ClassMember& other) const;
    // The links of a moved member, from what it linked to in the old document: each by
    // its name in this member's document; a class it lacks is made.
    void takeLinksNamedAs(const ModelClass* referenced, const DynString& namedType, const SourceModule* module,
                          const SourceModule* included, const DynString& nestedName);
    // A text's change notice in replaceWord; a column text also stamps the member time.
    bool replaceIn(DynString& text, const TextReplacement& replacement);
    bool replaceInRare(RareField field, const TextReplacement& replacement);
    DynString typeText(bool declared, bool qualified, const char* noClassText);
    // Touches the module of every constructor of the owner, without notice.
    void touchConstructorModules();

    DynString modifierText_;
    MemberUnit declarationUnit_;
    DynString name_;
    DynString multiplicity_;
    ModelClass* referencedClass_ = nullptr;
    DynString namedTypeText_;
    SourceModule* includedModule_ = nullptr;
    ModelClass* nestedClass_ = nullptr;
    ModelClass* owner_;
    NamedTypeEntry* namedTypeEntry_ = nullptr;
    DynString comment_;
    DynString secondComment_;
    DynString returnType_;
    ParameterList parameters_;
    DynString body_;
    DynString initialValue_;
    DataTypeItem* typeItem_ = nullptr;
    Relation* relation_ = nullptr;
    ClassMember* partnerMember_ = nullptr;
    DynString exceptionList_;
    std::unique_ptr<RareTexts> rare_;
    // The own data type lives in the member's block (one allocation less per member);
    // the destructor ends it where it always went, before the nested class.
    std::optional<DataTypeItem> typeItemStorage_;
    ObjectBase* editorWindow_ = nullptr;
    ObjectBase* propertyDialog_ = nullptr;
    // The small fields together, so that they take no padding between the large ones.
    std::int32_t visibility_ = MemberVisibility::none;
    std::int32_t typeCode_ = 0;
    std::int32_t length_ = 1;
    std::uint8_t isKey_ = 0;
    std::uint8_t isMandatory_ = 0;
    std::uint8_t usesLinkTable_ = 0;
    std::uint8_t includeOption_ = 0;
    std::uint8_t verbatimFramed_ = 1;
    std::uint8_t needsDefinition_ = 0;
    std::uint8_t isReference_ = 0;
    std::uint8_t auxFlag_ = 0;
    std::uint8_t isTransient_ = 0;
    std::uint8_t languageFlagB_ = 0;
    std::uint8_t languageFlagC_ = 0;
    std::uint8_t isStatic_ = 0;
    std::uint8_t isVirtual_ = 0;
    std::uint8_t operationFlagC_ = 0;
    std::uint8_t operationFlagB_ = 0;
    std::uint8_t isTemplateOperation_ = 0;
    std::uint8_t hasThrowsClause_ = 0;
};

}  // namespace modelyard
