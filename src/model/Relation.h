#pragma once
// A relation between two classes, its routing per view, and its model-file record.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"
#include "kit/Rect16.h"
#include "model/ModelItemBase.h"

#include <cstdint>

namespace modelyard {

class AppDialog;
class ClassMember;
class DocumentBase;
class FileStream;
class FindDialog;
class KitWindow;
class ModelClass;
class Relation;
class ViewDefinition;

// Stored in the model file: never renumber.
enum class RelationKind : std::int32_t {
    inheritance = 0,     // no linked member; the first class is the base
    classReference = 1,  // the linked member has type code 8
    classMember = 2,     // the linked member has type code 4
};

// One junction of a hand-routed connector, in diagram coordinates.
class RelationLinkPair : public ObjectBase {
public:
    RelationLinkPair(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    std::int32_t x;
    std::int32_t y;
};

// A label of the connector, on the segment with that index (from 0).
class RelationDecorationPoint : public ObjectBase {
public:
    RelationDecorationPoint(std::int32_t segment, Point16 position) : segment(segment), position(position) {}
    std::int32_t segment;
    Point16 position;
};

// How the user routed the relation's connector in one view (none: the default layout).
class RelationAttachment : public ObjectBase {
public:
    RelationAttachment(Relation* relation, ViewDefinition* view) : relation_(relation), view_(view) {}

    ItemList& bendPoints() { return bendPoints_; }
    ItemList& decorations() { return decorations_; }
    ViewDefinition* view() const { return view_; }
    void setView(ViewDefinition* view) { view_ = view; }
    // A stored route that no longer fits is not used, and not written.
    bool isInvalid() const { return invalid_ != 0; }
    void setFlag(bool invalid) { invalid_ = invalid ? 1 : 0; }

private:
    ItemList bendPoints_;
    ItemList decorations_;
    Relation* relation_;
    ViewDefinition* view_;
    std::uint8_t invalid_ = 0;
};

// Unless of kind 0, a relation is implemented by a member of its first class whose
// type refers to its second class. A two-way relation is a pair: the second of the
// pair (marked as the opposite) leads back and is reached through the first.
class Relation : public ModelItemBase {
public:
    // An empty relation of kind 2, for readers.
    Relation();
    // A kind other than 0 links the member, which takes this relation as its own.
    Relation(ModelClass* first, ModelClass* second, RelationKind kind, ClassMember* member);
    // The member forgets it; the opposite is left alone.
    ~Relation() override;
    Relation(const Relation&) = delete;
    Relation& operator=(const Relation&) = delete;

    virtual void changed();

    ModelClass* firstClass() const { return firstClass_; }
    void setFirstClass(ModelClass* modelClass) { firstClass_ = modelClass; }
    ModelClass* secondClass() const { return secondClass_; }
    void setSecondClass(ModelClass* modelClass) { secondClass_ = modelClass; }
    RelationKind kind() const { return kind_; }
    void setKind(RelationKind kind) { kind_ = kind; }
    ClassMember* linkedMember() const { return linkedMember_; }
    void setLinkedMember(ClassMember* member) { linkedMember_ = member; }
    Relation* oppositeRelation() const { return opposite_; }
    void setOppositeRelation(Relation* relation) { opposite_ = relation; }
    // Set on the second relation of a two-way pair.
    bool optionFlag() const { return isOpposite_ != 0; }
    void setOptionFlag(bool flag) { isOpposite_ = flag ? 1 : 0; }
    // Of the primary relation of a pair joined in a diagram: how many of the two ends
    // have a member of the default multiplicity (0 to 2). Not part of the record.
    std::int32_t pairMode() const { return pairMode_; }
    void setPairMode(std::int32_t mode) { pairMode_ = std::uint8_t(mode); }
    void setName(const char* name) { name_.assignChars(name); }
    const DynString& note() const { return note_; }
    void setNote(const char* note) { note_.assignChars(note); }

    // Kind 0 shows string 1309. Otherwise an empty name is first filled, for good,
    // with the linked member's name or the kind's text (1307, 1308).
    DynString displayName();
    DynString linkedMemberName() const;
    DynString oppositeLinkedMemberName() const;
    // The opposite's display name, or its member's name, which it then keeps.
    DynString oppositeRoleName();
    DynString multiplicityText(bool asShown) const;
    DynString oppositeMultiplicityText(bool asShown) const;
    std::int32_t mandatoryValue() const;
    std::int32_t oppositeMandatoryValue() const;
    DynString linkedMemberComment() const;
    void setLinkedMemberComment(const char* text);
    // A fixed lead text, then the comment of the opposite's member.
    void copyOppositeComment(DynString& out) const;
    // 0 none, 1 single and mandatory, 2 many and mandatory, 3 single and optional,
    // 4 many and optional.
    std::int32_t firstEndMarker() const;
    std::int32_t secondEndMarker() const;

    // Searches the name and the note; false when the run stopped here.
    bool findReplace(FindDialog& dialog);

    ItemList& attachments() { return attachments_; }
    RelationAttachment* attachmentFor(ViewDefinition* view, bool create);

    // The relation's modeless dialog, in ClassDialogs.cpp: made once (told whether the
    // relation is new) and kept here; each call shows, raises and focuses it. The
    // dialog forgets itself here when it goes; closeEditor deletes it (for the second
    // relation of a pair, the first one's), and so does the relation when it goes.
    void openEditor(KitWindow* parent, bool isNew);
    AppDialog* editor() const { return editor_; }
    void forgetEditor() { editor_ = nullptr; }
    void closeEditor();

private:
    friend bool loadRelation(Relation& relation, FileStream& file, DocumentBase& document, std::int32_t erVersion);
    friend void saveRelation(Relation& relation, FileStream& file);

    ItemList attachments_;
    ClassMember* linkedMember_ = nullptr;
    Relation* opposite_ = nullptr;
    ModelClass* firstClass_ = nullptr;
    DynString name_;
    ModelClass* secondClass_ = nullptr;
    std::uint8_t isOpposite_ = 0;
    std::uint8_t pairMode_ = 0;
    DynString note_;
    RelationKind kind_ = RelationKind::classMember;
    AppDialog* editor_ = nullptr;
};

// The record of the entity/relationship part, whose own version the document passes.
// False, the whole record read, when either class is not in the document.
bool loadRelation(Relation& relation, FileStream& file, DocumentBase& document, std::int32_t erVersion);
// Attachments marked invalid are left out.
void saveRelation(Relation& relation, FileStream& file);

}  // namespace modelyard
