/*
 * Collects statistics from a small document, turns them into a text table and builds the dialog
 * once on that table and once on an empty one. In both cases the window must cover the screen and
 * its table must fill the client area, whatever the number of rows.
 */
#include "dialogs/MemberStatisticsDialog.h"

#include "document/ProjectDocument.h"
#include "kit/KitApplication.h"
#include "model/ModelClass.h"
#include "ui/TextTable.h"
#include "support/Screenshots.h"
#include "ui/TableControl.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(MemberStatisticsDialog, TheTableFillsAScreenSizedWindow)
{
    ProjectDocument document;
    for (const char* name : {"Order", "Invoice"}) {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
    }
    ModelStatistics statistics;
    // A failed collection ends the test here, so no table is made from incomplete counts.
    ASSERT_TRUE(document.collectStatistics(statistics, StatisticsScope::document, nullptr));
    std::unique_ptr<TextTable> filled = ProjectDocument::statisticsTable(statistics);
    TextTable empty(0, 0);
    struct Case {
        const char* name;
        // Held by reference, so both tables must outlive the loop that builds the dialogs.
        TextTable& table;
        ItemListControl::Index rows;
        std::uint16_t columns;
    } cases[] = {
        {"statistics", *filled, 25, 4},
        {"an empty table", empty, 0, 0},
    };
    const Size16 screen = KitApplication::instance()->screenSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemberStatisticsDialog dialog(nullptr, c.table);
        EXPECT_EQ(dialog.helpId(), 95);
        EXPECT_EQ(dialog.position(), Point16(0, 0));
        EXPECT_EQ(dialog.size(), screen);
        const Size16 client = dialog.outputSizePixel();
        EXPECT_EQ(dialog.table().position(), Point16(0, 0));
        // With the table at (0, 0), taking the margin off once per axis leaves it free at the
        // right and bottom edges.
        EXPECT_EQ(dialog.table().size().getWidth(), client.getWidth() - MemberStatisticsDialog::margin);
        EXPECT_EQ(dialog.table().size().getHeight(), client.getHeight() - MemberStatisticsDialog::margin);
        EXPECT_TRUE(dialog.table().isShown());
        EXPECT_EQ(dialog.table().rowCount(), c.rows);
        EXPECT_EQ(dialog.table().columnCount(), c.columns);
        // The empty table has no cell (6, 0) to read and no columns to compare.
        if (c.rows != 0) {
            EXPECT_STREQ(dialog.table().cellText(6, 0).chars(), "Classes");
            // The two classes added above, Order and Invoice.
            EXPECT_STREQ(dialog.table().cellText(6, 3).chars(), "2");
            // The caption column is as wide as two number columns.
            EXPECT_NEAR(dialog.table().columnWidth(0), 2 * dialog.table().columnWidth(1), 2);
            dialog.show();
            EXPECT_TRUE(writeScreenshot(dialog, "statistics-MemberStatisticsDialog"));
        }
    }
}

}  // namespace
}  // namespace modelyard
