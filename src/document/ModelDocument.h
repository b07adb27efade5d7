#pragma once
// The entity/relationship layer of the document: the relation list kept in step with
// the classes and their members.

#include "document/DocumentBase.h"
#include "document/ModelFile.h"
#include "foundation/ItemList.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class FileStream;
class ModelClass;
class Relation;

// Holds one primary Relation per inheritance link and per class-typed member. The
// opposite relation of a two-way pair is not listed; the layer deletes it or lists it
// explicitly. The views hear of each change through refreshViews (0, class, class),
// except while the document closes.
class ModelDocument : public DocumentBase {
public:
    ModelDocument() = default;
    // Closes, deletes the model items while the relations still stand, then the relations.
    ~ModelDocument() override;

    // Primary relations in creation order; owning.
    ItemList& relations() { return relations_; }
    void markModified() { setModified(true); }

    void memberChanged(ModelClass* modelClass, ClassMember* member) override;
    void memberRemoved(ModelClass* modelClass, ClassMember* member) override;
    void forgetClass(ModelClass* modelClass) override;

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

    // Inheritance: the two link entries and a relation of kind 0. False when the
    // derived class has that base already.
    bool addBaseLink(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access, const char* name,
                     std::int32_t option);
    void removeBaseLink(ModelClass* base, ModelClass* derived, bool alsoRelation);
    void removeInheritanceRelation(ModelClass* base, ModelClass* derived);
    Relation* findInheritance(ModelClass* base, ModelClass* derived);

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
    void deleteRelation(Relation* relation);

    ItemList relations_;
};

}  // namespace modelyard
