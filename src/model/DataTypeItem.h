#pragma once
// A user data type of the model: an enumeration with its literals, or an alias.

#include "model/DataTypeUnit.h"
#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "model/ModelItemBase.h"

#include <cstdint>
#include <string_view>

namespace modelyard {

class AppDialog;
class ClassMember;
class DocumentBase;
class FileStream;
class FindDialog;
class ItemDataComboBox;
class KitWindow;
class ItemDataList;
class MemoryArchive;
class SourceModule;
class TextReplacement;

// Stored in the model file and the clipboard: never renumber.
enum class DataTypeForm : int { enumeration = 0, alias = 1 };

class DataTypeLiteral : public ObjectBase {
public:
    explicit DataTypeLiteral(const char* text) : text_(DynString::fromChars(text)) {}

    DynString& textOfEntry() { return text_; }
    const DynString& textOfEntry() const { return text_; }
    void load(FileStream& file);
    void save(FileStream& file) const;

private:
    DynString text_;
};

// A free data type lives in its document's data-type list and is generated into a
// source module through its own unit. A member-owned one belongs to a member, has no
// module, and becomes the member's type when the member declares it.
class DataTypeItem : public ModelItemBase {
public:
    // A free item in the given module.
    DataTypeItem(DocumentBase* document, SourceModule* module);
    // A free item in the document's selected module.
    explicit DataTypeItem(DocumentBase* document);
    // The member's own item: of the document of the member's class, without module.
    explicit DataTypeItem(ClassMember* ownerMember);
    DataTypeItem(ClassMember* ownerMember, FromRecord);
    // Leaves the document's data-type list, telling the views; its unit leaves its module.
    // Its editor goes first.
    ~DataTypeItem() override;

    // No edit right in a module that may not be changed; a member's item has the
    // member's right.
    bool mayChange() const override;
    // The change notice: the module and the views learn of it.
    virtual void changed();

    // A named free item of a document is shown by the views.
    void setName(const char* name);
    const DynString& nameRef() const { return name_; }
    DynString& comment() { return comment_; }
    const DynString& comment() const { return comment_; }
    void setComment(const char* comment) { comment_.assignChars(comment); }
    DynString& definition() { return definition_; }
    const DynString& definition() const { return definition_; }
    void setDefinition(const char* definition) { definition_.assignChars(definition); }
    DataTypeForm form() const { return form_; }
    void setForm(DataTypeForm form) { form_ = form; }
    // The unit generates nothing: the type comes from an analysed file outside the project.
    std::uint8_t notGenerated() const { return notGenerated_; }
    void setNotGenerated(std::uint8_t flag) { notGenerated_ = flag; }
    // DataTypeLiteral entries, in order.
    ItemList& literals() { return literals_; }
    void appendLiteral(const char* text);

    DocumentBase* document() const { return document_; }
    void setDocument(DocumentBase* document);
    bool isMemberOwned() const { return memberOwned_ != 0; }
    ClassMember* ownerMember() const { return ownerMember_; }
    // A member's item is named after the member's qualified name.
    void syncNameWithMember();
    // A member-owned item, or one without a document, has no module; a free one goes
    // to the document's selected module.
    void setMemberOwned(bool memberOwned);

    // The unit's module; a free item of a document without one gets the selected module.
    SourceModule* module();
    void setModule(SourceModule* module) { unit_.setModule(module); }
    // To the end of the module's unit list.
    void relinkModule(SourceModule* module) { unit_.moveToEnd(module); }
    DataTypeUnit& moduleUnit() { return unit_; }

    // The item's one editor: made over the parent when there is none, then shown,
    // raised and focused. The editor forgets the item when it closes.
    void openEditor(KitWindow* parent);
    AppDialog* editor() const { return editor_; }
    void editorClosed() { editor_ = nullptr; }

    // An enumeration's literals at the end of the combo box; nothing for an alias.
    void fillLiteralChoices(ItemDataComboBox& combo);
    // The literals whatever the form.
    void insertLiterals(ItemDataComboBox& combo);
    void insertLiterals(ItemDataList& list);

    // Searches and replaces in the name, definition, comment and literals; false when
    // the run stopped here.
    bool findReplace(FindDialog& dialog);
    // Replaces a name in the name, the definition and the comment; no notice.
    void replaceWord(const TextReplacement& replacement);

    // The model-file record, read under the version word of the file being read.
    void load(FileStream& file);
    void save(FileStream& file) const;
    // The clipboard record. A module named there that the document lacks is made from
    // the default module. False when the record was damaged.
    void putToArchive(MemoryArchive& archive) const;
    bool getFromArchive(MemoryArchive& archive);
    // Texts, literals and stamp; the module of the same name in this item's document.
    void copyFrom(const DataTypeItem& other);
    // Moves the item into the document, under the name, as copyFrom would copy it there:
    // it keeps all else it has and takes the document's module of its module's name.
    // The name is written over the old one, in its storage where it fits.
    void moveToDocument(DocumentBase* document, std::string_view name);

private:
    DataTypeItem(DocumentBase* document, SourceModule* module, FromRecord);
    // Every change of the name goes through here, which keeps the document's index by name.
    void storeName(const DynString& name);
    // This document's module of the module's name (of any document); none without one.
    void takeModuleNamedAs(const SourceModule* module);

    DynString name_;
    mutable ItemList literals_;  // walking it moves its cursor
    DynString definition_;
    DynString comment_;
    DocumentBase* document_;
    DataTypeUnit unit_;
    ClassMember* ownerMember_ = nullptr;
    AppDialog* editor_ = nullptr;
    // The small fields together, so that they take no padding between the large ones.
    DataTypeForm form_ = DataTypeForm::alias;
    std::uint8_t notGenerated_ = 0;
    std::uint8_t memberOwned_ = 0;
};

// Over the document's data types: the item's name, with the item as its data, at
// the end of the combo box; none is skipped. Always 0, so that the walk goes on.
int addItemChoice(DataTypeItem* item, ItemDataComboBox& combo);

}  // namespace modelyard
