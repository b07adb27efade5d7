// A frame window's menu bar: along the top edge, as wide as the frame, and gone
// again when another bar or none is set.
#include "kit/KitApplication.h"
#include "kit/KitBitmap.h"
#include "kit/KitMenu.h"
#include "kit/KitTopWindow.h"

#include "kit/KitWindowPrivate.h"

#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace modelyard {
namespace {

QWidget* barWidgetOf(const KitWindow& frame)
{
    return frame.impl().widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST(KitFrameMenuBarTest, TheBarRunsAlongTheTopAndFollowsTheWidth)
{
    KitFrameWindow frame(nullptr, 0);
    frame.setSize(Size16(400, 300));
    EXPECT_EQ(frame.menuBarHeight(), 0);
    EXPECT_EQ(frame.menuBar(), nullptr);

    auto bar = std::make_unique<KitMenuBar>();
    bar->readText("item 1 \"~First\"\nitem 2 \"~Second\"\nitem 3 \"~Third\"\n");
    frame.setMenuBar(bar.get());
    frame.show();
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(frame.menuBar(), bar.get());
    EXPECT_GT(frame.menuBarHeight(), 0);
    QWidget* widget = barWidgetOf(frame);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), QRect(0, 0, 400, frame.menuBarHeight()));
    frame.setSize(Size16(250, 300));
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(widget->width(), 250);
    EXPECT_FALSE(frame.screenshot().isNull());

    // None takes it away; the bar itself stays usable and can go first.
    frame.setMenuBar(nullptr);
    EXPECT_EQ(frame.menuBar(), nullptr);
    EXPECT_EQ(frame.menuBarHeight(), 0);
    EXPECT_EQ(barWidgetOf(frame), nullptr);
    EXPECT_FALSE(widget->isVisible());
    frame.setMenuBar(bar.get());
    EXPECT_EQ(frame.menuBar(), bar.get());
    bar.reset();
    EXPECT_EQ(frame.menuBar(), nullptr);
    EXPECT_EQ(frame.menuBarHeight(), 0);
}

TEST(KitFrameMenuBarTest, AMenuDrawsItselfClosed)
{
    KitPopupMenu menu;
    menu.readText("item 1 \"~Open\"\nseparator\nitem 2 \"E~xit\"\n");
    KitBitmap shot = menu.screenshot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.size().getHeight(), shot.size().getWidth() / 4);
}

}  // namespace
}  // namespace modelyard
