/*
 * Picks one of two constant text tables by the document's flavour flag.
 */
#include "codegen/TargetTexts.h"

#include "model/DocumentBase.h"

namespace modelyard {

const TargetTexts& targetTextsFor(const DocumentBase* document)
{
    return document && document->isFlavourA() ? javaTexts : cppTexts;
}

}  // namespace modelyard
