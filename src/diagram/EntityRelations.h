#pragma once
// What the entity diagram needs of the document's relationship layer: the
// relations it draws as connectors, and deleting one with its connector.

namespace modelyard {

class ItemList;
class Relation;

// The document that keeps relations offers them through this; the entity diagram
// finds it on its view's document, and draws no connectors for a document without.
class EntityRelations {
public:
    // Primary relations in creation order; the opposite of a two-way pair is not
    // listed. Owned by the layer.
    virtual ItemList& relations() = 0;
    // Deletes a listed relation and its unlisted opposite; nothing else.
    virtual void deleteRelation(Relation* relation) = 0;
    virtual ~EntityRelations() = default;
};

}  // namespace modelyard
