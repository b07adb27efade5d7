// The editor view: its constructors, reset, layout, painting with and without
// colours, the go-to-line dialog, mouse placement, keys and whole-text access.
#include "editor/EditorControl.h"
#include "editor/EditorHost.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "editor/EditorSettingsDialog.h"
#include "editor/GoToLineDialog.h"
#include "editor/ViewRegion.h"
#include "EditorViewFixture.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCaret.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitScrollBar.h"
#include "kit/KitStatusBar.h"
#include "kit/KitTopWindow.h"
#include "ui/MessageBox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using EditorViewTest = EditorViewFixture;

// The last constructor argument asks for a document, which brings the numbered title. The other
// tests pass false where the title does not matter.
TEST_F(EditorViewTest, TheEmptyViewResetsAndANumberedOneTakesItsTitle)
{
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, true));
    EXPECT_FALSE(view.hasFailed());
    EXPECT_TRUE(view.hasDocument());
    ASSERT_EQ(host.titles.size(), 1u);
    EXPECT_EQ(host.titles[0], std::string(StringCatalog::kitText(EditorView::untitledText).chars()) + "1");
    // One reset for the whole construction; a second would mean that the host's reset work ran
    // twice.
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(view.statusBar().fieldText(EditorView::modeField), StringCatalog::kitText(12003));
    EXPECT_EQ(view.statusBar().fieldCount(), 4);
    EXPECT_TRUE(view.isClean());
    EXPECT_TRUE(view.isInsertMode());
    EXPECT_TRUE(view.displayToggle());
    for (int n = 0; n < 10; ++n)
        EXPECT_TRUE(view.mark(n).isUnset());
    EXPECT_TRUE(view.selectionStartCopy().isUnset());
    EXPECT_TRUE(manager.isOpen(&view));
    EXPECT_TRUE(view.caret().isVisible());
    EXPECT_EQ(view.caret().window(), &window);

    // The second untitled view counts on.
    RecordingHost second(&window);
    // It shares the window and the manager but has a host of its own, so its title can be told
    // from the first view's. The number comes from the manager, which both have in common.
    second.setView(std::make_unique<EditorView>(&window, &second, &manager, true));
    EXPECT_EQ(second.titles[0], std::string(StringCatalog::kitText(EditorView::untitledText).chars()) + "2");
    // Taking the view away from its host must also take it off the manager's list, which leaves
    // the first view.
    second.setView(nullptr);
    EXPECT_EQ(manager.viewCount(), 1);
}

// A view on a given text has no document, while a view opened by file name has one.
TEST_F(EditorViewTest, AViewWithATextOrOnAFile)
{
    EditorView& given = makeView(EditorView::withText(&window, &host, &manager, "int a;\n", KitString("Given")));
    EXPECT_FALSE(given.hasDocument());
    EXPECT_EQ(host.titles.back(), "Given");
    EXPECT_EQ(given.text(), "int a;\n");
    // The first character of "int" already has the state of a keyword, before the test asks for a
    // paint.
    EXPECT_EQ(given.textStore().states(0)[0], char(stateOfKind(keywordToken)));

    TestFolder folder;
    std::string path = folder.file("some.java");
    writeTextFile(path, "class A {}\n");
    // The host now holds this view in place of the one before, so the earlier reference must not
    // be used from here on. The same goes for the fallback view below and for the views of the
    // next test.
    EditorView& file = makeView(EditorView::openFile(&window, &window, &host, &manager, path.c_str(), KitString("File"),
                                                     "unused"));
    EXPECT_TRUE(file.hasDocument());
    EXPECT_EQ(file.text(), "class A {}\n");
    // The path ends in .java, and the language is expected to follow from that; the text itself
    // would pass as C++ too.
    EXPECT_EQ(file.tokenScan().language(), SourceLanguage::java);
    // A given file that does not load: the default text, and a working view.
    EditorView& fallback = makeView(EditorView::openFile(&window, &window, &host, &manager,
                                                         folder.file("missing.cpp").c_str(), KitString("File"),
                                                         "default"));
    EXPECT_FALSE(fallback.hasFailed());
    EXPECT_EQ(fallback.text(), "default");
}

TEST_F(EditorViewTest, TheOpenDialogChoosesAFileANewTextOrNothing)
{
    TestFolder folder;
    std::string path = folder.file("chosen.cpp");
    writeTextFile(path, "x");
    struct Step {
        int answer;  // 0 cancel, 1 the path, 2 the new-text button, 3 a missing file
    };
    std::vector<std::string> boxes;
    // The runner holds this by reference, so changing it between two openings changes what the
    // user does in the next dialog.
    int step = 0;
    // Has to be in place before the first openFile with a null path, because the dialog runs
    // inside that call.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (modal.modalKind() == KitModalKind::fileDialog) {
            auto& dialog = static_cast<KitFileDialog&>(modal);
            EXPECT_EQ(dialog.style(), 4132u);
            EXPECT_EQ(dialog.helpId(), 53);
            EXPECT_EQ(dialog.pushButtonCaption(), StringCatalog::kitText(12075));
            switch (step) {
            case 0:
                return 0;
            case 1:
                dialog.choosePath(KitFileEntry(KitString(path.c_str())));
                return 1;
            case 2:
                // Ends the dialog with 1, just like a chosen path. The view has to tell the two
                // apart by the button that was clicked.
                dialog.clickPushButton();
                return 1;
            default:
                dialog.choosePath(KitFileEntry(KitString(folder.file("gone.cpp").c_str())));
                return 1;
            }
        }
        // An assertion that returns cannot be used here because the lambda has to return a value,
        // so a null pointer is reported and then stepped around.
        auto* box = dynamic_cast<MessageBox*>(modal.modalDialog());
        EXPECT_NE(box, nullptr);
        if (box) {
            boxes.emplace_back(box->textControl().text().view());
            EXPECT_EQ(box->helpId(), 3002);
        }
        return 1;
    });
    // Cancelling still yields a view object, but a failed one: its host reports the failure and
    // the manager does not list it. Callers have to ask hasFailed before they use such a view.
    EditorView& cancelled = makeView(EditorView::openFile(&window, &window, &host, &manager, nullptr, KitString("T"), ""));
    EXPECT_TRUE(cancelled.hasFailed());
    EXPECT_TRUE(host.viewFailed());
    EXPECT_FALSE(manager.isOpen(&cancelled));

    step = 1;
    EditorView& chosen = makeView(EditorView::openFile(&window, &window, &host, &manager, nullptr, KitString("T"), ""));
    EXPECT_FALSE(chosen.hasFailed());
    EXPECT_EQ(chosen.text(), "x");
    // A file chosen in the dialog gives the view its path as title, and the title "T" passed in is
    // not used.
    EXPECT_EQ(host.titles.back(), path);

    step = 2;
    EditorView& fresh = makeView(EditorView::openFile(&window, &window, &host, &manager, nullptr, KitString("T"), ""));
    EXPECT_FALSE(fresh.hasFailed());
    EXPECT_EQ(host.titles.back(), std::string(StringCatalog::kitText(EditorView::untitledText).chars()) + "1");

    step = 3;
    EditorView& missing = makeView(EditorView::openFile(&window, &window, &host, &manager, nullptr, KitString("T"), ""));
    // A missing file chosen in the dialog fails the view, while a missing file passed by name in
    // the test above falls back to the default text.
    EXPECT_TRUE(missing.hasFailed());
    // One box in all four steps, so cancelling, choosing a file and asking for a new text raise
    // none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("gone.cpp"), std::string::npos);
    EXPECT_NE(boxes[0].find(StringCatalog::kitText(1107).chars()), std::string::npos);
}

// The fixture's window is 640 by 400, and the expected places are worked out from that and from
// the measured sizes of character, line and bars, so the test does not depend on a particular
// font.
TEST_F(EditorViewTest, LayoutDividesTheWindowIntoItsAreas)
{
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
    std::int16_t cw = view.charWidth(), lh = view.lineHeight();
    // Both are divisors below, so a zero has to end the test here.
    ASSERT_GT(cw, 0);
    ASSERT_GT(lh, 0);
    std::int16_t vw = view.verticalBar().size().getWidth();
    std::int16_t strip = view.stripHeight();
    // The status bar and the horizontal scroll bar share one strip at the bottom, which is as high
    // as the taller of the two.
    EXPECT_EQ(strip, std::max(view.statusBar().naturalHeight(), view.horizontalBar().size().getHeight()));
    EXPECT_EQ(view.textOrigin(), Point16(std::int16_t(2 * cw), 0));
    EXPECT_EQ(view.visibleLineCount(), (400 - strip) / lh);
    // With characters 8 wide and a bar 16 wide this is (640 - 16 - 8) / 8 - 1 = 76 columns.
    EXPECT_EQ(view.visibleColumnCount(), (640 - vw - cw) / cw - 1);
    // Right and bottom are inclusive, hence the subtraction of 1: the scroll bar begins at the
    // very next pixel.
    EXPECT_EQ(view.textArea(), Rect16(std::int16_t(2 * cw), 0, std::int16_t(640 - vw - 1), std::int16_t(400 - strip - 1)));
    EXPECT_EQ(view.margin(), Rect16(0, 0, std::int16_t(2 * cw - 1), std::int16_t(400 - strip - 1)));
    EXPECT_EQ(view.corner(), Rect16(std::int16_t(640 - vw), std::int16_t(400 - strip), 640, 400));
    EXPECT_EQ(view.statusBar().position(), Point16(0, std::int16_t(400 - strip)));
    // The division rounds down, so 640 / 3 is 213 and the status bar takes the other 427. With a
    // vertical bar 16 wide the horizontal one gets 197, and 427 + 197 + 16 is again the full 640.
    EXPECT_EQ(view.statusBar().size(), Size16(std::int16_t(640 - 640 / 3), strip));
    EXPECT_EQ(view.verticalBar().position(), Point16(std::int16_t(640 - vw), 0));
    EXPECT_EQ(view.horizontalBar().size(), Size16(std::int16_t(640 / 3 - vw), strip));
    EXPECT_EQ(view.verticalBar().pageSize(), view.visibleLineCount());
    // A third of a character, but never less than one pixel: a width of 8 gives 2, and a width of
    // 2 would give 0 without the lower limit.
    EXPECT_EQ(view.caret().size(), Size16(std::int16_t(std::max(1, cw / 3)), lh));
    EXPECT_TRUE(view.inCorner(Point16(std::int16_t(640 - vw + 1), std::int16_t(400 - 2))));
    EXPECT_FALSE(view.inCorner(Point16(10, 10)));

    // A long text: the bar's range stops at 32766.
    std::string lines;
    for (int i = 0; i < 40000; ++i)
        lines += "x\n";
    view.setText(lines);
    // The text has more lines than a signed 16-bit number can count, so the range must be capped
    // rather than wrap to a negative value.
    EXPECT_EQ(view.verticalBar().maximum(), 32766);
}

// Puts tabs, a very long line and a last line without a line break through the view. After each
// edit is undone by its opposite the text must be the same again, byte for byte.
TEST_F(EditorViewTest, SetTextEditAndGetTextRoundTrip)
{
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
    std::string longLine(3000, 'y');
    std::string text = "\tint a;\n" + longLine + "\n\t\tend";
    view.setText(text);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(0, 0));
    EXPECT_EQ(view.topLeft(), TextPosition(0, 0));
    EXPECT_FALSE(view.isSelectionShown());
    EXPECT_EQ(view.text(), text);

    // Type at the end of the long line, then take it out again.
    press(view, KeyCodeScheme::down);
    press(view, KeyCodeScheme::end);
    type(view, "zz");
    EXPECT_EQ(view.text(), "\tint a;\n" + longLine + "zz\n\t\tend");
    // The line is far wider than the window, so going to its end must have scrolled the view
    // sideways.
    EXPECT_GT(view.topLeft().column, 0);
    press(view, KeyCodeScheme::backspace);
    press(view, KeyCodeScheme::backspace);
    EXPECT_EQ(view.text(), text);
    // A line break and its deletion; a tab typed and deleted.
    press(view, KeyCodeScheme::home, KeyCodeScheme::ctrl);
    press(view, KeyCodeScheme::returnKey);
    EXPECT_EQ(view.text(), "\n" + text);
    press(view, KeyCodeScheme::backspace);
    // The tab is typed at the very start and deleted from in front, with Left and Delete, where
    // the line break before it was removed with Backspace.
    press(view, KeyCodeScheme::tab);
    press(view, KeyCodeScheme::left);
    press(view, KeyCodeScheme::deleteKey);
    EXPECT_EQ(view.text(), text);
    // Return keeps the indentation as it is written.
    press(view, KeyCodeScheme::end);
    press(view, KeyCodeScheme::returnKey);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(1, 1));
    EXPECT_EQ(view.textStore().lineAt(1)->text(), "\t");

    EXPECT_FALSE(view.isClean());
    // All the edits above gave one report, since the host is told when the text becomes modified
    // and not at each change. Coming back to the original text by hand does not make it clean.
    EXPECT_EQ(host.modifiedReports, std::vector<bool>{true});
    EXPECT_EQ(view.statusBar().fieldText(EditorView::cleanField), KitString(EditorView::modifiedMark));
    view.markClean();
    EXPECT_TRUE(view.isClean());
    type(view, "q");
    // The list holds two reports of true and none of false: markClean tells the host nothing, but
    // the next change is reported again.
    EXPECT_EQ(host.modifiedReports, (std::vector<bool>{true, true}));
}

TEST_F(EditorViewTest, KeysTheBindingRejectsAreInsertedOrGoToTheHost)
{
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
    type(view, "a-");
    // The key code is 0 and the character can be printed, so the minus is inserted although Alt is
    // held.
    view.onKey(KeyInput('-', KitKeyCode(0, KeyCodeScheme::alt)));
    EXPECT_EQ(view.text(), "a--");
    EXPECT_TRUE(host.passedKeys.empty());
    // Alt with a letter key and a bare control character are neither bound nor printable input, so
    // both go to the host and the text stays as it was.
    view.onKey(KeyInput('a', KitKeyCode(KeyCodeScheme::letter('a'), KeyCodeScheme::alt)));
    view.onKey(KeyInput('\x05', KitKeyCode(0, 0)));
    EXPECT_EQ(host.passedKeys.size(), 2u);
    EXPECT_EQ(view.text(), "a--");

    // The prefix key waits for its second key and shows itself meanwhile.
    press(view, KeyCodeScheme::letter('k'), KeyCodeScheme::ctrl);
    EXPECT_TRUE(view.isKeyPrefixPending());
    EXPECT_EQ(view.statusBar().fieldText(EditorView::keyField), KitString("Ctrl+K"));
    // A click gives up the waiting prefix and clears its field. Otherwise the next key typed would
    // be taken as the second half of a command.
    view.onMouseDown(MouseInput(Point16(40, 5), MouseInput::leftButton, 0));
    view.onMouseUp(MouseInput(Point16(40, 5), MouseInput::leftButton, 0));
    EXPECT_FALSE(view.isKeyPrefixPending());
    EXPECT_EQ(view.statusBar().fieldText(EditorView::keyField), KitString());

    // Read-only: nothing changes.
    view.setReadOnly(true);
    type(view, "b");
    press(view, KeyCodeScheme::backspace);
    EXPECT_EQ(view.text(), "a--");
    // Insert toggles the mode and its field.
    press(view, KeyCodeScheme::insert);
    // The mode can be switched although the view is read-only, because it is not part of the text.
    EXPECT_FALSE(view.isInsertMode());
    EXPECT_EQ(view.statusBar().fieldText(EditorView::modeField), StringCatalog::kitText(12004));
}

TEST_F(EditorViewTest, AClickPlacesTheCursorAtTheNearerCellBoundaryWithTabs)
{
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
    // The tab fills display columns 0 to 3, so 'a' is character 1 of the line but stands in
    // display column 4.
    view.setText("\tab\ncd\nlast");
    std::int16_t cw = view.charWidth(), lh = view.lineHeight();
    std::int16_t x0 = view.textOrigin().getX();
    // The fraction counts quarters of a cell, and the height is the middle of the row. With cells
    // 8 wide, column 4 and fraction 3 give 32 + 6 = 38 pixels from the text's left edge, which is
    // the right half of the cell.
    auto click = [&](int column, int fraction, int row) {
        auto x = static_cast<std::int16_t>(x0 + column * cw + fraction * cw / 4);
        auto y = static_cast<std::int16_t>(row * lh + lh / 2);
        view.onMouseDown(MouseInput(Point16(x, y), MouseInput::leftButton, 0));
        view.onMouseUp(MouseInput(Point16(x, y), MouseInput::leftButton, 0));
        return view.cursorObject().position();
    };
    // The right half of the cell of 'a' (display column 4): after it.
    EXPECT_EQ(click(4, 3, 0), TextPosition(2, 0));
    // In the left half of the same cell the nearer boundary is the one in front of 'a'.
    EXPECT_EQ(click(4, 1, 0), TextPosition(1, 0));
    // Inside the tab: its nearer side.
    EXPECT_EQ(click(1, 0, 0), TextPosition(0, 0));
    // Display column 3 is nearer to the tab's end at 4 than to its start at 0, so the cursor goes
    // behind the tab.
    EXPECT_EQ(click(3, 0, 0), TextPosition(1, 0));
    EXPECT_EQ(view.cursorObject().displayColumn(), 4);
    // Past the line's end, and below the last line.
    EXPECT_EQ(click(30, 0, 1), TextPosition(2, 1));
    // Row 12 lies below the text, so the last line is used, while the column still follows from
    // the mouse.
    EXPECT_EQ(click(1, 0, 12), TextPosition(1, 2));
    EXPECT_FALSE(view.isDragging());
    // The caret stands at the cursor's cell.
    EXPECT_EQ(view.caret().position(), Point16(std::int16_t(x0 + cw), std::int16_t(2 * lh)));
    EXPECT_EQ(view.statusBar().fieldText(EditorView::positionField), KitString("3:2"));

    // Dragging out of the text area scrolls, horizontally first.
    view.setText(std::string(300, 'w') + "\n" + std::string(300, 'w'));
    view.onMouseDown(MouseInput(Point16(x0, 2), MouseInput::leftButton, 0));
    EXPECT_TRUE(view.isDragging());
    // The mouse is beyond the right edge and far below the window at once, but a single move
    // scrolls one column and no line.
    view.onMouseMove(MouseInput(Point16(std::int16_t(view.textArea().getRight() + 5), 5000), MouseInput::leftButton, 0));
    EXPECT_EQ(view.topLeft(), TextPosition(1, 0));
    view.onMouseUp(MouseInput(Point16(x0, 2), MouseInput::leftButton, 0));
    EXPECT_FALSE(view.isDragging());
}

// Runs the go-to-line dialog with a typed field and reports the notices.
struct GoToLineRun {
    std::uint16_t result = 0;
    std::int32_t chosen = 0;
    // The text and the help number of each message box raised while the dialog ran, in order.
    std::vector<std::pair<std::string, std::int32_t>> notices;
};

// Both dialogs pass through the one runner. Clicking Go with a bad number raises a message box
// from inside the dialog's own turn, so the runner is entered a second time before the click
// returns.
GoToLineRun runGoToLine(const char* typed, std::int32_t lineCount)
{
    GoToLineRun run;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
            run.notices.emplace_back(box->textControl().text().chars(), box->helpId());
            return 1;
        }
        auto* dialog = dynamic_cast<GoToLineDialog*>(modal.modalDialog());
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        dialog->number.setText(KitString(typed));
        dialog->go.click();
        // An accepted number has ended the dialog by now, and its end code is the result. What
        // follows is for a rejected number.
        if (dialog->isEnded())
            return dialog->endCode();
        // After a notice the dialog stays open, refuses to close and keeps the typed text for
        // correction. Cancel is what lets it end.
        EXPECT_FALSE(dialog->mayClose());
        EXPECT_FALSE(dialog->onCloseRequest());
        EXPECT_EQ(dialog->number.text(), KitString(typed));
        dialog->cancel.click();
        EXPECT_TRUE(dialog->mayClose());
        return dialog->endCode();
    });
    GoToLineDialog dialog(nullptr, lineCount);
    run.result = dialog.execute();
    run.chosen = dialog.chosenLine();
    return run;
}

TEST_F(EditorViewTest, GoToLineChecksTheNumber)
{
    struct Case {
        const char* typed;
        std::uint16_t result;
        std::int32_t chosen;
        std::uint16_t text;
        std::int32_t help;
    };
    const Case cases[] = {
        {"", 0, 0, 12000, 3083},  {"12a", 0, 0, 12001, 3084}, {"0", 0, 0, 12002, 3085},
        {"21", 0, 0, 12002, 3085}, {"99999999999", 0, 0, 12002, 3085}, {"007", 1, 7, 0, 0},
        {"20", 1, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GoToLineRun run = runGoToLine(c.typed, 20);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.chosen, c.chosen);
        if (!c.text) {
            EXPECT_TRUE(run.notices.empty());
            continue;
        }
        ASSERT_EQ(run.notices.size(), 1u);
        std::string expected = StringCatalog::kitText(c.text).chars();
        // The range notice ends with the last valid line number; the other two stand as they are
        // in the catalog.
        if (c.text == 12002)
            expected += "20";
        EXPECT_EQ(run.notices[0].first, expected);
        EXPECT_EQ(run.notices[0].second, c.help);
    }

    // Through the view: Ctrl+G to the last line.
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
    std::string lines;
    // Five hundred line breaks make 501 lines, the last one empty.
    for (int i = 0; i < 500; ++i)
        lines += "line\n";
    view.setText(lines);
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<GoToLineDialog*>(modal.modalDialog());
        dialog->number.setText(KitString("501"));
        dialog->go.click();
        return dialog->endCode();
    });
    press(view, KeyCodeScheme::letter('g'), KeyCodeScheme::ctrl);
    EXPECT_EQ(view.cursorObject().line(), 500);
    EXPECT_TRUE(view.isCursorInView());
}

TEST_F(EditorViewTest, ViewRegionsCoverTheRangeAndShift)
{
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
    view.setText("abcdef\n\tghij\nklm");
    std::int16_t cw = view.charWidth(), lh = view.lineHeight(), x0 = view.textOrigin().getX();
    // The range starts at column 2 of the first line and ends at column 2 of the second, which
    // lies behind the tab and the 'g'.
    ViewRegion region(view, TextPosition(2, 0), TextPosition(2, 1));
    std::vector<Rect16> rects;
    // The rectangles are copied because the walk hands out pointers, and null marks its end.
    for (const Rect16* r = region.first(); r; r = region.next())
        rects.push_back(*r);
    ASSERT_EQ(rects.size(), 2u);
    // The range goes on into the next line, so the first rectangle runs to the right edge of the
    // text area and not just to the end of "abcdef".
    EXPECT_EQ(rects[0], Rect16(std::int16_t(x0 + 2 * cw), 0, view.textArea().getRight(), std::int16_t(lh - 1)));
    // The second line's end is a display column: the tab counts four.
    EXPECT_EQ(rects[1], Rect16(view.textArea().getLeft(), lh, std::int16_t(x0 + 5 * cw), std::int16_t(2 * lh - 1)));
    std::unique_ptr<ViewRegion> down = region.shifted(0, 1);
    // Shifted by one line, the first rectangle has left the area at the top, and the second has
    // moved from one line height down to 0.
    ASSERT_EQ(down->count(), 1);
    EXPECT_EQ(down->first()->getTop(), 0);
    EXPECT_TRUE(ViewRegion::empty(view).isEmpty());
    // A line above the origin is left out.
    ViewRegion scrolled = ViewRegion::withOrigin(view, TextPosition(0, 0), TextPosition(1, 1), TextPosition(0, 1));
    EXPECT_EQ(scrolled.count(), 1);
}

TEST_F(EditorViewTest, PaintsACppFileInColourAndPlain)
{
    EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
    view.setText("#include <vector>\n"
                 "\n"
                 "/* A counter of the words in a text. */\n"
                 "class WordCount {\n"
                 "public:\n"
                 "\t// How many words there were.\n"
                 "\tint count(const char* text) const\n"
                 "\t{\n"
                 "\t\tint words = 0;\n"
                 "\t\tchar last = ' ';\n"
                 "\t\tfor (; *text; ++text, last = text[-1])\n"
                 "\t\t\twords += last == ' ' && *text != ' ';\n"
                 "\t\treturn words + 0x0;\n"
                 "\t}\n"
                 "\tconst char* name = \"words\";\n"
                 "};\n");
    // Set before the first paint, so the picture shows the mark beside the line that opens the
    // class.
    view.textStore().lineAt(3)->bookmark = 1;
    // Has the window painted now, so that the screenshot shows the current state; the same holds
    // after the display is switched below.
    window.update();
    writeScreenshot(window, "editor-view-coloured.png");
    view.setDisplayToggle(false);
    window.update();
    writeScreenshot(window, "editor-view-plain.png");
    // Both files were written just above, so this compares the two paints of this run. Equal bytes
    // would mean that the switch changed nothing on screen.
    EXPECT_TRUE(readTextFile((screenshotFolder() / "editor-view-coloured.png").string()) !=
                readTextFile((screenshotFolder() / "editor-view-plain.png").string()));
}

TEST_F(EditorViewTest, APropertyDialogHoldsTheRealEditor)
{
    KitModalDialog dialog(nullptr, std::uint32_t(0));
    dialog.setTitle(KitString("Operation Properties"));
    dialog.setSize(Size16(460, 280));
    KitLabel label(&dialog, std::uint32_t(0));
    label.setText(KitString("Body:"));
    label.setPosSize(Point16(10, 8), Size16(200, 20));
    EditorControl field(&dialog, std::uint32_t(0));
    field.setPosSize(Point16(10, 30), Size16(440, 200));
    field.setText(KitString("for (int i = 0; i < count; ++i)\n\tsum += values[i];\nreturn sum;"));
    // Shown rather than executed, so no modal loop holds up the test and the control can be driven
    // directly.
    dialog.show();
    field.grabFocus();
    // Goes straight to the control's view, with no part played by the dialog's own key handling.
    field.view()->onKey(KeyInput('/', KitKeyCode(0, 0)));
    dialog.update();
    EXPECT_TRUE(field.isModified());
    writeScreenshot(dialog, "editor-property-dialog.png");
}

TEST_F(EditorViewTest, ScreenshotsOfTheGoToLineAndSettingsDialogs)
{
    GoToLineDialog goTo(nullptr, 120);
    goTo.number.setText(KitString("42"));
    goTo.show();
    writeScreenshot(goTo, "editor-go-to-line.png");
    // The fixture's manager has no profile, so the picture shows the default styles.
    EditorSettingsDialog settings(nullptr, manager);
    settings.show();
    writeScreenshot(settings, "editor-settings.png");
}

}  // namespace
}  // namespace modelyard
