// The start-up hint window: its picture list, next and previous within the list,
// the profile switch and the index it stores, one window at a time, and its look.
#include "app/HintWindow.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "kit/KitApplication.h"
#include "kit/KitProfile.h"
#include "support/Screenshots.h"
#include "ui/AppDialog.h"

#include <gtest/gtest.h>

#include <optional>

namespace modelyard {
namespace {

// Parsing of the hint list is checked on plain texts and on the compiled-in pictures, and needs no
// window. The later tests run on a fixture that installs a main window and empties the hint
// section of the program profile before and after. They reach the dialog from two sides: a stored
// index or switch goes in through the profile, the dialog is opened, clicked and closed, and the
// values it wrote on closing are read back. Both the profile and the single dialog instance
// outlast a test, so TearDown has to close the one and clear the other.
TEST(HintPictureListTest, ReadsACountAndThatManyIds)
{
    // An empty optional means that the text must be refused, while an empty vector is an accepted
    // list without hints. That is the difference between "" and "0".
    struct Case {
        const char* text;
        std::optional<std::vector<std::uint16_t>> ids;
    };
    const Case cases[] = {
        {"3 1001 1002 1003", std::vector<std::uint16_t>{1001, 1002, 1003}},
        {"# the hints\n2\n7 8\n", std::vector<std::uint16_t>{7, 8}},
        {"1 5 6", std::vector<std::uint16_t>{5}},  // ids beyond the count are not hints
        {"0", std::vector<std::uint16_t>{}},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"3 1001 1002", std::nullopt},  // a count beyond the ids
        {"2 1001 x", std::nullopt},
        {"2 1001 0", std::nullopt},
        {"1 40000", std::nullopt},  // not an int16
        {"1x 5", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<HintPictureList> list = HintPictureList::read(c.text);
        // Once both sides agree on having a value, a present list also means that c.ids is
        // present, so it can be dereferenced below.
        ASSERT_EQ(list.has_value(), c.ids.has_value()) << c.text;
        if (list) {
            EXPECT_EQ(list->ids(), *c.ids) << c.text;
        }
    }
}

TEST(HintPictureListTest, TheCompiledInHintsHaveTheirPicturesAndNoneOutside)
{
    std::optional<HintPictureList> list = HintPictureList::load();
    ASSERT_TRUE(list);
    // The stepping test clicks next twice from index 0 and expects index 2, so it needs at least
    // three hints.
    ASSERT_GE(list->count(), 3);
    const Size16 size(380, 180);
    for (int i = 0; i < list->count(); ++i) {
        KitBitmap picture = list->picture(i, size);
        EXPECT_FALSE(picture.isNull()) << i;
        EXPECT_EQ(picture.size(), size) << i;
    }
    // These are the two nearest indices outside the range. With three hints they are -1 and 3, and
    // both give a null picture instead of the nearest hint.
    EXPECT_TRUE(list->picture(-1, size).isNull());
    EXPECT_TRUE(list->picture(list->count(), size).isNull());
}

class HintWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setPosSize(Point16(20, 20), Size16(600, 400));
        Application::instance().setMainWindow(&window);
        profile().deleteSection(KitString(HintDialog::profileSection));
        hintCount = HintPictureList::load()->count();
    }
    void TearDown() override
    {
        // Closing the dialog writes its index and switch, so the section can only be deleted after
        // that. In the other order those values would reach the next test.
        HintDialog::closeInstance();
        settle();
        AppDialog::deleteOpenDialogs();
        profile().deleteSection(KitString(HintDialog::profileSection));
        Application::instance().setMainWindow(nullptr);
    }
    static void settle() { KitApplication::instance()->processPendingEvents(); }
    // The section is selected anew on each call, so a key is read or written in the hint section
    // whatever was selected on the shared profile before.
    static KitProfile& profile()
    {
        KitProfile* profile = Application::instance().programProfile();
        profile->selectSection(KitString(HintDialog::profileSection));
        return *profile;
    }
    static void store(const char* key, std::int32_t value)
    {
        profile().writeKey(KitString(key), KitString::fromNumber(value));
    }
    static std::int32_t stored(const char* key)
    {
        return profile().readKey(KitString(key), KitString("missing")).toInt32();
    }
    // Absence shows by the fallback text coming back. store() writes only numbers, so none of its
    // values can be mistaken for it.
    static bool hasStored(const char* key) { return profile().readKey(KitString(key), KitString("missing")) != "missing"; }

    MainWindow window{nullptr, ResId(MainWindow::resourceId)};
    int hintCount = 0;
};

TEST_F(HintWindowTest, StartIndexNextAndPreviousStayWithinTheHintsAndTheFollowingIndexIsStored)
{
    const int last = hintCount - 1;
    enum Step { next, previous };
    // The start value goes into the profile before opening, and shown is the index after the
    // steps. The value stored on closing is one more than shown in each row: from 1, two previous
    // and one next go 0, 0, 1, and 2 is stored.
    struct Case {
        int start;
        std::vector<Step> steps;
        int shown;
        std::int32_t stored;
    };
    const std::vector<Case> cases = {
        {0, {}, 0, 1},
        {0, {next, next}, 2, 3},
        {0, {previous}, 0, 1},
        {1, {previous, previous, next}, 1, 2},
        {last, {next}, last, last + 1},
        {99, {}, last, last + 1},  // a stored index beyond the hints shows the last
        {last + 1, {previous}, last - 1, last},
        {-1, {previous}, -1, 0},  // below the hints: an empty picture until next
        {-1, {next}, 0, 1},
    };
    for (const Case& c : cases) {
        store(HintDialog::indexKey, c.start);
        HintDialog* dialog = HintDialog::open(true);
        ASSERT_NE(dialog, nullptr) << c.start;
        EXPECT_EQ(dialog->lastIndex(), last);
        for (Step step : c.steps)
            (step == next ? dialog->nextButton() : dialog->previousButton()).click();
        EXPECT_EQ(dialog->currentIndex(), c.shown) << c.start;
        // Only the row that stays at -1 may have no picture. Every other row ends on a hint of the
        // list.
        EXPECT_EQ(dialog->pictureControl().image().isNull(), c.shown < 0) << c.start;
        dialog->closeButton().click();
        // The pointer is still used after the click on close, so these checks stand before
        // settle() runs the pending events.
        EXPECT_FALSE(dialog->isShown());
        EXPECT_EQ(HintDialog::instance(), nullptr);
        settle();
        EXPECT_EQ(stored(HintDialog::indexKey), c.stored) << c.start;
    }
}

TEST_F(HintWindowTest, TheSwitchDecidesTheStartButTheCommandAlwaysOpens)
{
    // Nothing stored: the hints show at start, from the first.
    HintDialog* dialog = HintDialog::open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_TRUE(dialog->showAtStartBox().isChecked());
    EXPECT_EQ(dialog->currentIndex(), 0);

    // Turned off and closed by the window's own close button.
    dialog->showAtStartBox().setChecked(false);
    EXPECT_TRUE(dialog->close());
    settle();
    EXPECT_EQ(stored(HintDialog::showAtStartKey), 0);
    EXPECT_EQ(HintDialog::open(false), nullptr);
    EXPECT_EQ(HintDialog::instance(), nullptr);

    dialog = HintDialog::open(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->showAtStartBox().isChecked());
    // The first showing closed on index 0 and stored 1. The refused open in between did not move
    // it on, and closing this one stores 2.
    EXPECT_EQ(dialog->currentIndex(), 1);
    dialog->showAtStartBox().setChecked(true);
    HintDialog::closeInstance();
    EXPECT_EQ(HintDialog::instance(), nullptr);
    EXPECT_EQ(stored(HintDialog::showAtStartKey), 1);
    EXPECT_EQ(stored(HintDialog::indexKey), 2);
}

TEST_F(HintWindowTest, OpeningAgainShowsTheSameWindow)
{
    HintDialog* dialog = HintDialog::open(true);
    ASSERT_NE(dialog, nullptr);
    dialog->nextButton().click();
    // Hiding does not end the instance. Index 1 afterwards shows that the same dialog came back,
    // since a new one would start at 0 with nothing stored.
    dialog->hide();
    EXPECT_EQ(HintDialog::open(false), dialog);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->currentIndex(), 1);
    EXPECT_EQ(AppDialog::openDialogs().count(), 1);
}

TEST_F(HintWindowTest, ShutDownWithNoWindowLeavesTheProfileAlone)
{
    // With no dialog there are no values to keep, so closing must not write defaults into the
    // section that SetUp emptied.
    HintDialog::closeInstance();
    EXPECT_FALSE(hasStored(HintDialog::showAtStartKey));
    EXPECT_FALSE(hasStored(HintDialog::indexKey));
}

TEST_F(HintWindowTest, ScreenshotOfTheHintWindow)
{
    store(HintDialog::indexKey, 1);
    HintDialog* dialog = HintDialog::open(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(writeScreenshot(*dialog, "9189-HintDialog"));
}

}  // namespace
}  // namespace modelyard
