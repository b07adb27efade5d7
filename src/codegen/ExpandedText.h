#pragma once
// A user text as a generator writes it: with its placeholders expanded for the item
// when the document's generator option C asks for it.

#include "foundation/DynString.h"
#include "model/DocumentBase.h"

#include <string>

namespace modelyard {

template <class Item>
std::string expandedText(const DynString& text, const DocumentBase* document, void (*expand)(DynString&, Item*),
                         Item* item)
{
    if (!document || !document->genOptionC() || text.length() == 0)
        return text.chars();
    DynString copy = text;
    expand(copy, item);
    return copy.chars();
}

}  // namespace modelyard
