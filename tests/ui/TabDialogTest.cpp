// The tab dialog: numbering as pages come and go, retitling with the selection
// kept, clearing and showing again, and the band along the bottom.
#include "ui/TabDialog.h"

#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Works a shown TabDialog through its own calls and reads the outcome back from the tab control
// inside it. The fixture owns the page windows, while the dialog gives each added page a tab
// labelled with the page's title and, for the first nine, a number. Tests that count page changes
// first show a page and only then install the counter, so that they start from a known selection
// and a count of 0.
struct PageChanges {
    void onChange(TabControl*) { ++count; }
    int count = 0;
};

class TabDialogTest : public testing::Test {
protected:
    TabDialogTest() : dialog(nullptr, 0)
    {
        dialog.setPosSize(Point16(60, 60), Size16(500, 300));
        dialog.show();
        // Called by hand so that the band is laid out for the new size before any page is added.
        dialog.onResize();
    }

    // The title is set before the page is added, because the tab takes its label from it. A later
    // change of title reaches the tab through retitlePage. The fixture keeps ownership and the
    // returned pointer stays valid until the test ends, even after removePage.
    KitWindow* addPage(const std::string& title)
    {
        pages.push_back(std::make_unique<KitWindow>(&dialog, 0));
        KitWindow* page = pages.back().get();
        page->setTitle(KitString(title.c_str()));
        // The height is the dialog's 300 less the 16 pixels of the tab band.
        page->setPosSize(Point16(0, 0), Size16(500, 284));
        page->show();
        dialog.addPage(page);
        return page;
    }

    // The labels of the tabs, as "1: a|2: b|c".
    std::string labels()
    {
        std::string out;
        TabRow& row = dialog.tabs().row();
        for (std::uint16_t i = 0; i < row.tabCount(); ++i)
            out += (i ? "|" : "") + std::string(row.tabAt(i)->label().view());
        return out;
    }

    // A handler that counts the page changes after the dialog's own.
    void countChanges()
    {
        dialog.tabs().swapPageChangeHandler(Delegate::to<&PageChanges::onChange>(&changes), false);
    }

    // The pages are children of the dialog and are declared after it, so they are destroyed before
    // it.
    TabDialog dialog;
    std::vector<std::unique_ptr<KitWindow>> pages;
    PageChanges changes;
};

TEST_F(TabDialogTest, TheFirstNinePagesAreNumberedAndRenumberedWhenOneGoes)
{
    for (int i = 0; i < 10; ++i)
        addPage("p" + std::to_string(i));
    EXPECT_EQ(labels(), "1: p0|2: p1|3: p2|4: p3|5: p4|6: p5|7: p6|8: p7|9: p8|p9");
    // Every later tab moves down by one, so p9 becomes the ninth and gets a number for the first
    // time.
    dialog.removePage(pages[0].get());
    EXPECT_EQ(labels(), "1: p1|2: p2|3: p3|4: p4|5: p5|6: p6|7: p7|8: p8|9: p9");
    // The fixture's list still holds the removed p0, so index 5 means p5, which by now is the tab
    // numbered 5.
    dialog.removePage(pages[5].get());
    EXPECT_EQ(labels(), "1: p1|2: p2|3: p3|4: p4|5: p6|6: p7|7: p8|8: p9");
}

TEST_F(TabDialogTest, RetitlingKeepsTheCurrentPageSelected)
{
    KitWindow* first = addPage("Customer");
    KitWindow* second = addPage("Order");
    dialog.showPage(second);
    countChanges();
    second->setTitle(KitString("Order (changed)"));
    dialog.retitlePage(second);
    EXPECT_EQ(labels(), "1: Customer|2: Order (changed)");
    EXPECT_EQ(dialog.tabs().currentPage(), second);
    // Retitling the current page raises one page change although the same page ends up selected.
    // Retitling another page, as below, adds none.
    EXPECT_EQ(changes.count, 1);

    first->setTitle(KitString("Client"));
    dialog.retitlePage(first);
    EXPECT_EQ(labels(), "1: Client|2: Order (changed)");
    EXPECT_EQ(dialog.tabs().currentPage(), second);
    EXPECT_EQ(changes.count, 1);

    // This window was never added, so retitling it must neither make a tab nor touch the others.
    KitWindow stranger(&dialog, 0);
    dialog.retitlePage(&stranger);
    EXPECT_EQ(labels(), "1: Client|2: Order (changed)");
}

TEST_F(TabDialogTest, ClearingTheSelectionAndShowingThePageAgainSelectsItsTab)
{
    addPage("a");
    KitWindow* b = addPage("b");
    dialog.showPage(b);
    countChanges();
    dialog.clearPageSelection();
    EXPECT_EQ(dialog.tabs().currentPage(), nullptr);
    // Clearing is silent, but it leaves no current page, so showing b again counts as a change.
    EXPECT_EQ(changes.count, 0);
    dialog.showPage(b);
    EXPECT_EQ(dialog.tabs().currentPage(), b);
    EXPECT_EQ(changes.count, 1);
}

TEST_F(TabDialogTest, TheBandStaysSixteenPixelsHighAlongTheBottom)
{
    for (Size16 size : {Size16(500, 300), Size16(320, 200), Size16(640, 480)}) {
        dialog.setSize(size);
        dialog.onResize();
        // The band is placed by the area inside the dialog's frame, which need not equal the size
        // that was set.
        Size16 output = dialog.outputSizePixel();
        EXPECT_EQ(dialog.tabs().position(), Point16(0, static_cast<std::int16_t>(output.getHeight() - 16)));
        EXPECT_EQ(dialog.tabs().size(), Size16(output.getWidth(), 16));
        // The row gets what the 64 pixels of scroll buttons leave: an inner width of 500 gives a
        // row of 436.
        EXPECT_EQ(dialog.tabs().row().size(), Size16(static_cast<std::int16_t>(output.getWidth() - 64), 16));
    }
    dialog.setTitle(KitString("Modelyard"));
    EXPECT_EQ(dialog.title(), KitString("Modelyard"));
    // The qualified call reads the title through the base class, which must agree with the
    // dialog's own title().
    EXPECT_EQ(dialog.KitWindow::title(), KitString("Modelyard"));
}

TEST_F(TabDialogTest, Screenshot)
{
    for (const char* title : {"Class diagram", "Customer", "Order", "Invoice"})
        addPage(title);
    // A background of its own lets the picture show that the selected page fills the area above
    // the band.
    pages[2]->setBackground(KitBrush(KitColour(KitColour::lightCyan)));
    dialog.showPage(pages[2].get());
    dialog.update();
    ASSERT_TRUE(writeScreenshot(dialog, "tab-dialog"));
}

}  // namespace
}  // namespace modelyard
