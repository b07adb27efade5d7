// The file, font and printer dialogs answered through the modal runner.
#include "kit/KitCommonDialog.h"

#include "kit/KitPrinter.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// Each dialog here is answered by a callback instead of a user: the runner has to be in place
// before execute(), which calls it with the dialog as a KitModal and returns the callback's
// number.
TEST(KitCommonDialogTest, OpenDialogAnsweredWithAPathAndAFilter)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    KitFileDialog dialog(&window, 4132);
    dialog.setHelpId(63);
    dialog.setTitle(KitString("Open Model"));
    dialog.addFilter(KitString("Models"), KitString("*.mdl"));
    dialog.addFilter(KitString("Backups"), KitString("*.0??;*.1??"));
    dialog.setCurrentFilter(KitString("Models"));
    // A name that no added filter has leaves the current filter alone, so the callback still finds
    // "Models".
    dialog.setCurrentFilter(KitString("Not a filter"));
    dialog.setPath(KitFileEntry(KitString("/srv/models")));
    EXPECT_FALSE(dialog.isSave());
    KitScopedModalRunner runner([](KitModal& modal) {
        EXPECT_EQ(modal.modalKind(), KitModalKind::fileDialog);
        auto& file = static_cast<KitFileDialog&>(modal);
        // isRunning() holds only while execute() is under way: true in here, false again once the
        // call has returned.
        EXPECT_TRUE(file.isRunning());
        EXPECT_EQ(file.helpId(), 63);
        EXPECT_EQ(file.currentFilter(), KitString("Models"));
        EXPECT_EQ(file.filters().size(), 2u);
        file.chooseFilter(KitString("Backups"));
        file.choosePath(KitFileEntry(KitString("/srv/models/old/orders.003")));
        return std::uint16_t(1);
    });
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_FALSE(dialog.isRunning());
    EXPECT_EQ(dialog.path().text(), KitString("/srv/models/old/orders.003"));
    // The folder follows the chosen path, not the one set beforehand: /srv/models/old/orders.003
    // gives /srv/models/old, though the dialog started at /srv/models.
    EXPECT_EQ(dialog.folder().text(), KitString("/srv/models/old"));
    EXPECT_EQ(dialog.currentFilter(), KitString("Backups"));
}

// The platform would list a .mod file as a music module.
TEST(KitCommonDialogTest, AFilesTypeIsItsFiltersDescription)
{
    KitFileDialog dialog(nullptr, 4132);
    dialog.addFilter(KitString("Model files (*.mod)"), KitString("*.mod"));
    dialog.addFilter(KitString("Backups"), KitString("*.0??;*.1??"));
    dialog.addFilter(KitString("All files (*)"), KitString("*"));
    const std::pair<const char*, const char*> cases[] = {
        {"orders.mod", "Model files"}, {"ORDERS.MOD", "Model files"}, {"orders.103", "Backups"},
        {"orders.mod.txt", ""},        {"notes.txt", ""},           {"orders.2", ""},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(dialog.fileType(KitString(name)), KitString(type)) << name;
}

TEST(KitCommonDialogTest, SaveDialogAddsTheDefaultExtensionToANameWithoutOne)
{
    struct Case {
        const char* typed;
        const char* saved;
    };
    // A fresh dialog and runner for each case keep one case's path out of the next. /tmp/orders
    // gains .mdl, while /tmp/orders.txt keeps the extension it was typed with.
    for (Case c : {Case{"/tmp/orders", "/tmp/orders.mdl"}, Case{"/tmp/orders.txt", "/tmp/orders.txt"}}) {
        KitFileDialog dialog(nullptr, 8228);
        dialog.setDefaultExtension(KitString("mdl"));
        dialog.setPresetText(KitString("Untitled"));
        KitScopedModalRunner runner([&](KitModal& modal) {
            auto& file = static_cast<KitFileDialog&>(modal);
            EXPECT_EQ(file.presetText(), KitString("Untitled"));
            file.choosePath(KitFileEntry(KitString(c.typed)));
            return std::uint16_t(1);
        });
        EXPECT_TRUE(dialog.isSave());
        EXPECT_EQ(dialog.execute(), 1);
        EXPECT_EQ(dialog.path().text(), KitString(c.saved));
    }
}

TEST(KitCommonDialogTest, ExtraPushButtonConfirmsWithAnEmptyPathAndCancelKeepsNothing)
{
    KitFileDialog dialog(nullptr, 4132);
    dialog.addPushButton(KitString("~New text"));
    dialog.setPath(KitFileEntry(KitString("/srv/texts")));
    {
        // The inner scope ends this runner before the cancelling one is made, so each execute()
        // below has its own answer.
        KitScopedModalRunner runner([](KitModal& modal) {
            auto& file = static_cast<KitFileDialog&>(modal);
            EXPECT_EQ(file.pushButtonCaption(), KitString("~New text"));
            file.choosePath(KitFileEntry(KitString("/srv/texts/a.txt")));
            // The click comes after a path was chosen, to show that it discards that path.
            file.clickPushButton();
            return std::uint16_t(1);
        });
        EXPECT_EQ(dialog.execute(), 1);
    }
    // execute() gives 1 here as for a chosen file, so a caller tells the extra button by the empty
    // path. The folder stays usable.
    EXPECT_TRUE(dialog.path().text().isEmpty());
    EXPECT_EQ(dialog.folder().text(), KitString("/srv/texts"));

    // A callback that returns 0 cancels the dialog.
    KitScopedModalRunner cancel([](KitModal&) { return std::uint16_t(0); });
    EXPECT_EQ(dialog.execute(), 0);
}

TEST(KitCommonDialogTest, FontDialogGivesTheChosenFont)
{
    KitFontDialog dialog(nullptr, 36);
    dialog.setHelpId(51);
    KitFont initial(KitString("DejaVu Sans"), Size16(0, 100));
    dialog.setFont(initial);
    // Name, size and weight all differ from the initial font, so the last check cannot pass on the
    // font set beforehand.
    KitFont bold(KitString("DejaVu Sans Mono"), Size16(0, 120));
    bold.setWeight(KitFont::weightBold);
    KitScopedModalRunner runner([&](KitModal& modal) {
        EXPECT_EQ(modal.modalKind(), KitModalKind::fontDialog);
        auto& font = static_cast<KitFontDialog&>(modal);
        EXPECT_EQ(font.font(), initial);
        font.chooseFont(bold);
        return std::uint16_t(1);
    });
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(dialog.font(), bold);
}

TEST(KitCommonDialogTest, PrinterDialogSetsUpThePrinter)
{
    // The dialog works on this very printer, not on a copy: the file set through printer() in the
    // callback replaces /tmp/first.pdf here. The printer therefore has to outlive the dialog.
    KitPrinter printer;
    printer.setPdfFile(KitFileEntry(KitString("/tmp/first.pdf")));
    KitPrinterDialog dialog(nullptr, printer, 4);
    KitScopedModalRunner runner([&](KitModal& modal) {
        EXPECT_EQ(modal.modalKind(), KitModalKind::printerDialog);
        static_cast<KitPrinterDialog&>(modal).printer().setPdfFile(KitFileEntry(KitString("/tmp/chosen.pdf")));
        return std::uint16_t(1);
    });
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(printer.pdfFile().text(), KitString("/tmp/chosen.pdf"));
    // One execute() asks the runner exactly once.
    EXPECT_EQ(runner.runCount(), 1);
}

}  // namespace
}  // namespace modelyard
