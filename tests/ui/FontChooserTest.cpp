// Sizes between a device's mapping and points, the font dialog answered through
// the modal seam, the point-size list and the filter texts of file dialogs.
#include "ui/FontChooser.h"

#include "kit/KitCommonDialog.h"
#include "kit/KitFont.h"
#include "kit/KitMapMode.h"
#include "kit/KitModalRunner.h"
#include "kit/KitRecordingDevice.h"
#include "support/KitPrinters.h"
#include "ui/FileDialogFilters.h"
#include "ui/PointSizeList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

// A device at 96 pixels per inch in a map unit.
struct MappedDevice : KitRecordingDevice {
    explicit MappedDevice(std::uint8_t unit, Point16 origin = Point16())
    {
        // The fixed resolution makes the expected sizes independent of the real screen.
        setDeviceMetrics(KitDeviceMetrics{96, 96, 7, 15});
        setMapMode(KitMapMode(unit, origin));
    }
};

TEST(DeviceSizeTest, PointsToTheDeviceAndBackByUnit)
{
    struct Case {
        std::uint8_t unit;
        Size16 points;
        Size16 device;
    };
    // A point is 1/72 inch. In pixels 12 points are 12 * 96 / 72 = 16 and 9 are 12; a twip is 1/20
    // point, so 12 gives 240; 72 points are one inch, or 254 tenths of a millimetre. The numbers
    // divide evenly, so the way back gives the same points.
    const std::vector<Case> cases = {
        {KitMapMode::pixel, Size16(12, 9), Size16(16, 12)},
        {KitMapMode::point, Size16(12, 9), Size16(12, 9)},
        {KitMapMode::twip, Size16(12, 9), Size16(240, 180)},
        {KitMapMode::tenthMm, Size16(72, 36), Size16(254, 127)},
        {KitMapMode::pixel, Size16(0, 0), Size16(0, 0)},
    };
    for (const Case& c : cases) {
        MappedDevice device(c.unit);
        EXPECT_EQ(toDeviceSize(c.points, device), c.device) << int(c.unit);
        EXPECT_EQ(fromDeviceSize(c.device, device), c.points) << int(c.unit);
    }
}

TEST(DeviceSizeTest, TheOriginDoesNotMoveASizeAndTheDeviceKeepsItsMapping)
{
    // Converting a size as if it were a position would add this origin to it; 12 points must still
    // give 16 pixels.
    MappedDevice device(KitMapMode::pixel, Point16(40, -25));
    KitMapMode before = device.mapMode();
    EXPECT_EQ(toDeviceSize(Size16(12, 12), device), Size16(16, 16));
    EXPECT_EQ(fromDeviceSize(Size16(16, 16), device), Size16(12, 12));
    // The device belongs to the caller, so any mapping set during the conversion has to be put
    // back.
    EXPECT_EQ(device.mapMode(), before);
}

// Runs chooseFont() without a user: answer() installs a runner that takes the place of the modal
// dialog, and the three vectors keep what the dialog was given for the checks afterwards.
class ChooseFontTest : public testing::Test {
protected:
    MappedDevice device{KitMapMode::tenthMm};
    KitFont font{KitString("Sans"), Size16(3, 42)};  // 42 tenths of a mm: about 12 points
    std::vector<KitFont> shown;
    std::vector<KitString> titles;
    std::vector<KitOutputDevice*> devices;

    // Answers every font dialog: records it, then picks the font or cancels.
    KitScopedModalRunner answer(std::uint16_t code, std::optional<KitFont> pick = std::nullopt)
    {
        // The caller has to keep the returned runner in a variable, as it answers dialogs only
        // while it exists. The lambda refers to the fixture, which outlives it.
        return KitScopedModalRunner([this, code, pick](KitModal& modal) -> std::uint16_t {
            // A cast to a reference throws if some other kind of modal dialog is run, so a wrong
            // dialog fails the test.
            auto& dialog = dynamic_cast<KitFontDialog&>(modal);
            shown.push_back(dialog.font());
            titles.push_back(dialog.title());
            devices.push_back(dialog.device());
            // Applied even when the code means cancel, so that a cancelled dialog can hold a
            // different font.
            if (pick)
                dialog.chooseFont(*pick);
            return code;
        });
    }
};

TEST_F(ChooseFontTest, ConfirmedUnchangedTheFontComesBackWithItsHeight)
{
    auto runner = answer(1);
    KitString title("Diagram font");
    ASSERT_TRUE(chooseFont(nullptr, &title, true, device, font));
    ASSERT_EQ(shown.size(), 1u);
    // 42 tenths of a millimetre are 42 * 720 / 254 = 119.06 tenths of a point, shown as 119.
    // Converted back, that is 41.98; cutting the fraction would make the font smaller at every
    // confirmation, so an unchanged font must return with 42.
    EXPECT_EQ(shown[0].size().getHeight(), 119) << "tenths of a point";
    EXPECT_EQ(titles[0], title);
    EXPECT_EQ(devices[0], &device);
    EXPECT_EQ(font.size(), Size16(0, 42)) << "the same height, and width 0";
    EXPECT_EQ(font.name(), KitString("Sans"));
}

TEST_F(ChooseFontTest, ConfirmedWithAnotherFontTakesItInDeviceUnits)
{
    KitFont other(KitString("Serif"), Size16(0, 240));  // 24 points
    auto runner = answer(1, other);
    // With false for the third argument the dialog gets no device; with true it gets the one
    // passed in.
    ASSERT_TRUE(chooseFont(nullptr, nullptr, false, device, font));
    EXPECT_EQ(titles[0], KitString()) << "no title given";
    EXPECT_EQ(devices[0], nullptr) << "the screen's fonts";
    EXPECT_EQ(font.name(), KitString("Serif"));
    // 24 points are 24 * 254 / 72 = 84.67 tenths of a millimetre; the fraction is dropped.
    EXPECT_EQ(font.size(), Size16(0, 84));
}

TEST_F(ChooseFontTest, CancelledTheFontIsUntouched)
{
    // The dialog holds Serif when it is cancelled, so this shows that the choice is ignored and
    // not merely that nothing was chosen.
    auto runner = answer(0, KitFont(KitString("Serif"), Size16(0, 240)));
    KitFont before = font;
    EXPECT_FALSE(chooseFont(nullptr, nullptr, true, device, font));
    EXPECT_EQ(font.name(), before.name());
    EXPECT_EQ(font.size(), before.size());
}

TEST(PointSizeListTest, AscendingWithoutDuplicates)
{
    PointSizeList list(96.0);
    // Despite the method's name the values are pixel heights. They come unsorted and hold two
    // kinds of duplicate: 16 given twice, and 12 and 13, which both end up as 9 points.
    for (std::int32_t height : {16, 12, 16, 13, 40, 11})
        list.addPointSize(height);
    // 16 px = 12 pt; 12 = 9; 13 = 9.75 -> 9; 40 = 30; 11 = 8.25 -> 8.
    EXPECT_EQ(list.sizes(), (std::vector<std::int32_t>{8, 9, 12, 30}));
}

TEST(FileDialogFilterTest, PairsOfDescriptionAndPattern)
{
    using Filters = std::vector<std::pair<KitString, KitString>>;
    struct Case {
        const char* text;
        Filters filters;
        const char* current;
    };
    // A piece counts only when a '|' closes it. Without the last one, "*.*" is dropped together
    // with its description, and a text with no complete pair leaves the current filter alone. An
    // empty description is accepted, and as the first pair it becomes the current filter.
    const std::vector<Case> cases = {
        {"Model files|*.mdl|All files|*.*|", {{"Model files", "*.mdl"}, {"All files", "*.*"}}, "Model files"},
        {"Model files|*.mdl|All files|*.*", {{"Model files", "*.mdl"}}, "Model files"},
        {"Model files|*.mdl", {}, "kept"},
        {"", {}, "kept"},
        {"no separator at all", {}, "kept"},
        {"|*.txt|Texts|*.txt|", {{"", "*.txt"}, {"Texts", "*.txt"}}, ""},
        {"Sources|*.h;*.cpp|", {{"Sources", "*.h;*.cpp"}}, "Sources"},
    };
    for (const Case& c : cases) {
        KitFileDialog dialog(nullptr, 0x1000);
        // An existing, selected filter shows whether the call adds to the list or replaces it, and
        // whether it changes the selection.
        dialog.addFilter(KitString("kept"), KitString("*"));
        dialog.setCurrentFilter(KitString("kept"));
        addFileDialogFilters(dialog, c.text);
        // New pairs go after the existing filter, in the order of the text.
        Filters expected = {{"kept", "*"}};
        expected.insert(expected.end(), c.filters.begin(), c.filters.end());
        EXPECT_EQ(dialog.filters(), expected) << c.text;
        EXPECT_EQ(dialog.currentFilter(), KitString(c.current)) << c.text;
    }
}

}  // namespace
}  // namespace modelyard
