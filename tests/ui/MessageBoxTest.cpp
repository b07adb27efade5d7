// Message boxes answered through the modal seam: templates, button sets and default
// buttons by style, results, the widening of the message area, the button row, and
// the lower layers' notices arriving as boxes.
#include "ui/MessageBox.h"

#include "MainWindowScope.h"
#include "support/KitPrinters.h"
#include "support/Screenshots.h"
#include "foundation/StringCatalog.h"
#include "kit/KitAccelerator.h"
#include "kit/KitBitmap.h"
#include "kit/KitButton.h"
#include "kit/KitResourceModule.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"
#include "ui/WrappedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using namespace MessageBoxStyle;
using Button = MessageBoxButton;

constexpr MessageBoxButtonState N = buttonNone;
constexpr MessageBoxButtonState P = buttonPresent;
constexpr MessageBoxButtonState D = buttonDefault;

// The geometry of the templates with an image: a 330 x 60 box, the text at (60, 14)
// 260 wide and one line of 14 high, 10 to the right of it, buttons of 80 x 24.
constexpr std::int16_t templateWidth = 330;
constexpr std::int16_t templateHeight = 60;
constexpr std::int16_t textWidth = 260;
constexpr std::int16_t line = 14;
// Half a line plus the button height: 14 / 2 + 24 = 31. The tests expect the buttons at the top of
// this strip, so the 7 pixels are the margin below them.
constexpr std::int16_t rowHeight = line / 2 + 24;

class MessageBoxTest : public testing::Test {
protected:
    // Measures with a label on the main window that lives only for the call, so a test can size
    // its text by measured widths instead of assumed ones.
    std::int16_t width(const char* text)
    {
        KitLabel probe(&main.window, std::uint32_t(0));
        return probe.textSize(text).getWidth();
    }
    // Words that fill about `pixels` of one line.
    std::string wordsOf(std::int32_t pixels)
    {
        std::string text;
        // Whole words are added until the width is reached, so the result is at least `pixels`
        // wide and may run over by part of a word.
        while (width(text.c_str()) < pixels)
            text += "Member ";
        return text;
    }

    // Registers its window as the application's main window for one test, since a fixture object
    // is built anew for each test, and clears it again in its destructor.
    MainWindowScope main;
};

// templateFor() is asked without building a box. The yes-no template is chosen only when Yes and
// No are the sole buttons: default bits do not count, so kind 3 with yesNo | defaultYes gives
// 8992, but with yesNo | ok it gives 8985, the same as with yesNoCancel.
TEST_F(MessageBoxTest, TemplateByKindAndYesNoOnlyStyle)
{
    struct Case {
        // Kept as a plain number so that a value such as -1 can be tried too; 7 and -1 get the
        // same templates as kind 4, 8988 and 8990.
        std::int32_t kind;
        std::uint32_t style;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {0, ok, 8984},        {0, yesNo, 8989},       {1, ok, 8986},          {1, yesNo, 8991},
        {2, okCancel, 8987},  {2, yesNo, 8993},       {3, yesNoCancel, 8985}, {3, yesNo | defaultYes, 8992},
        {4, retryCancel, 8988}, {4, yesNo | defaultNo, 8990}, {7, ok, 8988}, {-1, yesNo, 8990},
        {3, yesNo | ok, 8985},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBox::templateFor(static_cast<MessageBoxKind>(c.kind), c.style).id(), c.expected)
            << c.kind << " " << c.style;
}

TEST_F(MessageBoxTest, ButtonSetsAndDefaultButtonsByStyle)
{
    struct Case {
        MessageBoxKind kind;
        std::uint32_t style;
        // OK, Yes, No, Retry, Cancel; Help is always present.
        std::array<MessageBoxButtonState, 5> states;
    };
    // When two default bits are set, No comes before Cancel: the error row with defaultCancel |
    // defaultNo makes No the default and leaves Cancel merely present. With no default bit, the
    // first button of the set is the default, for instance Retry in retryCancel.
    const Case cases[] = {
        {MessageBoxKind::query, ok, {D, N, N, N, N}},
        {MessageBoxKind::query, okCancel, {D, N, N, N, P}},
        {MessageBoxKind::query, yesNo, {N, D, P, N, N}},
        {MessageBoxKind::query, yesNoCancel, {N, D, P, N, P}},
        {MessageBoxKind::query, retryCancel, {N, N, N, D, P}},
        {MessageBoxKind::query, 0x1040, {N, D, P, N, N}},
        {MessageBoxKind::query, 0x1080, {N, D, P, N, P}},
        {MessageBoxKind::query, 0x2040, {N, P, D, N, N}},
        {MessageBoxKind::warning, okCancel | defaultCancel, {P, N, N, N, D}},
        {MessageBoxKind::error, yesNoCancel | defaultCancel | defaultNo, {N, P, D, N, P}},
        // A default bit whose button is missing is passed over, and none is added.
        {MessageBoxKind::error, ok | defaultNo, {P, N, N, N, N}},
        // The first set bit decides the buttons.
        {MessageBoxKind::titled, retryCancel | yesNo | ok, {N, N, N, D, P}},
        {MessageBoxKind::titled, 0, {N, N, N, N, N}},
        // A notice has OK and Help whatever the style.
        {MessageBoxKind::notice, yesNoCancel | defaultNo, {D, N, N, N, N}},
    };
    for (const Case& c : cases) {
        MessageBox box(&main.window, c.kind, c.style, "Title", "Text");
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            // The index is cast to the button, so the order of the states must follow the enum's
            // values: ok 0, yes 1, no 2, retry 3, cancel 4.
            auto which = static_cast<Button>(i);
            EXPECT_EQ(box.buttonState(which), c.states[i]) << c.style << " button " << i;
            EXPECT_EQ(box.button(which) != nullptr, c.states[i] != N) << c.style << " button " << i;
        }
        EXPECT_EQ(box.buttonState(Button::help), P);
        EXPECT_NE(box.button(Button::help), nullptr);
        EXPECT_EQ(box.imageControl() != nullptr, c.kind != MessageBoxKind::titled);
    }
}

TEST_F(MessageBoxTest, TheDefaultFormOfAButtonIsItsOwnControl)
{
    MessageBox box(&main.window, MessageBoxKind::query, 0x2080, "Title", "Text");
    // These compare pointers: button() must hand out the very control that a lookup by id finds.
    // With this style the No button is found under 8983, and a lookup of 8982 finds nothing.
    EXPECT_EQ(box.control<KitPushButton>(8980), box.button(Button::yes));
    EXPECT_EQ(box.control<KitPushButton>(8983), box.button(Button::no));
    EXPECT_EQ(box.control<KitPushButton>(8982), nullptr);
    EXPECT_EQ(box.control<KitCancelButton>(8977), box.button(Button::cancel));
    EXPECT_EQ(box.control<KitHelpButton>(8979), box.button(Button::help));
    EXPECT_EQ(box.button(Button::yes)->text(), KitString("~Yes"));
}

TEST_F(MessageBoxTest, EachButtonEndsTheBoxWithItsResult)
{
    struct Case {
        std::uint32_t style;
        Button button;
        std::uint16_t result;
    };
    const Case cases[] = {
        {okCancel, Button::ok, resultOk},       {okCancel, Button::cancel, resultCancel},
        {yesNoCancel, Button::yes, resultYes},  {yesNoCancel, Button::no, resultNo},
        {retryCancel, Button::retry, resultRetry}, {0x2040, Button::no, resultNo},
    };
    for (const Case& c : cases) {
        auto* box = new QueryBox(&main.window, c.style, "Save the changes?");
        // The runner stands in for the modal loop: execute() calls this function, which clicks a
        // button as a user would, and the end code it returns becomes the result of execute().
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            EXPECT_EQ(modal.modalDialog(), box);
            box->button(c.button)->click();
            EXPECT_TRUE(box->isEnded());
            return box->endCode();
        });
        EXPECT_EQ(box->execute(), c.result) << c.style;
        delete box;
    }
}

TEST_F(MessageBoxTest, HelpAsksForTheBoxsHelpIdAndLeavesItOpen)
{
    KitApplication& application = *KitApplication::instance();
    // The application object is shared by the tests, so requests left from earlier ones must go
    // before the exact comparison at the end.
    application.clearHelpRequests();
    ErrorBox box(&main.window, ok, "The file could not be read.");
    box.setHelpId(3111);
    KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
        box.button(Button::help)->click();
        // Help must not end the box; the OK click that follows is what gives the run an end code
        // to return.
        EXPECT_FALSE(box.isEnded());
        box.button(Button::ok)->click();
        return box.endCode();
    });
    EXPECT_EQ(box.execute(), resultOk);
    EXPECT_EQ(application.helpRequests(), std::vector<std::int32_t>{3111});
}

TEST_F(MessageBoxTest, TitlesComeFromTheCallerOrTheMainWindow)
{
    main.window.setTitle("Modelyard - orders");
    TitledMessageBox titled(&main.window, ok, "Check", "Text");
    NoticeBox notice(&main.window, "Text");
    WarningBox warning(&main.window, ok, "Text");
    EXPECT_EQ(titled.title(), KitString("Check"));
    EXPECT_EQ(notice.title(), KitString("Modelyard - orders"));
    EXPECT_EQ(warning.title(), KitString("Modelyard - orders"));
}

TEST_F(MessageBoxTest, AOneLineMessageKeepsTheTemplateSize)
{
    WarningBox box(&main.window, okCancel, "Saved.");
    EXPECT_EQ(box.textControl().size(), Size16(textWidth, line));
    // The row for OK, Cancel and Help needs 4 gaps of 10 and 3 buttons of 80, which is 280 and
    // fits into 330, so only the height grows: 60 + 31 = 91.
    EXPECT_EQ(box.size(), Size16(templateWidth, static_cast<std::int16_t>(templateHeight + rowHeight)));
    EXPECT_EQ(box.textControl().text(), KitString("Saved."));
}

// The widest text area: seventy characters of the box's font (the average of the
// alphabet's), or two thirds of the screen when that is less.
std::int16_t readableWidth(const MessageBox& box)
{
    const std::int32_t alphabet = box.textControl().textSize(KitString("abcdefghijklmnopqrstuvwxyz")).getWidth();
    // Multiplying before dividing keeps the fraction: an alphabet 182 wide gives 182 * 70 / 26 =
    // 490. On a screen 1024 wide two thirds are 682, so 490 would be the limit.
    return static_cast<std::int16_t>(
        std::min(KitApplication::instance()->screenSize().getWidth() * 2 / 3, alphabet * 70 / 26));
}

TEST_F(MessageBoxTest, ALongParagraphWidensTheTextUpToAReadableWidth)
{
    std::string text = wordsOf(2 * textWidth + 60);  // three lines at the template width
    WarningBox box(&main.window, ok, text.c_str());
    // Widening doubles the distance to the right edge, not the width: 259 becomes 518, which is
    // 519 pixels counted with both edges. The readable width caps it.
    const std::int16_t width = std::min<std::int16_t>(2 * (textWidth - 1) + 1, readableWidth(box));
    Rect16 area(0, 0, static_cast<std::int16_t>(width - 1), line);
    const auto height = static_cast<std::int16_t>(drawWrappedText(box.textControl(), text.c_str(), -1, area, 0x611));
    EXPECT_GT(width, textWidth);
    EXPECT_EQ(box.textControl().size(), Size16(width, height));
    // The box grows by exactly what the text gains. With two lines at a width of 519 that is 330 +
    // 519 - 260 = 589 wide and 60 + 28 - 14 + 31 = 105 high; the 14 goes because the template
    // already has room for one line.
    EXPECT_EQ(box.size(), Size16(static_cast<std::int16_t>(templateWidth + width - textWidth),
                                 static_cast<std::int16_t>(templateHeight + height - line + rowHeight)));
}

TEST_F(MessageBoxTest, WideningStopsWhenNoLineIsGainedOrAtTheReadableWidth)
{
    // Four short lines stay four at any width, so the first widening brings nothing and no second
    // is tried; the wider size is kept all the same, with a height of 4 * 14 = 56.
    WarningBox lines(&main.window, ok, "one\ntwo\nthree\nfour");
    const std::int16_t once = std::min<std::int16_t>(2 * (textWidth - 1) + 1, readableWidth(lines));
    EXPECT_EQ(lines.textControl().size(), Size16(once, 4 * line));  // widened once, no line gained

    std::string text = wordsOf(12 * KitApplication::instance()->screenSize().getWidth());
    WarningBox huge(&main.window, ok, text.c_str());
    const std::int16_t limit = readableWidth(huge);
    EXPECT_EQ(huge.textControl().size().getWidth(), limit);
    Rect16 area(0, 0, static_cast<std::int16_t>(limit - 1), line);
    EXPECT_EQ(huge.textControl().size().getHeight(),
              drawWrappedText(huge.textControl(), text.c_str(), -1, area, 0x611));
    EXPECT_EQ(huge.size().getWidth(), limit + templateWidth - textWidth);
}

TEST_F(MessageBoxTest, BareLineFeedsAndCrLfMeasureAndShowTheSame)
{
    WarningBox lf(&main.window, ok, "first\nsecond\nthird");
    WarningBox crLf(&main.window, ok, "first\r\nsecond\r\nthird");
    WarningBox mixed(&main.window, ok, "first\r\r\nsecond\r\nthi\rrd");  // lone CRs go
    for (MessageBox* box : {static_cast<MessageBox*>(&lf), static_cast<MessageBox*>(&mixed)}) {
        EXPECT_EQ(box->textControl().text(), KitString("first\r\nsecond\r\nthird"));
        EXPECT_EQ(box->size(), crLf.size());
        EXPECT_EQ(box->textControl().size(), crLf.textControl().size());
    }
}

TEST_F(MessageBoxTest, AButtonRowWiderThanTheTemplateWidensTheBoxAndCentresTheRow)
{
    QueryBox box(&main.window, yesNoCancel, "Save the changes?");
    // Yes, No, Cancel and Help: 5 gaps of 10 and 4 buttons of 80.
    const std::int16_t row = 5 * 10 + 4 * 80;
    // (370 - 330) / 2 = 20: half of the added width, by which the text and the image move right so
    // that the template's content stays centred.
    const std::int16_t shift = (row - templateWidth) / 2;
    const std::int16_t height = templateHeight + rowHeight;
    EXPECT_EQ(box.size(), Size16(row, height));
    EXPECT_EQ(box.textControl().position(), Point16(60 + shift, 14));
    // The image is centred in the part above the button row: (91 - 32 - 31) / 2 = 14.
    EXPECT_EQ(box.imageControl()->position(), Point16(14 + shift, (height - 32 - rowHeight) / 2));
    const Button order[] = {Button::yes, Button::no, Button::cancel, Button::help};
    std::int16_t x = 10;
    for (Button b : order) {
        EXPECT_EQ(box.button(b)->position(), Point16(x, height - rowHeight));
        EXPECT_TRUE(box.button(b)->isShown());
        // The buttons start at 10, 100, 190 and 280; the last ends at 360 and leaves the closing
        // gap of 10.
        x = static_cast<std::int16_t>(x + 90);
    }
}

TEST_F(MessageBoxTest, ANarrowRowIsCentredInTheTemplateWidth)
{
    NoticeBox box(&main.window, "Done.");
    // Three gaps and two buttons make 190, so (330 - 190) / 2 = 70 is free on each side: OK starts
    // at 80 and Help at 170.
    const std::int16_t row = 3 * 10 + 2 * 80;
    EXPECT_EQ(box.size().getWidth(), templateWidth);
    EXPECT_EQ(box.button(Button::ok)->position().getX(), (templateWidth - row) / 2 + 10);
    EXPECT_EQ(box.button(Button::help)->position().getX(), (templateWidth - row) / 2 + 10 + 90);
}

TEST_F(MessageBoxTest, LetterKeysAnswerWhileTheBoxRunsAndOnlyThen)
{
    struct Case {
        std::uint32_t style;
        char letter;
        std::uint16_t result;
        std::uint16_t letterKeys;
    };
    const Case cases[] = {
        {yesNoCancel, 'y', resultYes, 2}, {yesNo, 'n', resultNo, 2}, {retryCancel, 'r', resultRetry, 1}};
    KitTopWindow plain(nullptr, std::uint32_t(0));
    KitTextField elsewhere(&plain, std::uint32_t(0));
    for (const Case& c : cases) {
        QueryBox box(&main.window, c.style, "Go on?");
        KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
            // The qualified call runs KitWindow's own handler instead of an override, and from
            // there the letter must reach the box's accelerator.
            box.KitWindow::onKeyInput(KeyInput(c.letter, KitKeyCode(KeyCodeScheme::letter(c.letter), 0)));
            EXPECT_TRUE(box.isEnded()) << c.letter;
            return box.endCode();
        });
        EXPECT_EQ(box.execute(), c.result) << c.letter;
        EXPECT_EQ(box.accelerator().keyCount(), c.letterKeys);
        // Once the run is over the key reaches the window again.
        elsewhere.setText("");
        // The box object still exists here, so it is the end of the run, not the destruction of
        // the box, that must release the key.
        elsewhere.KitWindow::onKeyInput(KeyInput(c.letter, KitKeyCode(KeyCodeScheme::letter(c.letter), 0)));
        EXPECT_EQ(elsewhere.text(), KitString(std::string(1, c.letter).c_str()));
    }
}

TEST_F(MessageBoxTest, OkAndCancelGetNoLetterKeys)
{
    QueryBox box(&main.window, okCancel, "Go on?");
    EXPECT_EQ(box.accelerator().keyCount(), 0);
    // The accelerator handler ends the box only for the ids of Yes, No and Retry.
    box.accelerator().addKey(KitKeyCode(KeyCodeScheme::letter('o'), 0), 1);
    EXPECT_EQ(box.accelerator().handleKey(KitKeyCode(KeyCodeScheme::letter('o'), 0)), 0);
    EXPECT_FALSE(box.isEnded());
}

TEST_F(MessageBoxTest, MnemonicKeyIsTheLetterAfterTheFirstTilde)
{
    struct Case {
        const char* text;
        bool found;
        char letter;
    };
    const Case cases[] = {
        {"~Yes", true, 'y'}, {"~YES", true, 'y'}, {"Re~try", true, 't'}, {"~No ~way", true, 'n'},
        {"No~", false, 0},   {"OK", false, 0},    {"", false, 0},
    };
    for (const Case& c : cases) {
        KitKeyCode key;
        EXPECT_EQ(MessageBox::mnemonicKey(c.text, key), c.found) << c.text;
        // The key is compared only on success; what it holds after a false return is left open.
        if (c.found) {
            EXPECT_EQ(key, KitKeyCode(KeyCodeScheme::letter(c.letter), 0)) << c.text;
        }
    }
}

// The first id from `start` on that no string table holds.
std::uint32_t missingIdFrom(std::uint32_t start)
{
    std::uint32_t id = start;
    // The full id picks the module, but the module's table is asked with the low 16 bits only. The
    // ids in use depend on the resources at hand, so a missing one is searched for and not fixed.
    while (KitResourceModule::forStringId(id).holdsString(static_cast<std::uint16_t>(id)))
        ++id;
    return id;
}

TEST_F(MessageBoxTest, EveryKindButTheTitledBoxShowsAnIcon)
{
    NoticeBox notice(&main.window, "Text");
    WarningBox warning(&main.window, ok, "Text");
    QueryBox query(&main.window, yesNo, "Text");
    ErrorBox error(&main.window, ok, "Text");
    for (MessageBox* box : {static_cast<MessageBox*>(&notice), static_cast<MessageBox*>(&warning),
                            static_cast<MessageBox*>(&query), static_cast<MessageBox*>(&error)}) {
        ASSERT_NE(box->imageControl(), nullptr);
        EXPECT_FALSE(box->imageControl()->image().isNull());
    }
    EXPECT_EQ(TitledMessageBox(&main.window, ok, "Title", "Text").imageControl(), nullptr);
}

TEST_F(MessageBoxTest, ScreenshotOfALongError)
{
    ErrorBox box(&main.window, okCancel,
                 "/home/ann/models/orders.mod: The file could not be saved, because the disk is full. The model "
                 "stays open with its changes, and the file on the disk is as it was before the save began. Free "
                 "some space on the disk, or save the model under another name on another disk, and try again.");
    box.show();
    EXPECT_TRUE(writeScreenshot(box, "message-box-long-error"));
}

TEST_F(MessageBoxTest, APasteCutToAFieldsLimitIsNotedAtTheField)
{
    installMessageBoxNotices();
    KitTopWindow window(nullptr, std::uint32_t(0));
    KitTextField field(&window, std::uint32_t(0));
    field.setMaxTextLength(19);
    field.pasteText(KitString("twenty characters !!"));
    EXPECT_EQ(field.text(), KitString("twenty characters !"));
    EXPECT_NE(std::string(field.shownNote().view()).find("19"), std::string::npos) << field.shownNote().chars();
}

TEST_F(MessageBoxTest, AMissingCatalogueTextIsShownOnceAsANoticeBox)
{
    // Takes out the handler in force and keeps it for the end of the test, so
    // installMessageBoxNotices() starts with none before it.
    UserNoticeHandler previous = setUserNoticeHandler(nullptr);
    installMessageBoxNotices();
    StringCatalog::freeAll();
    struct Shown {
        bool isNotice;
        std::int32_t helpId;
        std::string text;
        KitWindow* parent;
    };
    std::vector<Shown> shown;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* box = dynamic_cast<MessageBox*>(modal.modalDialog());
        EXPECT_NE(box, nullptr);
        shown.push_back({dynamic_cast<NoticeBox*>(box) != nullptr, box->helpId(),
                         std::string(box->textControl().text().view()), box->parent()});
        box->button(Button::ok)->click();
        return box->endCode();
    });
    const std::uint32_t low = missingIdFrom(100);
    const std::uint32_t high = missingIdFrom(20000);
    // Each id is asked for twice and gives an empty text both times, but the second request must
    // stay silent: four requests, two boxes.
    for (std::uint32_t id : {low, high, low, high})
        EXPECT_TRUE(StringCatalog::text(id).equals(DynString()));
    ASSERT_EQ(shown.size(), 2u);
    // The low and the high id lead to different help ids; the boxes arrive in the order of the
    // requests, so the first belongs to low.
    EXPECT_EQ(shown[0].helpId, StringCatalog::helpMissingTextLow);
    EXPECT_EQ(shown[1].helpId, StringCatalog::helpMissingText);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i].isNotice);
        EXPECT_EQ(shown[i].parent, &main.window);
        EXPECT_NE(shown[i].text.find(std::to_string(i == 0 ? low : high)), std::string::npos) << shown[i].text;
    }
    setUserNoticeHandler(previous);
}

TEST_F(MessageBoxTest, AnErrorNoticeIsAnErrorBoxWithOk)
{
    UserNoticeHandler previous = setUserNoticeHandler(nullptr);
    installMessageBoxNotices();
    int runs = 0;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* box = dynamic_cast<ErrorBox*>(modal.modalDialog());
        EXPECT_NE(box, nullptr);
        // ASSERT macros work only in functions that return void, so this one checks the pointer
        // itself before using it.
        if (!box)
            return 0;
        ++runs;
        EXPECT_EQ(box->helpId(), 3215);
        EXPECT_EQ(box->buttonState(Button::ok), D);
        EXPECT_EQ(box->button(Button::cancel), nullptr);
        return resultOk;
    });
    showUserNotice(UserNoticeKind::error, "A piece of the source is too long.", 3215);
    EXPECT_EQ(runs, 1);
    setUserNoticeHandler(previous);
}

// The handler gets no context argument, so the texts it receives have to be collected outside the
// test's own scope.
std::vector<std::string> fallbackNotices;
void recordFallback(UserNoticeKind, const KitString& text, std::int32_t)
{
    fallbackNotices.emplace_back(text.view());
}

TEST_F(MessageBoxTest, WithoutAMainWindowANoticeGoesToTheHandlerBefore)
{
    // The fallback must be set first: installMessageBoxNotices() remembers the handler it
    // replaces, and notices go there when there is no main window.
    UserNoticeHandler previous = setUserNoticeHandler(recordFallback);
    installMessageBoxNotices();
    Application::instance().setMainWindow(nullptr);
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t {
        ADD_FAILURE() << "no box without a main window";
        return 0;
    });
    fallbackNotices.clear();
    showUserNotice(UserNoticeKind::notice, "Early", 1);
    EXPECT_EQ(fallbackNotices, std::vector<std::string>{"Early"});
    setUserNoticeHandler(previous);
}

TEST_F(MessageBoxTest, ABoxWithoutParentGivesTheFocusBackToTheMainWindow)
{
    KitApplication& application = *KitApplication::instance();
    main.window.show();
    main.window.toTop();
    // Showing and raising a window take effect through events, which have to be handled before the
    // focus can be relied on.
    application.processPendingEvents();
    KitPushButton field(&main.window, std::uint32_t(0));
    field.show();
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t { return resultYes; });

    field.grabFocus();
    QueryBox over(&main.window, yesNo, "Go on?");
    EXPECT_EQ(over.execute(), resultYes);
    EXPECT_TRUE(field.hasFocus());

    // The box before had the main window as parent and gave the focus back to the field, so this
    // one starts with the field focused. Without a parent the focus goes to the main window
    // itself, and the field loses it.
    QueryBox unowned(nullptr, yesNo, "Go on?");
    EXPECT_EQ(unowned.execute(), resultYes);
    EXPECT_TRUE(main.window.hasFocus());
    EXPECT_FALSE(field.hasFocus());
}

}  // namespace
}  // namespace modelyard
