#pragma once
// A class of the model, which is also an entity of the data model.

#include "model/ClassUnit.h"
#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/SlotPool.h"
#include "kit/Rect16.h"
#include "model/ModelItemBase.h"

#include <cstddef>
#include <cstdint>

namespace modelyard {

class BaseClassRef;
class ClassWindow;
class ClassCodeItem;
class ClassMember;
class ClassNumberTable;
class AppDialog;
class DocumentBase;
class FileStream;
class FindDialog;
class ItemDataList;
class MemoryArchive;
class NamedValue;
class ParameterList;
class KitOutputDevice;
class KitWindow;
class SourceModule;
class TextReplacement;
class WordRenames;
class ViewDefinition;
class ViewSettings;
class ViewPlacement;

// A class owns its members, code items, inheritance entries and view placements, and
// is declared in a source module through its embedded unit. It is listed in its
// document's class list (its creator appends it) and, once named, in the document's
// index under its full name. A nested class is held by a member of another class: it
// takes its name from that member and has no module of its own, every module question
// being answered by its outermost class.
class ModelClass : public ModelItemBase {
    friend void loadClass(ModelClass& modelClass, FileStream& file);
    friend void saveClass(ModelClass& modelClass, FileStream& file);
    friend bool readClassFromArchive(ModelClass& modelClass, MemoryArchive& archive, MemoryArchive& dataTypes,
                                     MemoryArchive& nested, ClassNumberTable& pasteTable, std::int32_t& classCounter);

public:
    // Joins an outer class's full name and the name of a class nested in it.
    static constexpr const char* nestedSeparator = "::";

    explicit ModelClass(DocumentBase* document);
    ModelClass(DocumentBase* document, ClassMember* holdingMember);
    // Leaves the index, the views and the document's lists and relations; deletes its
    // holding member, its members, code items, entries and placements.
    ~ModelClass() override;
    ModelClass(const ModelClass&) = delete;
    ModelClass& operator=(const ModelClass&) = delete;
    // Classes take slots of a pool, as members do.
    static void* operator new(std::size_t size) { return PooledSlots<ModelClass>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<ModelClass>::give(block, size); }

    DocumentBase* document() const { return document_; }

    // Names. A class named for the first time joins the module of its name, made
    // from the default module when there is none; renaming keeps the module.
    void setName(const char* name);
    // As setName, but the classes nested in it keep their names (and full names) until
    // they are named again: their members are not walked.
    void setNameAlone(const char* name);
    // A nested class's name is its holding member's.
    DynString name() const { return nameRef(); }
    const DynString& nameRef() const;
    void copyNameBounded(char* buffer, std::size_t size) const;
    DynString qualifiedName() const { return fullName_; }
    const DynString& fullName() const { return fullName_; }
    // The part of the name after its last '.', and the part before it.
    DynString simpleName() const;
    // The simple name without a copy: good while the name stays.
    const char* simpleNameChars() const;
    DynString packagePart() const;
    void updateFullName();
    void registerName();
    // Takes only this class out of the index; another class of the same full name stays.
    void unregisterName();
    bool isNameRegistered() const { return nameRegistered_ != 0; }

    // Nesting. A class read from a file before its holder is known is nested, pending.
    void setHoldingMember(ClassMember* member);
    void markHolderPending();
    ClassMember* holdingMember() const { return holdingMember_; }
    bool isNested() const { return holdingMember_ != nullptr || holderPending_ != 0; }
    // The other class lies inside this one, at any depth.
    bool isOuterOf(const ModelClass* other) const;
    // The class that holds this one's holding member; none for a top-level class.
    ModelClass* outerClass() const;

    // Modules. A nested class never has one.
    ClassUnit& declarationUnit() { return declarationUnit_; }
    void setModule(SourceModule* module);
    void relinkModule(SourceModule* module);
    // The module of the definitions; made (named after the class) when asked to create.
    SourceModule* secondModule(bool create);
    // Kept only for a template, or when it differs from the declaring module.
    void setSecondModule(SourceModule* module);
    void forgetSecondModule() { assignSecondModule(nullptr); }

    // Members and code items, owned.
    ItemList& members() { return members_; }
    ItemList& codeItems() { return codeItems_; }
    // The first member of that name whose effective type code is the code.
    ClassMember* findMember(const char* name, std::int32_t code);
    // The first member of that name that is neither an operation nor a nested class.
    ClassMember* findAttribute(const char* name);
    ClassMember* findOperation(const char* name);
    // An operation of that name, flag B and signature; never one named by string 1132.
    ClassMember* findOperationLike(const char* name, const char* suffix, const ParameterList& parameters,
                                   std::uint8_t operationFlagB);
    ClassMember* firstMemberOfCode(std::int32_t code);
    // The first constructor with an empty parameter list.
    ClassMember* defaultConstructor();
    ClassMember* findIncludeMember(const SourceModule* module);
    ClassMember* findHoldingMemberOf(const ModelClass* nested);
    // Deletes the member when it is one of this class's.
    void removeMember(ClassMember* member);
    // In name order (the first 199 characters); an equal name goes after.
    void addCodeItem(ClassCodeItem* item);
    bool hasContainerMember();
    bool hasInitialisedAttribute();

    // Inheritance entries, owned; each has its mirror in the other class.
    ItemList& baseRefs() { return baseRefs_; }
    ItemList& derivedRefs() { return derivedRefs_; }
    void addBaseRef(ModelClass* base, std::uint8_t flag, std::int32_t access, const char* name, std::int32_t option);
    void addDerivedRef(ModelClass* derived, std::uint8_t flag, std::int32_t access, const char* name,
                       std::int32_t option);
    // The first entry for the class; the list's cursor stays on it.
    BaseClassRef* findBaseRef(const ModelClass* target);
    BaseClassRef* findDerivedRef(const ModelClass* target);
    void moveDerivedBefore(const ModelClass* moving, const ModelClass* anchor);
    void moveDerivedAfter(const ModelClass* moving, const ModelClass* anchor);
    // Its own option word, or one of a class above it.
    bool optionInherited() const;

    // View placements, owned: one per view that lists the class.
    ItemList& placements() { return placements_; }
    ViewPlacement* placementIn(const ViewDefinition* view);

    // Notices.
    bool mayChange() const override;
    virtual void changed(bool notify);
    // A joined, changed or removed operation may change the marker of this class and
    // of the classes below it: each is looked at once, however many paths lead to it.
    virtual void memberChanged(ClassMember* member, bool removed);
    // Sets the marker from the extra text; a changed one is looked for below too.
    void updateMarkerFlag();

    // Plain values.
    const DynString& comment() const { return comment_; }
    void setComment(const char* text) { comment_.assignChars(text); }
    const DynString& secondComment() const { return secondComment_; }
    // The descriptive text of the browsers: the full name and the comment, in
    // MemberTexts.cpp beside the member's.
    DynString reportText() const;
    void setSecondComment(const char* text) { secondComment_.assignChars(text); }
    DynString tagText() const { return tagText_; }
    void setTagText(const char* text) { tagText_.assignChars(text); }
    std::int16_t optionWord() const { return optionWord_; }
    void setOptionWord(std::int16_t word) { optionWord_ = word; }
    bool isNotGenerated() const { return notGenerated_ != 0; }
    void setNotGenerated(bool flag) { notGenerated_ = flag ? 1 : 0; }
    bool isTemplate() const { return isTemplate_ != 0; }
    void setTemplate(bool flag) { isTemplate_ = flag ? 1 : 0; }
    const DynString& templateParameters() const { return templateParameters_; }
    void setTemplateParameters(const char* text) { templateParameters_.assignChars(text); }
    const DynString& extraText() const { return extraText_; }
    void setExtraText(const char* text) { extraText_.assignChars(text); }
    bool hasMarker() const { return markerFlag_ != 0; }
    NamedValue* assignedItem() const { return assignedItem_; }
    void setAssignedItem(NamedValue* item) { assignedItem_ = item; }
    bool showsMembers() const { return showMembers_ != 0; }
    void setShowMembers(bool flag) { showMembers_ = flag ? 1 : 0; }
    bool isDerivedCollapsed() const { return derivedCollapsed_ != 0; }
    void setDerivedCollapsed(bool flag) { derivedCollapsed_ = flag ? 1 : 0; }
    std::int32_t visitCount() const { return visitCount_; }
    void setVisitCount(std::int32_t count) { visitCount_ = count; }

    // Walks, in ClassWalks.cpp. Appends the members that the settings show and the list
    // lacks, in member order, then those of the base classes when the settings ask for
    // inherited members; the list borrows them (its owner detaches them).
    void collectMembers(ItemList& list, const ViewSettings& settings, bool sort);
    // The members collectMembers gives, sorted by the settings, at the end of the list:
    // each with its label under the settings and the member as its data.
    void fillMemberChoices(ItemDataList& list, const ViewSettings& settings);
    // The nested classes and data-type members of the base classes, then the own ones.
    void collectNestedAndDataTypes(ItemList& list);
    // The size of the class's box in the graph diagram, measured on the device: the
    // header alone, or with a line per member shown when the class shows its members
    // or `forceMembers` asks for them. In 32 bits: a long member list is taller than
    // the 16-bit range.
    struct BoxSize {
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    BoxSize boxSize(KitOutputDevice& device, bool forceMembers);

    // Commands, in ClassCommands.cpp. With a view: the view lists the class and none of
    // its base classes; without one: the class has no base entry.
    bool isRootInView(ViewDefinition* view);
    // The first own member whose shown type is the definition anchor, else the same
    // question to the first base class.
    ClassMember* findMarkedMember();
    // The first class along the first base entries, this one last, with a member that
    // needs a definition.
    ModelClass* firstClassNeedingDefinitions();
    // The multiplicity texts of flavour A and their counterparts, either way.
    void convertMultiplicitiesForward();
    void convertMultiplicitiesBack();
    // The class's description for the class browser.
    DynString descriptionText();
    // The last identifier of each template parameter, joined.
    DynString templateArgumentNames() const;
    // Full names in the standard text order.
    int compareName(const ModelClass& other) const;
    // In every member and code item, the name, comment, extra, second and tag texts.
    void replaceWord(const TextReplacement& replacement);
    // The same without the members and code items.
    void replaceOwnWords(const TextReplacement& replacement);
    // Whether a text of a member or code item holds a name the renames change (where
    // none does, replaceOwnWords renames as replaceWord would). Only reads, so several
    // threads may ask of different classes at once.
    bool partsHoldRenamedWord(const WordRenames& renames) const;
    // Searches the class's texts, then its members and code items; false when the run
    // stopped here.
    bool findReplace(FindDialog& dialog);
    // Keeps its members and takes the user's texts of the source's members of the
    // same name (operations of the same signature), the second module and the place in
    // the declaring module.
    void takeOverTexts(ModelClass& source);
    // The model-building actions always add a new member of these kinds.
    ClassMember* findCommentMember(const char*) { return nullptr; }
    ClassMember* findDirectiveMember(const char*) { return nullptr; }
    ClassMember* findVerbatimMember(const char*) { return nullptr; }

    // Moves the class into the document: it keeps its texts, flags and stamp, takes the
    // kind and the modules of its own ones' names there, and is unnamed with its view
    // flags clear, as a new class there. Its code items and view placements go, and it
    // leaves the old document's index, lists and views without a notice: the old
    // document is discarded, and its relations, still read, stay. The caller has taken
    // the members and the inheritance entries.
    void moveToDocument(DocumentBase* document);

    // The class itself when it is not nested.
    ModelClass* outermostClass();

    // The class window: at most one per class. It registers itself here while it
    // shows the class and hears of every member change; the class deletes it with
    // itself. Opening raises the open one, or makes it; none in a program without
    // windows (ItemWindows.h).
    ClassWindow* classWindow() const { return classWindow_; }
    void setClassWindow(ClassWindow* window);
    ClassWindow* openClassWindow();
    // The class's dialogs, in ClassDialogs.cpp. The two modeless ones are made once and
    // kept here (the list of open dialogs owns them); each call shows, raises and
    // focuses the one kept. A dialog forgets itself here when it goes, and the class
    // closes its dialogs before it goes. The tag text dialog runs modally.
    bool openPropertiesDialog(KitWindow* parent);
    void openSecondaryDialog(KitWindow* parent);
    void openTagTextDialog(KitWindow* parent);
    // The modal dialog that gives several of the class's members the same settings;
    // true when the user confirmed it. The list is the caller's, left as it was.
    bool editMembers(KitWindow* parent, ItemList& members);
    AppDialog* propertiesDialog() const { return propertiesDialog_; }
    AppDialog* secondaryDialog() const { return secondaryDialog_; }
    void forgetPropertiesDialog() { propertiesDialog_ = nullptr; }
    void forgetSecondaryDialog() { secondaryDialog_ = nullptr; }
    void closeDialogs();

private:
    // The second module, with this class leaving the old one's list and joining the new one's.
    void assignSecondModule(SourceModule* module);

    void moveDerived(const ModelClass* moving, const ModelClass* anchor, bool after);
    // This document's kind and modules of the names of the given ones (of any document).
    void takeLinksNamedAs(const NamedValue* kind, const SourceModule* module, const SourceModule* second);

    DynString tagText_;
    std::int32_t visitCount_ = 0;
    DynString comment_;
    DynString secondComment_;
    ItemList baseRefs_;
    ItemList derivedRefs_;
    ItemList members_;
    ItemList codeItems_;
    std::uint8_t showMembers_ = 0;
    std::uint8_t derivedCollapsed_ = 0;
    std::int16_t optionWord_ = 0;
    std::uint8_t notGenerated_ = 0;
    ItemList placements_;
    DynString name_;
    DynString fullName_;
    ClassMember* holdingMember_ = nullptr;
    std::uint8_t holderPending_ = 0;
    ClassUnit declarationUnit_;
    DocumentBase* document_;
    SourceModule* secondModule_ = nullptr;  // lists this class among its second-module classes
    std::uint8_t isTemplate_ = 0;
    DynString templateParameters_;
    NamedValue* assignedItem_;
    std::uint8_t markerFlag_ = 0;
    DynString extraText_;
    std::uint8_t nameRegistered_ = 0;
    ClassWindow* classWindow_ = nullptr;
    AppDialog* propertiesDialog_ = nullptr;
    AppDialog* secondaryDialog_ = nullptr;
};

// The callback form of ModelClass::compareName.
int classNameOrder(const ModelClass* a, const ModelClass* b);
// The graph view's commands over classes: show the members, or expand (with
// `recursive`, down the derived classes too).
void showMembersVisitor(ModelClass& modelClass, bool show);
void expandVisitor(ModelClass& modelClass, bool expand, bool recursive);

// The module of the class's declaration; with `outermost`, a nested class answers
// its outermost class's. Without it a nested class has none.
SourceModule* classModule(ModelClass* modelClass, bool outermost);

}  // namespace modelyard
