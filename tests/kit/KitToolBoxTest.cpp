// The tool box: items and their layout in rows, buttons that drive commands,
// and the highlight events.
#include "kit/KitToolBox.h"

#include "kit/KitImageDevice.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include "kit/KitQtConvert.h"

#include "kit/KitControlPrivate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

KitBitmap toolImage()
{
    KitImageDevice device(Size16(16, 16));
    device.setBrush(KitBrush(KitColour(KitColour::darkBlue)));
    device.drawRect(Rect16(2, 2, 13, 13));
    return device.bitmap();
}

// Records the events of the bar and routes its commands, as the main window does.
struct ToolRouter {
    std::vector<std::string> events;
    std::vector<std::uint16_t> commands;

    // Returns 1 for a command taken; clickItem() passes that value on.
    long onSelect(KitToolBox* box)
    {
        commands.push_back(box->currentItemId());
        return 1;
    }
    long onHighlight(KitToolBox* box)
    {
        events.push_back("highlight " + std::to_string(box->currentItemId()));
        return 0;
    }
    long onStart(KitToolBox*)
    {
        events.push_back("start");
        return 0;
    }
    long onEnd(KitToolBox*)
    {
        events.push_back("end");
        return 0;
    }
};

// Gives each test a fresh bar with four items, buttons 46 and 47, a separator and button 48, at
// positions 0 to 3, with its handlers leading to one router.
class KitToolBoxTest : public testing::Test {
protected:
    KitToolBoxTest() : frame(nullptr, std::uint32_t(0))
    {
        frame.setSize(Size16(300, 200));
        box.emplace(&frame, std::uint32_t(0));
        box->setSelectHandler(Delegate::to<&ToolRouter::onSelect>(&router));
        box->setHighlightHandler(Delegate::to<&ToolRouter::onHighlight>(&router));
        box->setHighlightStartHandler(Delegate::to<&ToolRouter::onStart>(&router));
        box->setHighlightEndHandler(Delegate::to<&ToolRouter::onEnd>(&router));
        box->appendButton(46, toolImage(), KitString("New model"));
        box->appendButton(47, toolImage(), KitString("Open model"));
        box->appendSeparator();
        box->appendButton(48, toolImage(), KitString("Save model"));
    }

    KitTopWindow frame;
    // Optional so that the bar can be made in the constructor's body, once the frame has its size.
    // Being declared after the frame, it is destroyed before its parent.
    std::optional<KitToolBox> box;
    ToolRouter router;
};

TEST_F(KitToolBoxTest, ButtonsDriveCommandsToTheHandler)
{
    EXPECT_EQ(box->clickItem(47), 1);
    // A click on the button itself, as the user gives it.
    QToolButton* save = nullptr;
    // The button is a child widget that carries its item id as the Qt property kitItemId; click()
    // on it takes the path of a real click.
    for (QToolButton* button : kitWidget<QWidget>(*box)->findChildren<QToolButton*>())
        if (button->property("kitItemId").toUInt() == 48)
            save = button;
    ASSERT_NE(save, nullptr);
    save->click();
    box->enableItem(46, false);
    // A disabled item and an unknown id both give 0 and do not reach the handler, as the recorded
    // commands show.
    EXPECT_EQ(box->clickItem(46), 0);
    EXPECT_EQ(box->clickItem(4711), 0);
    EXPECT_EQ(router.commands, (std::vector<std::uint16_t>{47, 48}));
    EXPECT_FALSE(box->isItemEnabled(46));
    box->checkItem(48);
    EXPECT_TRUE(box->isItemChecked(48));
    EXPECT_EQ(box->helpText(48), KitString("Save model"));
}

TEST_F(KitToolBoxTest, AButtonShowsItsHelpTextAsATooltip)
{
    frame.show();
    for (QToolButton* button : kitWidget<QWidget>(*box)->findChildren<QToolButton*>()) {
        const auto id = static_cast<std::uint16_t>(button->property("kitItemId").toUInt());
        EXPECT_EQ(kitqt::fromQString(button->toolTip()), box->helpText(id)) << id;
        // Qt sends this event when the pointer rests on a widget; sent by hand, it needs the
        // position both in the button and on the screen.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(button, &help);
        EXPECT_EQ(kitqt::fromQString(QToolTip::text()), box->helpText(id)) << id;
        // Closed here, before the next button asks for its own.
        QToolTip::hideText();
    }
}

TEST_F(KitToolBoxTest, HighlightEventsNameTheButton)
{
    box->pointerEnters();
    box->pointAt(46);
    // 3 is the position of a button but not the id of one, so no event follows.
    box->pointAt(3);
    box->pointerLeaves();
    EXPECT_EQ(router.events, (std::vector<std::string>{"start", "highlight 46", "end"}));
}

TEST_F(KitToolBoxTest, ItemsHaveKindsAndLineBreaksStartANewRow)
{
    ASSERT_EQ(box->itemCount(), 4);
    EXPECT_EQ(box->itemKind(2), KitToolItemKind::separator);
    EXPECT_EQ(box->itemId(2), 0);
    EXPECT_EQ(box->itemPosition(48), 3);
    Rect16 first = box->itemRect(0);
    Rect16 second = box->itemRect(1);
    // Right edges are inclusive, so the next button starts one pixel further on, with no gap.
    EXPECT_EQ(second.getLeft(), first.getRight() + 1);
    Size16 oneRow = box->naturalSize();
    EXPECT_GT(oneRow.getWidth(), box->itemRect(3).getRight());

    // The break goes in front of button 48, which moves from position 3 to 4 and to the left end
    // of the second row.
    box->insertLineBreak(3);
    EXPECT_EQ(box->itemKind(3), KitToolItemKind::lineBreak);
    EXPECT_EQ(box->itemRect(4).getLeft(), first.getLeft());
    EXPECT_GT(box->itemRect(4).getTop(), first.getBottom());
    EXPECT_GT(box->naturalSize().getHeight(), oneRow.getHeight());

    box->removeAt(3);
    EXPECT_EQ(box->naturalSize(), oneRow);
    box->appendSpace();
    EXPECT_EQ(box->itemKind(4), KitToolItemKind::space);
    box->clear();
    EXPECT_EQ(box->itemCount(), 0);
    EXPECT_EQ(box->clickItem(47), 0);
}

// The handler empties the bar while clickItem() is still running, so clickItem() must not use the
// item after the call, and the handler's result still has to come back.
TEST_F(KitToolBoxTest, HandlerMayClearTheBarItClickedIn)
{
    struct Clearing {
        long onSelect(KitToolBox* box)
        {
            box->clear();
            return 1;
        }
    } clearing;
    box->setSelectHandler(Delegate::to<&Clearing::onSelect>(&clearing));
    EXPECT_EQ(box->clickItem(46), 1);
    EXPECT_EQ(box->itemCount(), 0);
}

}  // namespace
}  // namespace modelyard
