// Dialogs from templates, their controls by kind and id, and modal runs
// answered through the modal runner.
#include "kit/KitApplication.h"
#include "kit/KitButton.h"
#include "kit/KitDialog.h"
#include "kit/KitFont.h"
#include "kit/KitMapMode.h"
#include "kit/KitListBox.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"

#include "support/TestFolder.h"

#include <QtWidgets/QDialog>
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include "kit/KitWindowPrivate.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace modelyard {
namespace {

// Runs dialogs the way the program does, with template text read from files in the test data
// folder. The fixture installs testTemplate as the source, so building a dialog looks its template
// up by id, and each control built on that dialog then finds its own entry by kind and id. For a
// modal run, execute() passes the dialog to the callback of the scoped runner in force; the
// callback plays the user, and what it returns is what execute() returns. Without a runner,
// execute() runs a real event loop until something ends the dialog.
std::optional<std::string> testTemplate(std::uint16_t id)
{
    // Id 9001 becomes the file dialogs/9001.txt below the test data folder.
    std::string path = std::string(MODELYARD_TEST_DATA) + "/dialogs/" + std::to_string(id) + ".txt";
    // A missing file is an ordinary answer here: nullopt says that no such template exists, which
    // an empty text could not.
    if (!std::filesystem::exists(path))
        return std::nullopt;
    return readTextFile(path);
}

class KitDialogTest : public testing::Test {
protected:
    // The source is static, so it must be in place before a test builds its first dialog, and
    // TearDown takes it away again so that it does not leak into other tests.
    void SetUp() override { KitDialogTemplate::setTestSource(&testTemplate); }
    void TearDown() override { KitDialogTemplate::setTestSource(nullptr); }
};

// The layout of a dialog as a program builds it: every control a member.
class EveryControlDialog : public KitModalDialog {
public:
    // Label, edit, check, mixed, list, combo and ok all carry id 1; only the pair of kind and id
    // has to be unique. Two controls of one kind need different ids, as edit (1) and password (2)
    // have.
    explicit EveryControlDialog(KitWindow* parent = nullptr)
        : KitModalDialog(parent, ResId(9001)), label(this, ResId(1)), edit(this, ResId(1)), check(this, ResId(1)),
          red(this, ResId(3)), green(this, ResId(4)), small(this, ResId(6)), large(this, ResId(7)),
          mixed(this, ResId(1)), password(this, ResId(2)), list(this, ResId(1)), multi(this, ResId(2)),
          combo(this, ResId(1)), apply(this, ResId(10)), ok(this, ResId(1)), cancel(this, ResId(2))
    {
        // Released last, when every member has already been built from the template. From here on
        // holdsResource() is false.
        KitResourceManager::instance().releaseResource(*this);
    }

    // Members are built in this order, after the dialog base that serves as their parent, and
    // destroyed in reverse before it, so a control never outlives its dialog.
    KitLabel label;
    KitTextField edit;
    KitCheckBox check;
    KitRadioButton red;
    KitRadioButton green;
    KitRadioButton small;
    KitRadioButton large;
    KitThreeStateBox mixed;
    KitTextField password;
    KitListBox list;
    KitMultiSelectListBox multi;
    KitComboBox combo;
    KitPushButton apply;
    KitOkButton ok;
    KitCancelButton cancel;
};

TEST_F(KitDialogTest, TemplateGivesCaptionSizeHelpAndDistinctControlsForOneId)
{
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.title(), KitString("Every Control"));
    EXPECT_EQ(dialog.size(), Size16(400, 300));
    EXPECT_EQ(dialog.helpId(), 77);
    EXPECT_EQ(dialog.style(), 0x10u);

    // The type in the brackets picks the kind, so one id leads to a different object in each of
    // these lookups.
    EXPECT_EQ(dialog.control<KitLabel>(1), &dialog.label);
    EXPECT_EQ(dialog.control<KitTextField>(1), &dialog.edit);
    EXPECT_EQ(dialog.control<KitCheckBox>(1), &dialog.check);
    EXPECT_EQ(dialog.control<KitThreeStateBox>(1), &dialog.mixed);
    EXPECT_EQ(dialog.control<KitListBox>(1), &dialog.list);
    EXPECT_EQ(dialog.control<KitOkButton>(1), &dialog.ok);
    EXPECT_EQ(dialog.control<KitSpinField>(1), nullptr);  // in the template, but not made

    // The tilde of the template stays in the text that the label returns.
    EXPECT_EQ(dialog.label.text(), KitString("~Name:"));
    EXPECT_EQ(dialog.edit.text(), KitString("first"));
    EXPECT_EQ(dialog.edit.position(), Point16(120, 10));
    EXPECT_EQ(dialog.edit.size(), Size16(200, 20));
    EXPECT_TRUE(dialog.password.isPassword());
    EXPECT_TRUE(dialog.list.isSorted());
    EXPECT_FALSE(dialog.multi.isSorted());
    EXPECT_FALSE(dialog.holdsResource());
}

// A resizable window gets a maximise button and a resize border from the desktop.
// The application font is the controls' text, and a dialog opened under it is
// laid out in its cell; the default font gives the templates' own pixels back.
TEST_F(KitDialogTest, TheApplicationFontGivesControlsItsTextAndDialogsItsCell)
{
    KitApplication& application = *KitApplication::instance();
    // Measures 400 font-relative units in pixels; a long span keeps the rounding to whole pixels
    // small. The window is left in that map mode, so the measurements taken in pixels come before
    // this call.
    auto fontUnitsAcross = [](KitWindow& window) {
        window.setMapMode(KitMapMode(KitMapMode::appFont));
        return double(window.logicToPixel(Size16(400, 0)).getWidth());
    };
    // The yardstick has to be taken under the default font, before the application font changes
    // below.
    double standardUnits = 0;
    {
        EveryControlDialog standard;
        standardUnits = fontUnitsAcross(standard);
    }
    // 18 points: 24 pixels, twice the default face's height.
    application.setApplicationFont(KitFont(KitString("No Such Face"), Size16(0, 18)));
    {
        EveryControlDialog large;
        // 18 points at 4 pixels for 3 points, as on a screen of 96 dots per inch, make 24 pixels.
        EXPECT_EQ(large.ok.impl().widget->font().pixelSize(), 24);
        // The asked-for face does not exist, so the default face stands in while the asked-for
        // height is kept.
        EXPECT_EQ(large.ok.impl().widget->font().family(), QString::fromLatin1(KitFont::defaultFace));
        // The template says 400 by 300, so these quotients are the real scale of the larger cell.
        // With a scale of exactly 2, the OK button would go from 80, 270 to 160, 540 and its width
        // from 60 to 120; the tolerances below allow for rounding.
        const double across = large.size().getWidth() / 400.0;
        const double down = large.size().getHeight() / 300.0;
        // Twice the height need not give exactly twice the cell, hence a lower bound instead of an
        // equality.
        EXPECT_GT(across, 1.7);
        EXPECT_GT(down, 1.7);
        EXPECT_NEAR(large.ok.position().getX(), 80 * across, 1.0);
        EXPECT_NEAR(large.ok.position().getY(), 270 * down, 1.0);
        EXPECT_NEAR(large.ok.size().getWidth(), 60 * across, 1.5);
        // The font-relative unit counts in the same cell, to a whole pixel.
        EXPECT_NEAR(fontUnitsAcross(large) / standardUnits, across, 0.1);
    }
    // The font belongs to the application and would outlast this test. The checks above are
    // EXPECTs, which do not return on failure, so this line is still reached after one fails.
    application.setApplicationFont(KitFont());
    EveryControlDialog standard;
    EXPECT_EQ(standard.size(), Size16(400, 300));
    EXPECT_EQ(standard.ok.position(), Point16(80, 270));
    EXPECT_EQ(standard.ok.impl().widget->font().pixelSize(), KitFont::defaultHeight);
}

TEST_F(KitDialogTest, DialogsKeepTheirSizeAndHaveNoMinimiseOrMaximiseButton)
{
    EveryControlDialog made;
    // Built from a number instead of a ResId, so a dialog without a template is held to the same
    // rules.
    KitModalDialog plain(nullptr, std::uint32_t(0));
    // The casts give the braced list one element type; pointers to two different classes would not
    // deduce.
    for (KitDialog* dialog : {static_cast<KitDialog*>(&made), static_cast<KitDialog*>(&plain)}) {
        dialog->setSize(Size16(320, 200));
        QWidget* widget = dialog->impl().widget;
        // Equal minimum and maximum sizes are how a Qt widget is kept from being resized by the
        // user.
        EXPECT_EQ(widget->minimumSize(), QSize(320, 200));
        EXPECT_EQ(widget->maximumSize(), QSize(320, 200));
        const Qt::WindowFlags flags = widget->windowFlags();
        // The mask is nonzero if either hint is set, so one check covers both buttons.
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        // The program may still give it another size.
        dialog->setPosSize(Point16(10, 10), Size16(200, 120));
        // Qt clamps a size to the widget's limits, so this holds only if setPosSize moves the old
        // limits of 320 by 200 along with the size.
        EXPECT_EQ(dialog->size(), Size16(200, 120));
    }
}

TEST_F(KitDialogTest, DocumentOptionsResourceHoldsFourControlsNumberedOne)
{
    // Here the controls are locals built after the dialog, the other way to fill one; they too are
    // destroyed before it.
    KitModalDialog dialog(nullptr, ResId(8966));
    KitRadioButton on(&dialog, ResId(1));
    KitLabel interval(&dialog, ResId(1));
    KitSpinField minutes(&dialog, ResId(1));
    KitOkButton ok(&dialog, ResId(1));
    std::vector<KitControl*> controls = {&on, &interval, &minutes, &ok};
    for (KitControl* control : controls)
        EXPECT_TRUE(control->isFromResource()) << kitControlKindName(control->controlKind());
    EXPECT_EQ(on.text(), KitString("~On"));
    EXPECT_EQ(interval.text(), KitString("Interval (minutes):"));
    EXPECT_EQ(ok.text(), KitString("OK"));
    // Different places show that the controls read separate entries and did not share the first
    // one numbered 1.
    EXPECT_NE(on.position(), interval.position());
}

TEST_F(KitDialogTest, RunnerFillsReadsAndEndsTheDialog)
{
    EveryControlDialog dialog;
    // Inserted first, but the list is sorted, so "alpha" takes position 0 and "beta" moves to 1.
    // The data must move with its entry. The dialog's address serves only as a pointer that is
    // easy to recognise.
    dialog.list.insertTextWithData("beta", &dialog);
    dialog.list.insertText("alpha");
    dialog.combo.insertText("one");
    dialog.combo.insertText("two");

    // Must be alive before execute() is called, and stay so until it returns.
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        EXPECT_EQ(modal.modalKind(), KitModalKind::dialog);
        KitDialog* d = modal.modalDialog();
        EXPECT_EQ(d->control<KitTextField>(1)->text(), KitString("first"));
        d->control<KitTextField>(1)->enterText("typed");
        d->control<KitCheckBox>(1)->click();
        d->control<KitRadioButton>(4)->click();
        // Position 1 in sorted order, which is "beta".
        d->control<KitListBox>(1)->chooseEntry(1);
        d->control<KitComboBox>(1)->chooseEntry(1);
        // The callback ends no dialog, so 42 can reach execute() only as this return value.
        return 42;
    });
    EXPECT_EQ(dialog.execute(), 42);
    EXPECT_EQ(runner.runCount(), 1);
    EXPECT_EQ(dialog.edit.text(), KitString("typed"));
    EXPECT_TRUE(dialog.check.isChecked());
    EXPECT_TRUE(dialog.green.isChecked());
    EXPECT_EQ(dialog.list.selectedText(), KitString("beta"));
    // Asks for the data by the position selected now, which shows that sorting did not part it
    // from its text.
    EXPECT_EQ(dialog.list.dataAt(dialog.list.selectedPos()), &dialog);
    EXPECT_EQ(dialog.combo.text(), KitString("two"));
    EXPECT_FALSE(dialog.isShown());
}

TEST_F(KitDialogTest, ButtonsWithoutHandlersEndWithTheirCodes)
{
    struct Case {
        const char* name;
        std::function<void(EveryControlDialog&)> act;
        std::uint16_t code;
    };
    std::vector<Case> cases = {
        {"OK", [](EveryControlDialog& d) { d.ok.click(); }, 1},
        {"Cancel", [](EveryControlDialog& d) { d.cancel.click(); }, 0},
        {"close", [](EveryControlDialog& d) { d.close(); }, 0},
        {"endDialog", [](EveryControlDialog& d) { d.endDialog(7); }, 7},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, since an ended one would carry its code into the next.
        EveryControlDialog dialog;
        KitScopedModalRunner runner([&](KitModal& modal) {
            c.act(static_cast<EveryControlDialog&>(*modal.modalDialog()));
            // Asked separately, because a code of 0 from Cancel or close does not itself prove
            // that the dialog ended.
            EXPECT_TRUE(modal.modalDialog()->isEnded()) << c.name;
            return modal.modalDialog()->endCode();
        });
        EXPECT_EQ(dialog.execute(), c.code) << c.name;
    }
}

// A dialog that checks its input before it ends, as the program's dialogs do.
class CheckingDialog : public EveryControlDialog {
public:
    // The base class has already built ok when this body runs, so the handler can be attached
    // here.
    CheckingDialog() { ok.setClickHandler(Delegate::to<&CheckingDialog::onOk>(this)); }
    long onOk(KitButton*)
    {
        // Returning without endDialog() leaves the dialog open, which is how bad input keeps the
        // user in it.
        if (edit.text().isEmpty())
            return 0;
        // With a handler set, the button no longer ends the dialog by itself, so the handler has
        // to.
        endDialog(1);
        return 1;
    }
};

TEST_F(KitDialogTest, HandlerReplacesTheButtonDefault)
{
    CheckingDialog dialog;
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        auto& d = static_cast<CheckingDialog&>(*modal.modalDialog());
        // First click: empty text, handler returns 0, dialog stays open. Second click: "name"
        // passes, endDialog(1) runs and endCode() is 1.
        d.edit.enterText("");
        d.ok.click();
        EXPECT_FALSE(d.isEnded());
        d.edit.enterText("name");
        d.ok.click();
        return d.endCode();
    });
    EXPECT_EQ(dialog.execute(), 1);
}

TEST_F(KitDialogTest, DisabledButtonCannotBeClicked)
{
    EveryControlDialog dialog;
    dialog.ok.disable();
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        modal.modalDialog()->control<KitOkButton>(1)->click();
        // 99 stands for a dialog still open; had the click worked, the result would be 1.
        return modal.modalDialog()->isEnded() ? 1 : 99;
    });
    EXPECT_EQ(dialog.execute(), 99);
}

TEST_F(KitDialogTest, NestedRunsReachTheRunnerAgain)
{
    EveryControlDialog outer;
    std::vector<int> depths;
    int depth = 0;
    KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
        // The same callback is entered again from inside itself, so its state lives outside it and
        // depth tells the two runs apart.
        depths.push_back(++depth);
        std::uint16_t code = 5;
        if (depth == 1) {
            EveryControlDialog inner(&outer);
            // The inner run returns 5, the outer adds 1 and returns 6, so the result proves that
            // both runs took place and in which order they ended. The cast is needed because the
            // sum is an int.
            code = static_cast<std::uint16_t>(inner.execute() + 1);
        }
        --depth;
        return code;
    });
    EXPECT_EQ(outer.execute(), 6);
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
}

TEST_F(KitDialogTest, RunnerIsRemovedWithItsScope)
{
    // Whatever is installed now is what must come back, so it is remembered and not assumed to be
    // null.
    KitModalRunner* before = KitModalRunner::installed();
    {
        KitScopedModalRunner runner([](KitModal&) -> std::uint16_t { return 0; });
        EXPECT_EQ(KitModalRunner::installed(), &runner);
    }
    EXPECT_EQ(KitModalRunner::installed(), before);
}

TEST_F(KitDialogTest, WithoutRunnerTheDialogRunsModallyUntilEnded)
{
    // An ASSERT, because with a runner installed execute() would not enter the event loop that the
    // rest of this test relies on.
    ASSERT_EQ(KitModalRunner::installed(), nullptr);
    EveryControlDialog dialog;
    bool shownDuringRun = false;
    // Armed before execute(), which blocks. The timer fires once the event loop inside it turns,
    // and its click is what lets execute() return; without it the test would hang.
    QTimer::singleShot(0, [&] {
        shownDuringRun = dialog.isShown();
        dialog.ok.click();
    });
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_TRUE(shownDuringRun);
    EXPECT_FALSE(dialog.isShown());
}

TEST_F(KitDialogTest, EscapeClicksCancelAndHelpAsksForTheDialogsHelp)
{
    EveryControlDialog dialog;
    KitHelpButton help(&dialog, ResId(324));
    // Requests are collected in the application, so those of earlier tests would show up in the
    // comparison below.
    KitApplication::instance()->clearHelpRequests();
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        KitDialog* d = modal.modalDialog();
        d->control<KitHelpButton>(324)->click();
        // Qt calls reject() when Escape is pressed in a QDialog, so this takes the path of the key
        // without sending one.
        static_cast<QDialog*>(d->impl().widget.data())->reject();
        // Cancel's code 0 plus 100 for an ended dialog gives 100; a dialog still open would lack
        // the 100.
        return d->endCode() + (d->isEnded() ? 100 : 0);
    });
    EXPECT_EQ(dialog.execute(), 100);
    // 77 is the help id from template 9001; the button's own id 324 plays no part in the request.
    EXPECT_EQ(KitApplication::instance()->helpRequests(), (std::vector<std::int32_t>{77}));
}

TEST_F(KitDialogTest, ControlMissingFromTheTemplateIsHiddenAndEmpty)
{
    // The template exists but has no check box 4711, so only the control comes up empty.
    KitModalDialog dialog(nullptr, ResId(9001));
    KitCheckBox missing(&dialog, ResId(4711));
    EXPECT_FALSE(missing.isFromResource());
    EXPECT_FALSE(missing.isShown());
    EXPECT_TRUE(missing.text().isEmpty());
}

TEST_F(KitDialogTest, MissingTemplateGivesAnEmptyDialog)
{
    // There is no template file for 4711, so the source answers nullopt; dialog and control are
    // still built, only without a resource.
    KitModalDialog dialog(nullptr, ResId(4711));
    KitOkButton ok(&dialog, ResId(1));
    EXPECT_FALSE(ok.isFromResource());
    EXPECT_FALSE(dialog.holdsResource());
}

TEST_F(KitDialogTest, ModelessDialogHidesWhenEnded)
{
    KitModelessDialog dialog(nullptr, ResId(9001));
    KitOkButton ok(&dialog, ResId(1));
    dialog.show();
    // There is no execute() here and thus no runner: the button's default ends the dialog
    // directly, and the object lives on to be asked for its code.
    ok.click();
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(dialog.endCode(), 1);
}

// The program's dialogs delete themselves from their buttons' handlers.
class SelfDeletingDialog : public KitModelessDialog {
public:
    // The flag belongs to the caller and must outlive the dialog, since the destructor writes
    // through it.
    explicit SelfDeletingDialog(bool* deleted) : KitModelessDialog(nullptr, ResId(9001)), ok(this, ResId(1)), deleted(deleted)
    {
        ok.setClickHandler(Delegate::to<&SelfDeletingDialog::onOk>(this));
    }
    ~SelfDeletingDialog() override { *deleted = true; }
    long onOk(KitButton*)
    {
        // Works only for a dialog made with new. The button whose click is still running is a
        // member and dies too, so nothing after this line may touch the object, and the click must
        // return without using the button.
        delete this;
        return 0;
    }
    KitOkButton ok;
    bool* deleted;
};

TEST_F(KitDialogTest, DialogMayDeleteItselfInAButtonHandler)
{
    bool deleted = false;
    auto* dialog = new SelfDeletingDialog(&deleted);
    dialog->show();
    dialog->ok.click();
    EXPECT_TRUE(deleted);
    // Carries out deletions that Qt put off with deleteLater(), so that they happen inside this
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KitDialogTest, EveryStatusElementIsHandedToTheDialog)
{
    struct Counting : KitModalDialog {
        Counting() : KitModalDialog(nullptr, ResId(9001)) {}
        long attachStatusText(KitControl* element) override
        {
            // Reached from the constructors of the controls; the dialog is complete by then, so
            // the virtual call lands in this override.
            attached.push_back(element);
            return 0;
        }
        std::vector<KitControl*> attached;
    } dialog;
    KitLabel label(&dialog, ResId(1));
    KitOkButton ok(&dialog, ResId(1));
    // One call for each control, in the order they were built.
    EXPECT_EQ(dialog.attached, (std::vector<KitControl*>{&label, &ok}));
}

}  // namespace
}  // namespace modelyard
