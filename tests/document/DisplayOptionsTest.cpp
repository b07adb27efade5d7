/*
 * Runs the display options dialog with scripted clicks and checks the flag bits, notation and
 * scope that end up in the view settings. DialogScript puts a modal runner in place for as long as
 * it lives, so it has to be built before the call that opens the dialog. The runner plays the
 * clicks, then presses OK or answers 0 for a cancel. Two tests work on bare settings; the last
 * goes through a document with a logging window to see when windows are refreshed.
 */
#include "dialogs/DisplayOptionsDialog.h"
#include "dialogs/DocumentChoices.h"
#include "document/ProjectDocument.h"
#include "model/ViewSettings.h"
#include "kit/KitModalRunner.h"
#include "kit/KitTopWindow.h"
#include "model/ModelClass.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Runs the dialog with the test's clicks, then OK (or Cancel when `ok` is false).
struct DialogScript {
    // The runner's lambda is called long after this constructor has returned, so it holds copies
    // of both parameters.
    DialogScript(std::function<void(DisplayOptionsDialog&)> clicks, bool ok)
        : runner([clicks, ok](KitModal& modal) -> std::uint16_t {
              auto* dialog = dynamic_cast<DisplayOptionsDialog*>(modal.modalDialog());
              if (!dialog) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              EXPECT_FALSE(dialog->okButton1.isEnabled());
              clicks(*dialog);
              if (!ok)
                  return 0;
              dialog->okButton1.click();
              return dialog->isEnded() ? dialog->endCode() : 0;
          })
    {
    }
    KitScopedModalRunner runner;
};

TEST(DisplayOptions, TheBoxesWriteTheirBitsAndKeepTheOthers)
{
    struct Case {
        const char* what;
        std::function<void(DisplayOptionsDialog&)> clicks;
        bool ok;
        // 32735 is 0x7FDF, the low 15 bits without 32, so the bits 1, 16 and 512 that the cases
        // take away are all set at the start.
        std::int32_t flags;
        std::int32_t notation;
        std::int32_t scope;
    } cases[] = {
        {"operations and private members off, declarations by visibility",
         [](DisplayOptionsDialog& dialog) {
             EXPECT_TRUE(dialog.checkBox434.isChecked());
             // 618 is checked for notation 1 and 439 for scope 0; the clicks on 617 and 619 give
             // notation 0 and 2, and 442 gives scope 3.
             EXPECT_TRUE(dialog.radioButton618.isChecked());
             EXPECT_TRUE(dialog.radioButton439.isChecked());
             dialog.checkBox434.click();
             dialog.checkBox8950.click();
             dialog.radioButton619.click();
             dialog.radioButton442.click();
             EXPECT_TRUE(writeScreenshot(dialog, "263-display-options"));
         },
         true, (32735 | ViewSettings::filterBit) & ~1 & ~16, 2, 3},
        {"cancelled", [](DisplayOptionsDialog& dialog) { dialog.checkBox437.click(); }, false,
         32735 | ViewSettings::filterBit, 1, 0},
        {"package members off, names only",
         [](DisplayOptionsDialog& dialog) {
             dialog.checkBox9217.click();
             dialog.radioButton617.click();
         },
         true, (32735 | ViewSettings::filterBit) & ~512, 0, 0},
    };
    for (const Case& c : cases) {
        ViewSettings settings(1);
        settings.setFilter(false);
        DialogScript script(c.clicks, c.ok);
        EXPECT_EQ(runDisplayOptions(settings, nullptr), c.ok) << c.what;
        EXPECT_EQ(settings.flags(), c.flags) << c.what;
        EXPECT_EQ(settings.notation(), c.notation) << c.what;
        EXPECT_EQ(settings.scope(), c.scope) << c.what;
    }
}

TEST(DisplayOptions, TheInheritedBoxShowsOnlyForSettingsWithAValue)
{
    for (std::uint8_t value : {0, 1}) {
        ViewSettings settings(value);
        settings.setFlags(ViewSettings::defaultFlags & ~ViewSettings::inheritedBit);
        DialogScript script(
            [value](DisplayOptionsDialog& dialog) {
                EXPECT_EQ(dialog.checkBox444.isShown(), value != 0);
                EXPECT_FALSE(dialog.checkBox444.isChecked());
                // Clears bit 2. Some change is needed because OK starts disabled, and the
                // inherited bit must stay off through it even when its box is hidden.
                dialog.checkBox435.click();
            },
            true);
        EXPECT_TRUE(runDisplayOptions(settings, nullptr));
        EXPECT_EQ(settings.flags(), ViewSettings::defaultFlags & ~ViewSettings::inheritedBit & ~2);
    }
}

// A window that logs its refreshes.
class LoggingWindow : public ProjectDocumentWindow {
public:
    // Keeps a reference to the caller's log, which must outlive the window; the test declares it
    // before the document for that reason.
    explicit LoggingWindow(std::vector<int>& log) : log_(log), frame_(nullptr, 0) {}
    std::int32_t layoutKind() const override { return 0; }
    const KitTopWindow& frame() const override { return frame_; }
    void refresh(int mode) override { log_.push_back(mode); }
    void writeLayout(WindowLayoutWriter&) const override {}

private:
    std::vector<int>& log_;
    KitTopWindow frame_;
};

TEST(DisplayOptions, TheDocumentsWindowsAreRefreshedAfterOk)
{
    std::vector<int> log;
    ProjectDocument document;
    auto* shown = new ModelClass(&document);
    document.addItem(shown);
    shown->setName("Shown");
    shown->setShowMembers(true);
    document.addWindow(new LoggingWindow(log));
    for (bool ok : {false, true}) {
        DialogScript script([](DisplayOptionsDialog& dialog) { dialog.checkBox437.click(); }, ok);
        editDisplayOptions(document, nullptr);
    }
    // One element of value 0, not an empty list: the cancelled run refreshes nothing and the
    // accepted one refreshes once with mode 0.
    EXPECT_EQ(log, std::vector<int>{0});
    // The box toggles, so if the cancelled click had stuck, the second one would have set bit 128
    // again.
    EXPECT_EQ(document.viewSettings().flags(), ViewSettings::defaultFlags & ~128);
}

}  // namespace
}  // namespace modelyard
