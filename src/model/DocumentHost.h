#pragma once
// What a document needs of the program that holds it: the type mappings that a new
// document starts with a copy of, word that a document goes, so that the program
// lets go of it, and the width of generated comment lines. The application installs
// its host when it is made; before that (and in a program part run on its own) the
// plain host answers: the built-in mappings, nothing holds a document, no wrapping.

#include "foundation/ServiceSlot.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;
class TypeMappingList;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    virtual const TypeMappingList& defaultTypeMappings();
    // From the destructor of the document's first layer.
    virtual void forgetDocument(DocumentBase*) {}
    // The application's path style, in which paths are written as text (PathText.h).
    virtual std::int32_t pathStyle() { return 0; }
    // The width at which generated comments wrap; 0 wraps nothing.
    virtual int lineWidth() { return 0; }
};

// The installed host, or the plain one.
inline DocumentHost& documentHost()
{
    return ServiceSlot<DocumentHost>::get();
}
// Installs a host (none restores the plain one); the caller keeps it alive.
inline void installDocumentHost(DocumentHost* host)
{
    ServiceSlot<DocumentHost>::install(host);
}

}  // namespace modelyard
