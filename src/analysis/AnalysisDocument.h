#pragma once
// The source-analysis layer of the document chain and the reader of the document's
// profile texts.

#include "document/DocumentBase.h"

namespace modelyard {

// The second layer of the document: the source analysis keeps its state in the
// base layer's lists; this layer holds the analysis option that all documents share.
class AnalysisDocument : public DocumentBase {
public:
    AnalysisDocument() = default;

    // Data types that an analysis run makes are marked as not generated.
    static bool marksAnalysedTypesNotGenerated();
    static void setMarksAnalysedTypesNotGenerated(bool flag);
};

// Reads the document's four profile texts (output directories and file extensions
// of the two generated file kinds) from the second profile; an empty extension is
// replaced by the extension of its kind.
void readProfileTexts(DocumentBase& document);
// The document's output directories and extensions become its four profile
// texts and are written to the second profile under the keys read above.
void writeProfileTexts(DocumentBase& document);

}  // namespace modelyard
