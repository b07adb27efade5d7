#pragma once
// The answers of the folders above the document to what the document's layers ask of
// them: the member windows the model opens, the question which source files an
// analysis run reads, and the class windows the window layout keeps.

namespace modelyard {

// The application calls it when it is made.
void installDocumentProviders();

}  // namespace modelyard
