// Diagram annotations: the record read back field by field, the drawing, and the
// dialog that edits the text and the font.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/DiagramAnnotation.h"
#include "dialogs/DiagramAnnotationDialog.h"
#include "document/ModelDocument.h"
#include "editor/EditorView.h"
#include "foundation/FileStream.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitRecordingDevice.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/DrawingResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace modelyard {
namespace {

TEST(DiagramAnnotationRecord, EveryFieldReadsBack)
{
    ModelDocument document;
    auto* view = new ViewDefinition(&document);
    view->setName("orders");
    document.views().append(view);
    struct Case {
        ViewDefinition* view;
        const char* text;
        // Goes into both int attributes B and D of the font, so each case checks two fields of the
        // record.
        std::int32_t attribute;
        // The attributes are int16 in the record, whatever their width in the font.
        std::int32_t attributeRead;
    } cases[] = {
        {view, "Two lines\r\nof text", 700, 700},
        {nullptr, "", 40000, 40000 - 65536},
        {view, "x", -2, -2},
    };
    TestFolder folder;
    for (const Case& c : cases) {
        DiagramAnnotation annotation(&document, c.view);
        annotation.setText(c.text);
        // The negative left edge shows that coordinates keep their sign in the record.
        annotation.setBounds(Rect16(-10, 20, 300, 140));
        KitFont font(KitString("Serif"), Size16(0, 19));
        font.setColour(KitColour::fromComponents(10, 200, 30));
        font.setByteAttr(1);
        // 40000 is past the int16 maximum of 32767, so the record keeps its low 16 bits, 0x9C40,
        // and these read back signed as 40000 - 65536 = -25536. The values 700 and -2 fit and come
        // back as they were.
        font.setIntAttrB(c.attribute);
        font.setIntAttrC(3);
        font.setIntAttrD(c.attribute);
        font.setByteAttrB(1);
        font.setByteAttrC(2);
        annotation.setFont(font);
        // Starts with the view set, not null, so the second case passes only if read() replaces
        // the view already there with null.
        DiagramAnnotation back(&document, view);
        roundTrip(folder.file("annotation"), [&](FileStream& out) { annotation.write(out); },
                  [&](FileStream& in) { back.read(in); });
        EXPECT_EQ(back.viewDefinition(), c.view);
        EXPECT_STREQ(back.text().chars(), c.text);
        EXPECT_EQ(back.bounds(), Rect16(-10, 20, 300, 140));
        const KitFont read = back.font();
        EXPECT_EQ(read.name(), KitString("Serif"));
        EXPECT_EQ(read.size(), Size16(0, 19));
        EXPECT_EQ(read.colour(), KitColour::fromComponents(10, 200, 30));
        EXPECT_EQ(read.byteAttr(), 1);
        EXPECT_EQ(read.intAttrB(), c.attributeRead);
        EXPECT_EQ(read.intAttrC(), 3);
        EXPECT_EQ(read.intAttrD(), c.attributeRead);
        EXPECT_EQ(read.byteAttrB(), 1);
        EXPECT_EQ(read.byteAttrC(), 2);
    }
}

// Draws one annotation on a fresh device with and without the frame. Framed, it must give three
// records, the rectangle and two text lines; otherwise just the two lines.
TEST(DiagramAnnotationDrawing, FramedOrNotAndTheDeviceKept)
{
    ModelDocument document;
    DiagramAnnotation annotation(&document, nullptr);
    annotation.setText("First\r\nSecond");
    annotation.setBounds(Rect16(10, 20, 209, 119));
    annotation.setFont(KitFont(KitString("Serif"), Size16(0, 15)));
    for (bool framed : {true, false}) {
        KitRecordingDevice device;
        const KitPen pen(KitColour(KitColour::lightRed), 3);
        const KitBrush brush{KitColour(KitColour::yellow)};
        device.setPen(pen);
        device.setBrush(brush);
        device.clear();
        annotation.draw(device, framed);
        std::vector<std::string> drawn;
        // rfind from position 0 can match only at the start, so this is a prefix test. Other kinds
        // of record do not count.
        for (const std::string& line : device.records())
            if (line.rfind("rect ", 0) == 0 || line.rfind("text ", 0) == 0)
                drawn.push_back(line);
        // Has to stop the test on a wrong count, because the indexes and back() below would read
        // past the end of a short list.
        ASSERT_EQ(drawn.size(), framed ? 3u : 2u) << device.dump();
        if (framed) {
            EXPECT_EQ(drawn[0], "rect 10,20,209,119 round=0,0");
        }
        // Each line of the text on a line of its own from the top-left corner.
        EXPECT_EQ(drawn[framed ? 1 : 0], "text 10,20 \"First\"");
        // The top of the second line depends on the height of the font, so only its left edge, 10,
        // and its text are checked.
        EXPECT_EQ(drawn.back().rfind("text 10,", 0), 0u);
        EXPECT_NE(drawn.back().find("\"Second\""), std::string::npos);
        EXPECT_EQ(device.pen(), pen);
        EXPECT_EQ(device.brush(), brush);
        EXPECT_EQ(device.font(), KitFont());
    }
}

// The annotation dialog run as a user would: the function plays the user on the
// dialog and answers its end code; font dialogs pick the given font, or cancel.
class AnnotationDialogTest : public testing::Test {
protected:
    AnnotationDialogTest() : main(nullptr, ResId(MainWindow::resourceId))
    {
        main.setPosSize(Point16(40, 30), Size16(900, 700));
        // The application gets a pointer to a member of this fixture, so the destructor has to
        // take it back before the window goes.
        Application::instance().setMainWindow(&main);
        annotation.setText("Orders wait\r\nfor payment");
        annotation.setFont(original);
    }
    ~AnnotationDialogTest() override { Application::instance().setMainWindow(nullptr); }

    // Puts a modal runner in place for one call of editAnnotation and gives back its answer.
    // Nothing waits for input: the runner is called where the dialog would run, and user acts on
    // it at once.
    bool run(const std::function<void(AnnotationDialog&)>& user, const KitFont* pick = nullptr)
    {
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            // A click on the font button inside user() comes back into this same lambda, one level
            // deeper, so the font dialog has to be told apart before the cast below.
            if (modal.modalKind() == KitModalKind::fontDialog) {
                if (!pick)
                    return 0;
                static_cast<KitFontDialog&>(modal).chooseFont(*pick);
                return 1;
            }
            auto* dialog = dynamic_cast<AnnotationDialog*>(modal.modalDialog());
            if (!dialog) {
                ADD_FAILURE() << "not the annotation dialog";
                return 0;
            }
            user(*dialog);
            // If user() leaves the dialog open, the answer is 0, the same as a cancel.
            return dialog->isEnded() ? dialog->endCode() : 0;
        });
        return editAnnotation(annotation, &main, device);
    }

    // Sends the characters one by one as key events, so the field sees an edit and not a text set
    // by the program. They land at the caret, which is at the start of the text when the dialog
    // opens.
    static void type(EditorControl& field, const char* text)
    {
        for (const char* c = text; *c; ++c)
            field.view()->onKey(KeyInput(*c, KitKeyCode(0, 0)));
    }

    MainWindow main;
    ModelDocument document;
    DiagramAnnotation annotation{&document, nullptr};
    KitFont original{KitString("Sans"), Size16(0, 16)};
    KitRecordingDevice device;
};

TEST_F(AnnotationDialogTest, AnEditEnablesOkWhichTakesTheText)
{
    const bool ended = run([&](AnnotationDialog& dialog) {
        // The field holds a bare \n where the annotation has \r\n; the line end is turned back
        // when OK takes the text.
        EXPECT_STREQ(dialog.textField().getText().chars(), "Orders wait\nfor payment");
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        EXPECT_EQ(dialog.textField().placeholderMenu(), 4);
        EXPECT_FALSE(dialog.textField().isReadOnly());
        EXPECT_EQ(dialog.editorButton532.editorControl(), &dialog.textField());
        type(dialog.textField(), "Paid: ");
        EXPECT_TRUE(dialog.okButton1.isEnabled());
        dialog.show();
        EXPECT_TRUE(writeScreenshot(dialog, "annotation-dialog"));
        dialog.okButton1.click();
    });
    EXPECT_TRUE(ended);
    EXPECT_STREQ(annotation.text().chars(), "Paid: Orders wait\r\nfor payment");
    EXPECT_EQ(annotation.font(), original);
}

TEST_F(AnnotationDialogTest, AChosenFontEnablesOkAndShowsOnTheSampleLine)
{
    KitFont chosen(KitString("Serif"), Size16(0, 120));  // tenths of a point
    std::string sample;
    const bool ended = run(
        [&](AnnotationDialog& dialog) {
            // The sample line gives points: 16 device units at 96 to the inch are 16 * 72 / 96 =
            // 12.
            EXPECT_EQ(dialog.sampleLine().text(), KitString("Sans, 12"));
            dialog.fontButton().click();
            EXPECT_TRUE(dialog.okButton1.isEnabled());
            sample = dialog.sampleLine().text().chars();
            EXPECT_EQ(dialog.sampleLine().font().name(), KitString("Serif"));
            dialog.okButton1.click();
        },
        &chosen);
    EXPECT_TRUE(ended);
    EXPECT_EQ(sample, "Serif, 12");
    EXPECT_EQ(annotation.font().name(), KitString("Serif"));
    // The chosen 120 tenths are 12 points, which arrive in the annotation as 12 * 96 / 72 = 16
    // units.
    EXPECT_EQ(annotation.font().size(), Size16(0, 16)) << "in the device's units";
    EXPECT_STREQ(annotation.text().chars(), "Orders wait\r\nfor payment");
}

TEST_F(AnnotationDialogTest, CancelOrACancelledFontChangesNothing)
{
    // The font dialog cancelled: OK stays off.
    bool okAfterFont = true;
    // No font is given to run(), so the font dialog is cancelled. okAfterFont starts as true, so
    // the false expected below can only come from the lambda.
    EXPECT_FALSE(run([&](AnnotationDialog& dialog) {
        dialog.fontButton().click();
        okAfterFont = dialog.okButton1.isEnabled();
        dialog.cancelButton2.click();
    }));
    EXPECT_FALSE(okAfterFont);
    // Edited, then cancelled.
    EXPECT_FALSE(run([&](AnnotationDialog& dialog) {
        type(dialog.textField(), "gone");
        dialog.cancelButton2.click();
    }));
    // Both runs worked on the same annotation, so one check at the end covers them.
    EXPECT_STREQ(annotation.text().chars(), "Orders wait\r\nfor payment");
    EXPECT_EQ(annotation.font(), original);
}

}  // namespace
}  // namespace modelyard
