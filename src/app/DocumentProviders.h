#pragma once
// The answers of the folders above the document to what the document's layers ask of
// them: the question which source files an analysis run reads.

namespace modelyard {

// The application calls it when it is made.
void installDocumentProviders();

}  // namespace modelyard
