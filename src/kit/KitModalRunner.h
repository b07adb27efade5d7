#pragma once
// KitModal and KitModalRunner: every modal run of the library (its dialogs,
// and its file, font and printer dialogs) and the seam through which a test
// runs them without showing a window.

#include <cstdint>
#include <functional>

namespace modelyard {

class KitDialog;

enum class KitModalKind : std::uint8_t { dialog, fileDialog, fontDialog, printerDialog, popupMenu, drag };

// What runs modally. A runner looks at the kind and reaches the object's own
// operations: the dialog's controls for a dialog, the chosen path of a file
// dialog, the chosen font of a font dialog, the printer of a printer dialog
// (KitFileDialog, KitFontDialog, KitPrinterDialog); for a pop-up menu
// (KitPopupMenu) it answers the id of the item to choose, 0 for none; for a
// drag (KitDrag) it drops the data where the user would and answers the
// drag's result.
class KitModal {
public:
    virtual KitModalKind modalKind() const = 0;
    // The dialog, for the kind dialog; none otherwise.
    virtual KitDialog* modalDialog() { return nullptr; }

protected:
    ~KitModal() = default;
};

// While a runner is installed, every modal run calls it instead of showing
// the window, and its answer is the run's 16-bit end code. Runs nest: a
// handler the runner triggers may start another modal run, which reaches the
// runner again.
class KitModalRunner {
public:
    virtual ~KitModalRunner() = default;
    virtual std::uint16_t runModal(KitModal& modal) = 0;

    // The installed runner, or none.
    static KitModalRunner* installed();
    // Installs a runner (none: removes it) and returns the previous one.
    static KitModalRunner* install(KitModalRunner* runner);
    // The one way the library runs something modally: through the installed
    // runner, or else by showing it (showAndRun gives its end code).
    static std::uint16_t run(KitModal& modal, const std::function<std::uint16_t()>& showAndRun);
    // Whether a modal run (of any kind, through a runner or shown) is in progress:
    // the library's modal state, which work that must not interrupt the user
    // (the autosave) asks before it starts.
    static bool isModalActive();
    // While refused (the program is ending), every modal run answers 0 at once,
    // as a cancelled one, without showing anything or reaching a runner.
    static void refuseRuns(bool refused);
    static bool runsRefused();
};

// A runner made of a function, installed for as long as it lives.
class KitScopedModalRunner : public KitModalRunner {
public:
    using Function = std::function<std::uint16_t(KitModal&)>;

    explicit KitScopedModalRunner(Function function);
    ~KitScopedModalRunner() override;
    KitScopedModalRunner(const KitScopedModalRunner&) = delete;
    KitScopedModalRunner& operator=(const KitScopedModalRunner&) = delete;

    std::uint16_t runModal(KitModal& modal) override;
    int runCount() const { return runs_; }

private:
    Function function_;
    KitModalRunner* previous_;
    int runs_ = 0;
};

}  // namespace modelyard
