#pragma once
// Dialog298: the names of new classes that become base or derived classes of a
// class, with the flag and access of their links (layout 298).

#include "dialogs/layouts/Dialog298Layout.h"
#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;

// Starts with the document's defaults for new links; OK is enabled by typing a
// name or choosing the flag or access. OK ends with 1, Cancel with 0.
class Dialog298 : public Dialog298Layout {
public:
    static constexpr std::uint32_t baseTitleText = 965;
    static constexpr std::uint32_t derivedTitleText = 966;

    Dialog298(KitWindow* parent, bool derivedMode, DocumentBase& document);

    KitString namesText() const { return editField484.text(); }
    bool flagChecked() const { return checkBox494.isChecked(); }
    // 1 for the first option, 2 for the second, else 0.
    std::int32_t access() const;
    bool keepAsDefault() const { return checkBox596.isChecked(); }

private:
    long onChange(KitWindow*);
};

}  // namespace modelyard
