#pragma once
// PathHistoryDialog: a path typed or picked from the last ten typed (layout 9208).

#include "dialogs/layouts/Dialog9208Layout.h"
#include "kit/KitString.h"

#include <vector>

namespace modelyard {

class KitProfile;

// The combo box lists the history, newest first, and starts with the newest
// entry. OK makes the text the newest entry, drops its older equal and keeps at
// most ten, then ends with 1; Cancel writes nothing. The history lives in the
// program profile; without one the dialog starts empty and keeps nothing.
class PathHistoryDialog : public Dialog9208Layout {
public:
    static constexpr std::size_t maxEntries = 10;
    static constexpr const char* section = "Path history";
    static constexpr const char* countKey = "Count";
    static constexpr const char* entryKeyPrefix = "Path";

    explicit PathHistoryDialog(KitWindow* parent);

    // The combo box text after a confirmed run.
    KitString text() const { return comboBox8011.text(); }

    // The history as the profile holds it, entry 0 first (empty entries left out).
    static std::vector<KitString> readHistory(KitProfile& profile);

private:
    long onOk(KitWindow*);
};

}  // namespace modelyard
