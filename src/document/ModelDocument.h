#pragma once
// The entity/relationship layer of the document: the relation list kept in step with
// the classes and their members, the inheritance operations, the reconnection of
// relationship ends and the choice lists of the relationship dialogs.

#include "analysis/AnalysisDocument.h"
#include "diagram/EntityRelations.h"
#include "model/ModelFile.h"
#include "foundation/ItemList.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class FileStream;
class ItemDataComboBox;
class ItemDataList;
class ItemListEntry;
class KitWindow;
class ModelClass;
class Relation;

// The end of a relationship that the user drags to another entity box.
enum class RelationEnd : std::uint8_t { first, second };

// Holds one primary Relation per inheritance link and per class-typed member. The
// opposite relation of a two-way pair is not listed; the layer deletes it or lists it
// explicitly. The views hear of each change through updateViews (0, class, class),
// except while the document closes.
class ModelDocument : public AnalysisDocument, public EntityRelations {
public:
    // The predefined entries of the two choice lists.
    ModelDocument();
    // Closes, deletes the model items while the relations still stand, then the relations.
    ~ModelDocument() override;

    // Primary relations in creation order; owning.
    ItemList& relations() override { return relations_; }
    void markModified() { setModified(true); }

    // Notices of the model items.
    void onMemberTypeChanged(ModelClass* modelClass, ClassMember* member) override;
    void onMemberRemoved(ModelClass* modelClass, ClassMember* member) override;
    void onClassRemoved(ModelClass* modelClass) override;
    void onMemberLinked(ModelClass* modelClass, ClassMember* member);
    // Makes a further relation for a member that has one, from that relation's first
    // class; the old one stays listed.
    void onMemberRelinked(ModelClass* modelClass, ClassMember* member);
    void onClassRenamed(ModelClass* modelClass);
    // Every view definition lists the class (unless it refuses classes).
    void showClassInViews(ModelClass* modelClass);
    void addMemberToClass(ModelClass* modelClass, ClassMember* member);

    // A relation from the class to the member's referenced class, of the member's kind;
    // a template lends its member comment and display name. None without a referenced class.
    Relation* createRelationForMember(ModelClass* modelClass, ClassMember* member, Relation* pattern);
    // The listed relation of the member follows its class, type and reference; made
    // when there is none.
    void updateRelationOfMember(ModelClass* modelClass, ClassMember* member);
    // Drops the member's relation. A partner member keeps a one-way relation of its
    // own unless keepPartner is set.
    void removeRelationOfMember(ModelClass* modelClass, ClassMember* member, bool keepPartner);
    void appendRelation(Relation* relation);
    // Deletes a listed relation (and its unlisted opposite); nothing else.
    void deleteRelation(Relation* relation) override;
    // Unless keepOpposite, the opposite becomes a primary relation of its own.
    void removeRelation(Relation* relation, bool keepOpposite);
    // The user's delete command on a connector: the link or the members behind it go
    // too; for a two-way pair the user is asked whether the other side goes as well.
    void deleteRelationship(Relation* relation);
    // A new association between the two classes, without a member.
    Relation* createAssociation(ModelClass* first, ModelClass* second);
    // Deletes the member from its class; a partner forgets it first.
    void deleteLinkedMember(ModelClass* modelClass, ModelClass* other, ClassMember* member);
    // Drops the whole list and makes it again from the base links and class-typed
    // members of every class; the old relations it does not take up are deleted.
    void rebuildRelationList();

    // Inheritance: the two link entries and a relation of kind 0. False when the
    // derived class has that base already, or when the link would close a cycle.
    bool addBaseLink(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access, const char* name,
                     std::int32_t option) override;
    void removeBaseLink(ModelClass* base, ModelClass* derived, bool alsoRelation) override;
    void addInheritanceRelation(ModelClass* base, ModelClass* derived);
    void removeInheritanceRelation(ModelClass* base, ModelClass* derived);
    // Links with the document's new-link flag and access; false, nothing linked, when
    // that would close a cycle.
    bool addInheritance(ModelClass* base, ModelClass* derived);
    void removeInheritanceLink(ModelClass* base, ModelClass* derived, bool alsoRelation);
    void replaceLinkByInheritance(ModelClass* modelClass, ModelClass* other, ClassMember* member);
    void moveMemberAfterUnlink(ModelClass* base, ModelClass* modelClass, ClassMember* member);
    // Through derived-class links and nesting, without looping on a cycle read from a file.
    bool isBaseOf(ModelClass* upper, ModelClass* lower) override;

    bool hasInheritance(ModelClass* base, ModelClass* derived);
    Relation* findInheritance(ModelClass* base, ModelClass* derived);
    bool containsRelation(const Relation* relation);
    bool hasRelationNamed(const char* name);
    Relation* findRelationByName(const char* name);

    // Moves the dragged end of the relationship to the class of another box, after
    // asking; refusals are shown in error boxes on the view. True when the model changed.
    bool reconnectRelationshipEnd(Relation* relation, RelationEnd end, ModelClass* newClass, KitWindow* view);

    // The choice lists of the relationship dialogs: the predefined entries, then the
    // user's.
    ItemList& userChoicesA() { return userChoicesA_; }
    ItemList& userChoicesB() { return userChoicesB_; }
    ItemListEntry* findChoiceA(const char* name);
    ItemListEntry* findChoiceB(const char* name);
    void fillChoiceComboA(ItemDataComboBox& combo);
    void fillChoiceComboB(ItemDataComboBox& combo);
    // Only the entries of kind 2.
    void fillChoiceComboAKind2(ItemDataComboBox& combo);
    void fillUserChoiceListA(ItemDataList& list);
    void fillUserChoiceListB(ItemDataList& list);
    void appendSideItem(ObjectBase* item);

    // The entity/relationship part of the model file, after the main part: the classes'
    // diagram positions, the annotations, the relations and the user choice lists.
    // Saving clears the modified flag; loading ends with the consistency pass that gives
    // every inheritance link and class-typed member its relation.
    void saveDocument(FileStream& stream);
    ModelFilePartRead loadDocument(FileStream& stream);

private:
    // A member that lost its relation may still be the partner of a two-way pair.
    bool relinkPartner(ModelClass* modelClass, ClassMember* member);
    Relation* relationOfMember(const ClassMember* member);
    Relation* relationWithEnd(const ModelClass* modelClass);
    void viewNotice(ModelClass* first, ModelClass* second);
    void detach(Relation* relation);
    void deleteOpposite(Relation* relation);
    // Both link entries unless the derived class has the base already; false then.
    bool linkStep(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access, const char* name,
                  std::int32_t option);
    // The member leaves its class for the other, under a name the other's attributes
    // do not take.
    void moveMemberTo(ClassMember* member, ModelClass* target);
    bool moveMemberEnd(Relation* relation, RelationEnd end, ModelClass* newClass, KitWindow* view);
    bool moveInheritanceEnd(Relation* relation, RelationEnd end, ModelClass* newClass, KitWindow* view);

    ItemList relations_;
    ItemList sideItems_;
    ItemList userChoicesA_;
    ItemList predefinedChoicesA_;
    ItemList userChoicesB_;
    ItemList predefinedChoicesB_;
    ItemList spareList_;
};

}  // namespace modelyard
