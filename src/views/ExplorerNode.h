#pragma once
// ExplorerNode and its eleven kinds: what one row of a model explorer page stands
// for, its text, image and children, the text its editor shows and takes back, and
// the commands of its context menu.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"
#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class DataTypeItem;
class ExplorerPage;
class KitBitmap;
class ModelClass;
class ModelExplorerWindow;
class ModelItemBase;
class ModuleUnit;
enum class ModuleUnitKind : int;
class OutlineItem;
class OutlineList;
class ProjectDocument;
class SourceModule;

enum class ExplorerNodeKind : std::uint16_t {
    document = 1,
    classesFolder = 2,
    modulesFolder = 3,
    dataTypesFolder = 4,
    modelClass = 5,
    member = 6,
    dataType = 7,
    module = 8,
    unit = 9,
    searchRoot = 10,
    historyRoot = 11,
};

// A node belongs to the row that holds it and never owns its item. A node whose item
// was deleted stays until its row goes: isStillValid tells it apart by looking the
// item's address up in the document's lists, never touching the item, and every
// command of a node first asks it.
class ExplorerNode : public ObjectBase {
public:
    // The context-menu commands every kind takes.
    struct Command {
        static constexpr std::uint16_t closeRow = 9141;
        static constexpr std::uint16_t openRow = 9142;
        static constexpr std::uint16_t closeParent = 9143;
        static constexpr std::uint16_t newPages = 9144;
        static constexpr std::uint16_t newDocumentPage = 9145;
        static constexpr std::uint16_t newNodePage = 9146;
        static constexpr std::uint16_t closePage = 9147;
        static constexpr std::uint16_t search = 9148;
        static constexpr std::uint16_t displayOptions = 9151;
        static constexpr std::uint16_t addClasses = 9153;
        static constexpr std::uint16_t newModule = 9154;
        static constexpr std::uint16_t newDataType = 9155;
        static constexpr std::uint16_t classWindow = 9156;
        static constexpr std::uint16_t classProperties = 9157;
        static constexpr std::uint16_t classSecondary = 9158;
        static constexpr std::uint16_t newMember = 9159;
        static constexpr std::uint16_t deleteClass = 9160;
        static constexpr std::uint16_t memberEditor = 9161;
        static constexpr std::uint16_t memberDialog = 9162;
        static constexpr std::uint16_t deleteMember = 9163;
        static constexpr std::uint16_t dataTypeEditor = 9164;
        static constexpr std::uint16_t deleteDataType = 9165;
        static constexpr std::uint16_t moduleProperties = 9166;
        static constexpr std::uint16_t deleteModule = 9167;
        static constexpr std::uint16_t unitProperties = 9168;
        static constexpr std::uint16_t deleteUnit = 9169;
    };
    static constexpr std::uint32_t readyText = 2082;
    static constexpr std::uint32_t readOnlyText = 11023;
    static constexpr std::uint32_t unbalancedText = 11017;
    static constexpr std::int32_t unbalancedHelp = 3233;
    static constexpr std::uint32_t scratchModuleText = 11071;
    static constexpr std::uint32_t noClassText = 13111;
    static constexpr std::uint32_t noDataTypeText = 13112;
    static constexpr std::uint32_t newNameText = 1132;
    static constexpr std::int32_t deleteQuestionHelp = 3192;
    static constexpr std::uint32_t classLockedText = 1136;
    static constexpr std::int32_t classLockedHelp = 3196;
    static constexpr std::uint32_t mayNotChangeText = 2054;
    static constexpr std::int32_t mayNotChangeHelp = 3115;

    ExplorerNode(ModelExplorerWindow& explorer, ObjectBase* item, bool editable);
    // The explorer's pages forget the node as the text their editor shows.
    ~ExplorerNode() override;
    ExplorerNode(const ExplorerNode&) = delete;
    ExplorerNode& operator=(const ExplorerNode&) = delete;

    virtual DynString editorText() = 0;
    // False keeps the user on the row.
    virtual bool applyText(const DynString& text) = 0;
    virtual KitString text() = 0;
    virtual ExplorerNodeKind kind() const = 0;
    virtual const KitBitmap* image();
    const KitBitmap* selectedImage() { return image(); }
    virtual void addChildren(OutlineList& list, OutlineItem* row);
    virtual bool isStillValid(const OutlineItem* row) = 0;
    virtual ExplorerNode* clone() = 0;
    // Nothing happens for a node that is no longer valid for its row.
    void onCommand(std::uint16_t id, ExplorerPage& page);
    // The read-only note for an editable kind whose editor cannot change it.
    KitString statusText() const;

    ObjectBase* item() const { return item_; }
    ModelExplorerWindow& explorer() const { return *explorer_; }
    ProjectDocument& document() const;
    bool isEditable() const { return editable_ != 0; }

    // The text goes to the unit's place through an analysed scratch module: false,
    // changing nothing, when the user declines an unbalanced text.
    bool applyUnitText(const DynString& text, ModuleUnit* unit);
    bool confirmUnbalanced(const DynString& text);
    SourceModule* analyseIntoScratchModule(const DynString& text);

protected:
    // The image of a unit's icon id, or of a fixed id.
    static const KitBitmap* imageOf(std::uint16_t id);
    // The kind's own commands; false sends the id on to the common ones.
    virtual bool onKindCommand(std::uint16_t id, ExplorerPage& page);
    // How the old unit gives way to the scratch module's units; by default it goes.
    // False when the text cannot take its place (the refusal has been shown): the
    // old unit stays.
    virtual bool replaceUnit(ModuleUnit* unit, SourceModule* scratch);
    // Whether the scratch module holds a unit of the kind; otherwise the refusal
    // of the text is shown: an item's text that declares no such item would only
    // take the item away.
    static bool declaresKind(SourceModule& scratch, ModuleUnitKind kind, std::uint32_t refusalText);
    // The user may change the item; otherwise the refusal has been shown.
    virtual bool mayChangeItem() { return true; }
    // True when the user may change the item (none: nothing to test); otherwise the
    // refusal is shown: the class notice, or the error of other items.
    bool refuseUnlessChangeable(const ModelItemBase* item, bool isClass);
    // After the question of option 753, when it is on; true to go on.
    bool confirmDeletion(std::uint32_t questionText);
    void setItem(ObjectBase* item) { item_ = item; }

private:
    bool onCommonCommand(std::uint16_t id, ExplorerPage& page, OutlineItem* row);

    ModelExplorerWindow* explorer_;
    std::uint8_t editable_;
    ObjectBase* item_;
};

// Kinds 1 to 4, 10 and 11: the document, its folders and the two page roots.
class DocumentLevelNode : public ExplorerNode {
public:
    DocumentLevelNode(ModelExplorerWindow& explorer, ExplorerNodeKind kind);

    DynString editorText() override;
    bool applyText(const DynString&) override { return true; }
    KitString text() override;
    ExplorerNodeKind kind() const override { return kind_; }
    const KitBitmap* image() override;
    void addChildren(OutlineList& list, OutlineItem* row) override;
    bool isStillValid(const OutlineItem*) override { return true; }
    ExplorerNode* clone() override;

protected:
    bool onKindCommand(std::uint16_t id, ExplorerPage& page) override;

private:
    ExplorerNodeKind kind_;
};

class ClassNode : public ExplorerNode {
public:
    ClassNode(ModelExplorerWindow& explorer, ModelClass* modelClass);

    ModelClass* modelClass() const;
    DynString editorText() override;
    bool applyText(const DynString& text) override;
    KitString text() override;
    ExplorerNodeKind kind() const override { return ExplorerNodeKind::modelClass; }
    const KitBitmap* image() override;
    void addChildren(OutlineList& list, OutlineItem* row) override;
    bool isStillValid(const OutlineItem* row) override;
    ExplorerNode* clone() override;

    // The class the analysis made of an edited text takes the old one's place and
    // what a declaration text does not carry; the old class goes with its unit. A
    // text that declares no class is refused.
    static bool replaceClass(ModelClass* oldClass, ModuleUnit* oldUnit, SourceModule* scratch);

protected:
    bool onKindCommand(std::uint16_t id, ExplorerPage& page) override;
    bool replaceUnit(ModuleUnit* unit, SourceModule* scratch) override;
    bool mayChangeItem() override;
};

class MemberNode : public ExplorerNode {
public:
    MemberNode(ModelExplorerWindow& explorer, ClassMember* member);

    ClassMember* member() const;
    DynString editorText() override;
    bool applyText(const DynString& text) override;
    KitString text() override;
    ExplorerNodeKind kind() const override { return ExplorerNodeKind::member; }
    const KitBitmap* image() override;
    bool isStillValid(const OutlineItem* row) override;
    ExplorerNode* clone() override;

protected:
    bool onKindCommand(std::uint16_t id, ExplorerPage& page) override;
    bool mayChangeItem() override;
};

class DataTypeNode : public ExplorerNode {
public:
    DataTypeNode(ModelExplorerWindow& explorer, DataTypeItem* dataType);

    DataTypeItem* dataType() const;
    DynString editorText() override;
    bool applyText(const DynString& text) override;
    KitString text() override;
    ExplorerNodeKind kind() const override { return ExplorerNodeKind::dataType; }
    const KitBitmap* image() override;
    bool isStillValid(const OutlineItem* row) override;
    ExplorerNode* clone() override;

    // The data type the analysis made of an edited text takes the old one's place;
    // a text that declares no data type is refused.
    static bool replaceDataType(ModuleUnit* oldUnit, SourceModule* scratch);

protected:
    bool onKindCommand(std::uint16_t id, ExplorerPage& page) override;
    bool replaceUnit(ModuleUnit* unit, SourceModule* scratch) override;
    bool mayChangeItem() override;
};

class ModuleNode : public ExplorerNode {
public:
    static constexpr std::uint16_t imageId = 8211;

    ModuleNode(ModelExplorerWindow& explorer, SourceModule* module);

    SourceModule* module() const;
    DynString editorText() override;
    bool applyText(const DynString&) override { return false; }
    KitString text() override;
    ExplorerNodeKind kind() const override { return ExplorerNodeKind::module; }
    const KitBitmap* image() override;
    void addChildren(OutlineList& list, OutlineItem* row) override;
    bool isStillValid(const OutlineItem* row) override;
    ExplorerNode* clone() override;

protected:
    bool onKindCommand(std::uint16_t id, ExplorerPage& page) override;
    bool mayChangeItem() override;
};

class UnitNode : public ExplorerNode {
public:
    UnitNode(ModelExplorerWindow& explorer, ModuleUnit* unit);

    ModuleUnit* unit() const;
    DynString editorText() override;
    bool applyText(const DynString& text) override;
    KitString text() override;
    ExplorerNodeKind kind() const override { return ExplorerNodeKind::unit; }
    const KitBitmap* image() override;
    bool isStillValid(const OutlineItem* row) override;
    ExplorerNode* clone() override;

protected:
    bool onKindCommand(std::uint16_t id, ExplorerPage& page) override;
    bool replaceUnit(ModuleUnit* unit, SourceModule* scratch) override;
    bool mayChangeItem() override;
};

// The texts the editor shows and the search looks into: the generated declaration of
// a unit, and of a member as its class's declaration holds it, without generator
// option C.
DynString explorerUnitText(ModuleUnit& unit);
DynString explorerMemberText(ClassMember& member);

}  // namespace modelyard
