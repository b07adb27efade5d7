#pragma once
// A user text as a generator writes it: with its placeholders expanded for the item
// when the document's generator option C asks for it.

#include "foundation/DynString.h"
#include "model/DocumentBase.h"

#include <string_view>

namespace modelyard {

// Without expansion it is the user's text itself, not a copy: generators read most
// texts of a model once each. It lives no longer than the text it was made from.
class ExpandedText {
public:
    template <class Item>
    ExpandedText(const DynString& text, const DocumentBase* document, void (*expand)(DynString&, Item*), Item* item)
    {
        // The text is scanned once: most are read only here.
        view_ = text.chars();
        if (!document || !document->genOptionC() || view_.empty())
            return;
        expanded_ = text;
        expand(expanded_, item);
        view_ = expanded_.chars();
    }
    ExpandedText(const ExpandedText&) = delete;
    ExpandedText& operator=(const ExpandedText&) = delete;

    std::string_view view() const { return view_; }

private:
    DynString expanded_;
    std::string_view view_;
};

}  // namespace modelyard
