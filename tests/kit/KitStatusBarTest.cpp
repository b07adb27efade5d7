// The status bar: message area, help-text mode and fields.
#include "kit/KitStatusBar.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <QtWidgets/QLabel>

#include "kit/KitControlPrivate.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(KitStatusBarTest, NewBarSitsAtTheBottomOfItsParentAtItsNaturalHeight)
{
    KitTopWindow frame(nullptr, std::uint32_t(0));
    frame.setSize(Size16(400, 300));
    KitStatusBar bar(&frame, std::uint32_t(5));
    EXPECT_GT(bar.naturalHeight(), 10);
    // Without being given a size, the bar takes its parent's width and puts its lower edge on the
    // parent's.
    EXPECT_EQ(bar.size(), Size16(400, bar.naturalHeight()));
    EXPECT_EQ(bar.position(), Point16(0, static_cast<std::int16_t>(300 - bar.naturalHeight())));
    EXPECT_EQ(frame.control<KitStatusBar>(0), &bar);
}

TEST(KitStatusBarTest, FieldsKeepTheirTextsAndWidthsAndHideInHelpMode)
{
    KitTopWindow frame(nullptr, std::uint32_t(0));
    KitStatusBar bar(&frame, std::uint32_t(5));
    bar.setMessage(KitString("Ready"));
    bar.appendField(1, 60, 5);
    bar.appendField(2, 80, 5);
    // Id 2 is already in use, so this call changes nothing: the count stays 2 and the width 80.
    bar.appendField(2, 10, 5);
    EXPECT_EQ(bar.fieldCount(), 2);
    EXPECT_EQ(bar.fieldWidth(2), 80);
    bar.setFieldText(1, KitString("Model"));
    // An unknown id is ignored here and reads back as an empty string below.
    bar.setFieldText(9, KitString("nowhere"));
    EXPECT_EQ(bar.fieldText(1), KitString("Model"));
    EXPECT_EQ(bar.fieldText(9), KitString());
    EXPECT_EQ(bar.message(), KitString("Ready"));

    // Finds the field by its text among the Qt labels inside the bar. isHidden() asks for the
    // label's own state; isVisible() would be false throughout, because the frame is never shown.
    auto fieldShown = [&] {
        for (QLabel* label : kitWidget<QWidget>(bar)->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Model"))
                return !label->isHidden();
        return false;
    };
    EXPECT_TRUE(fieldShown());
    bar.enterHelpMode();
    EXPECT_TRUE(bar.isHelpMode());
    EXPECT_FALSE(fieldShown());
    // A message set during help mode is not undone by leaving it.
    bar.setMessage(KitString("Opens a model"));
    bar.leaveHelpMode();
    EXPECT_FALSE(bar.isHelpMode());
    EXPECT_TRUE(fieldShown());
    EXPECT_EQ(bar.message(), KitString("Opens a model"));

    bar.removeField(1);
    EXPECT_EQ(bar.fieldCount(), 1);
    EXPECT_EQ(bar.fieldText(1), KitString());
}

}  // namespace
}  // namespace modelyard
