#pragma once
// AppDialog, the base of the program's modeless dialogs, and the list of open ones.

#include "foundation/ObjectBase.h"
#include "kit/KitDialog.h"

#include <cstdint>

namespace modelyard {

class ItemList;

// Always a child of the main window, whatever parent it is given; centred, listed
// among the open dialogs and made current when built. When it goes, the dialog that
// was current when it was built gets the focus back, if that one is still open.
//
// Change tracking: a concrete dialog calls setBaseline() after filling its controls
// and noteChange() after each edit; changed() is called whenever the change level
// stands above the baseline.
class AppDialog : public KitModelessDialog, public ObjectBase {
public:
    AppDialog(KitWindow* parent, ResId id);
    AppDialog(KitWindow* parent, std::uint32_t style);
    ~AppDialog() override;

    // Every constructed and not yet destroyed dialog, in order of construction. The
    // list owns them: the application deletes the ones left before it goes.
    static ItemList& openDialogs();
    static void deleteOpenDialogs();
    // The dialog built or edited last.
    static AppDialog* current();

    virtual void changed() {}
    // Grows with each edit.
    virtual std::int32_t changeLevel() const { return 0; }
    void setBaseline();
    void noteChange();
    AppDialog* previousDialog() const { return previous_; }

    // Hides the dialog and has the application delete it once the handler that
    // called this has returned. Returns true.
    bool closeLater();

    // Each element's help text goes to the status bar when the element reports.
    long attachStatusText(KitControl* element) override;

private:
    void enlist();

    AppDialog* previous_ = nullptr;
    std::int32_t baseline_ = 0;
};

}  // namespace modelyard
