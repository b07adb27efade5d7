// Windows: geometry, state, painting, scrolling, input handlers with their
// defaults, and deletion inside the window's own handlers.
#include "kit/KitApplication.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"

#include <QtGui/QCloseEvent>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// A window that deletes itself when asked to close, as several of the
// program's windows do.
class ClosingWindow : public KitTopWindow {
public:
    explicit ClosingWindow(int* destroyed) : KitTopWindow(nullptr, std::uint32_t(0)), destroyed_(destroyed) {}
    ~ClosingWindow() override { ++*destroyed_; }
    bool close() override
    {
        // The base class closes first, while the object still exists. After the delete nothing may
        // touch a member, so the result is a constant.
        KitTopWindow::close();
        delete this;
        return true;
    }

private:
    // Counter of the test, not owned; it outlives the window and so can be read after the
    // deletion.
    int* destroyed_;
};

TEST(KitWindowTest, WindowMayDeleteItselfInItsCloseHandler)
{
    int destroyed = 0;
    auto* window = new ClosingWindow(&destroyed);
    KitWindow* child = new KitWindow(window, std::uint32_t(0));
    window->show();
    // A QPointer turns null when its widget is deleted, so the test can ask about a widget that
    // may be gone.
    QPointer<QWidget> widget = window->impl().widget;
    widget->close();  // as the window system's close button
    EXPECT_EQ(destroyed, 1);
    // Delivers deferred deletions now, without waiting for an event loop; after it the widget must
    // be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
    // The child's widget went with its parent's; the child object stays usable.
    EXPECT_FALSE(child->isShown());
    // These calls must cope with a child that has no widget any more. Deleting a window does not
    // delete its child objects, so the test frees this one itself.
    child->setSize(Size16(5, 5));
    child->invalidate();
    delete child;
}

TEST(KitWindowTest, WindowDeletedInAMouseHandlerIsNotTouchedAfterwards)
{
    struct Clicked : KitWindow {
        explicit Clicked(int* destroyed) : KitWindow(nullptr, std::uint32_t(0)), destroyed(destroyed) {}
        ~Clicked() override { ++*destroyed; }
        // From here on the caller holds a pointer to a deleted window and must return without
        // using it.
        void onMouseDown(const MouseInput&) override { delete this; }
        int* destroyed;
    };
    int destroyed = 0;
    auto* window = new Clicked(&destroyed);
    window->show();
    QWidget* widget = window->impl().widget;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    EXPECT_EQ(destroyed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(KitWindowTest, CloseRequestCanRefuse)
{
    struct Refusing : KitTopWindow {
        Refusing() : KitTopWindow(nullptr, std::uint32_t(0)) {}
        // close() asks this first; false leaves the window shown and makes close() return false.
        bool onCloseRequest() override { return mayClose; }
        bool mayClose = false;
    } window;
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isShown());
    window.mayClose = true;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isShown());
}

TEST(KitWindowTest, GeometryTitleAndState)
{
    KitTopWindow window(nullptr, std::uint32_t(260));
    EXPECT_EQ(window.style(), 260u);
    window.setPosSize(Point16(20, 30), Size16(200, 100));
    // setSize() returns the size it replaces, here the 200 by 100 set just before.
    EXPECT_EQ(window.setSize(Size16(220, 110)), Size16(200, 100));
    EXPECT_EQ(window.size(), Size16(220, 110));
    EXPECT_EQ(window.outputSizePixel(), Size16(220, 110));
    window.setTitle("Classes \xE4");
    EXPECT_EQ(window.title(), KitString("Classes \xE4"));
    KitWindow child(&window, std::uint32_t(0));
    EXPECT_EQ(child.parent(), &window);
    child.setPosition(Point16(5, 6));
    EXPECT_EQ(child.position(), Point16(5, 6));
    window.disable();
    EXPECT_FALSE(window.isEnabled());
    EXPECT_TRUE(child.isEnabled());  // its own state
    window.show();
    window.minimise();
    EXPECT_TRUE(window.isMinimised());
    window.restore();
    EXPECT_FALSE(window.isMinimised());
    window.maximise();
    EXPECT_TRUE(window.isMaximised());
    window.restore();
    EXPECT_FALSE(window.normalRect().isEmpty());
}

TEST(KitWindowTest, ReparentingKeepsPositionAndVisibility)
{
    KitTopWindow host(nullptr, std::uint32_t(0)), frame(nullptr, std::uint32_t(0));
    KitWindow pane(&host, std::uint32_t(0));
    pane.setPosition(Point16(7, 8));
    pane.show();
    // QWidget::setParent() on its own hides a widget and moves it to the origin, so position and
    // visibility have to be carried over.
    pane.setParent(&frame);
    EXPECT_EQ(pane.parent(), &frame);
    EXPECT_EQ(pane.position(), Point16(7, 8));
    // The pane counts as shown although neither top window is: isShown() tells the window's own
    // state, not whether it can be seen.
    EXPECT_TRUE(pane.isShown());
    pane.setParent(nullptr);
    EXPECT_EQ(pane.parent(), nullptr);
}

TEST(KitWindowTest, MainWindowIsForgottenWhenDeleted)
{
    KitApplication& application = *KitApplication::instance();
    {
        // The inner block ends the window's life while the application still names it as main
        // window; its destruction has to clear that entry, or mainWindow() would give a dangling
        // pointer.
        KitTopWindow main(nullptr, std::uint32_t(0));
        application.setMainWindow(&main);
        EXPECT_EQ(application.mainWindow(), &main);
    }
    EXPECT_EQ(application.mainWindow(), nullptr);
}

// Records what it was asked to paint.
struct PaintLog : KitTopWindow {
    // 100 by 80 pixels make the full rectangle (0, 0, 99, 79), since edges are inclusive.
    PaintLog() : KitTopWindow(nullptr, std::uint32_t(0)) { setSize(Size16(100, 80)); }
    void onPaint(const Rect16& rect) override { painted.push_back(rect); }
    std::vector<Rect16> painted;
};

TEST(KitWindowTest, InvalidatedPartsArePaintedOnUpdate)
{
    PaintLog window;
    window.show();
    window.update();
    ASSERT_FALSE(window.painted.empty());
    EXPECT_EQ(window.painted.back(), Rect16(0, 0, 99, 79));
    window.painted.clear();
    window.update();
    EXPECT_TRUE(window.painted.empty());
    window.invalidate(Rect16(10, 10, 19, 19));
    window.update();
    ASSERT_EQ(window.painted.size(), 1u);
    EXPECT_EQ(window.painted[0], Rect16(10, 10, 19, 19));
}

TEST(KitWindowTest, ScrollMovesPixelsAndPaintsTheUncoveredPart)
{
    struct Stripe : PaintLog {
        void onPaint(const Rect16& rect) override
        {
            PaintLog::onPaint(rect);
            setBrush(KitBrush(KitColour(KitColour::black)));
            drawRect(Rect16(0, 0, 9, 79));
        }
    } window;
    window.show();
    window.update();
    window.painted.clear();
    window.scroll(20, 0);
    window.update();
    ASSERT_EQ(window.painted.size(), 1u);
    // Moving everything 20 to the right uncovers columns 0 to 19, and only these are painted.
    EXPECT_EQ(window.painted[0], Rect16(0, 0, 19, 79));
    QImage image = kitqt::toQImage(window.screenshot()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(25, 40) & 0xFFFFFF, 0x000000u);  // moved stripe
    EXPECT_EQ(image.pixel(5, 40) & 0xFFFFFF, 0x000000u);   // repainted stripe
    // Column 15 was uncovered too but lies right of the repainted stripe, so it shows the white
    // background.
    EXPECT_EQ(image.pixel(15, 40) & 0xFFFFFF, 0xFFFFFFu);
}

// A rectangle's pixels move inside it, whichever way; the pixels outside it stay.
TEST(KitWindowTest, ScrollMovesARectanglesPixelsInsideIt)
{
    // Every pixel of its own colour.
    struct Pattern : PaintLog {
        Pattern()
        {
            // Red is twice the column and green three times the row. Both stay below 256, at most
            // 198 and 237, so no two pixels share a colour and a misplaced one is noticed.
            QImage image(100, 80, QImage::Format_RGB32);
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 100; ++x)
                    image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xFF));
            pattern = kitqt::toKitBitmap(image);
        }
        void onPaint(const Rect16& rect) override
        {
            PaintLog::onPaint(rect);
            drawBitmap(Point16(0, 0), pattern);
        }
        KitBitmap pattern;
    };
    const QRect area(10, 5, 60, 50);
    // Source and target overlap in every move. Both directions on each axis are tried because
    // copying in the wrong order would overwrite pixels still to be moved.
    const QPoint moves[] = {{0, 14}, {0, -14}, {7, 0}, {-7, 0}, {3, -4}, {-5, 6}};
    for (QPoint by : moves) {
        SCOPED_TRACE(std::to_string(by.x()) + "," + std::to_string(by.y()));
        Pattern window;
        window.show();
        window.update();
        const QImage before = kitqt::toQImage(window.copyToBitmap(Rect16(0, 0, 99, 79))).convertToFormat(QImage::Format_RGB32);
        window.scroll(static_cast<std::int16_t>(by.x()), static_cast<std::int16_t>(by.y()), kitqt::fromQRect(area));
        const QImage after = kitqt::toQImage(window.copyToBitmap(Rect16(0, 0, 99, 79))).convertToFormat(QImage::Format_RGB32);
        // Pixels whose source lies in the area too. The area has rows 5 to 54, so a move down by
        // 14 fills rows 19 to 54 and leaves 5 to 18 uncovered.
        const QRect covered = area.translated(by).intersected(area);
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) {
                QPoint p(x, y);
                // A covered pixel must equal the one it came from, and one outside the area must
                // be unchanged. Uncovered pixels are not compared, since they wait for painting.
                if (covered.contains(p))
                    wrong += after.pixel(p) != before.pixel(p - by);
                else if (!area.contains(p))
                    wrong += after.pixel(p) != before.pixel(p);
            }
        EXPECT_EQ(wrong, 0);
        // Only the uncovered part is painted again.
        window.painted.clear();
        window.update();
        ASSERT_EQ(window.painted.size(), 1u);
        // One rectangle is painted, the bounds of what was uncovered. For a slanting move such as
        // (3, -4) the uncovered part is an L shape, whose bounds are the whole area.
        EXPECT_EQ(kitqt::toQRect(window.painted[0]), (QRegion(area) - covered).boundingRect());
    }
}

TEST(KitWindowTest, DefaultKeyHandlerPassesKeysOnAndForwardsThem)
{
    // A field that sees every key first, as the program's key routing does.
    struct Watching : KitTextField {
        explicit Watching(KitWindow* parent) : KitTextField(parent, std::uint32_t(0)) {}
        // Keys reach the field's text only through the base handler, so the x kept back here is
        // recorded but not typed.
        void onKeyInput(const KeyInput& input) override
        {
            keys.push_back(input.keyCode().value());
            if (input.character() != 'x')
                KitTextField::onKeyInput(input);
        }
        std::vector<std::uint16_t> keys;
    };
    KitTopWindow window(nullptr, std::uint32_t(0));
    Watching field(&window);
    auto* edit = kitWidget<QLineEdit>(field);
    for (char c : {'a', 'x', 'b'}) {
        // Qt's key codes for letters follow each other, so the distance from 'a' gives the code;
        // the string holds the character to type.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(edit, &key);
    }
    EXPECT_EQ(field.text(), KitString("ab"));
    EXPECT_EQ(field.keys.size(), 3u);
    EXPECT_EQ(field.keys[0], KeyCodeScheme::letter('a'));
    // Forwarded by the program: the default handler types it.
    field.KitTextField::onKeyInput(KeyInput('c', KitKeyCode(KeyCodeScheme::letter('c'), 0)));
    // The qualified call goes past the override above, so the key is typed without being recorded.
    EXPECT_EQ(field.text(), KitString("abc"));
}

TEST(KitWindowTest, MouseInputCarriesPositionButtonsAndClicks)
{
    struct Mouse : KitWindow {
        Mouse() : KitWindow(nullptr, std::uint32_t(0)) {}
        void onMouseDown(const MouseInput& input) override { downs.push_back(input); }
        void onMouseMove(const MouseInput& input) override { moves.push_back(input); }
        std::vector<MouseInput> downs, moves;
    } window;
    QWidget* widget = window.impl().widget;
    // Qt sends a double-click as an event type of its own; the window turns it into onMouseDown()
    // with a click count of 2.
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(4, 5), QPointF(4, 5), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(widget, &press);
    // In a move event no button changes, hence NoButton, while the argument after it tells that
    // the left one is held.
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 7), QPointF(6, 7), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    ASSERT_EQ(window.downs.size(), 1u);
    EXPECT_EQ(window.downs[0].position(), Point16(4, 5));
    EXPECT_EQ(window.downs[0].buttons(), MouseInput::rightButton);
    EXPECT_EQ(window.downs[0].clicks(), 2);
    EXPECT_EQ(window.downs[0].modifiers(), KeyCodeScheme::shift);
    ASSERT_EQ(window.moves.size(), 1u);
    EXPECT_EQ(window.moves[0].mode(), 2);
}

TEST(KitWindowTest, AWheelTurnGoesToTheWindowUnderItOrIsLeftToItsParent)
{
    struct Wheel : KitWindow {
        explicit Wheel(KitWindow* parent) : KitWindow(parent, std::uint32_t(0)) {}
        void onMouseWheel(const WheelInput& input) override { turns.push_back(input); }
        std::vector<WheelInput> turns;
    } parent(nullptr);
    KitWindow plain(&parent, std::uint32_t(0));
    // Whether the window took the turn; the window system hands a turn that was
    // not taken on to the parent.
    auto turn = [](KitWindow& window, QPointF at) {
        // Qt gives 120 units for one notch of a common wheel, so -240 is two notches.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(window.impl().widget, &wheel);
        return wheel.isAccepted();
    };
    EXPECT_TRUE(turn(parent, QPointF(3, 4)));
    ASSERT_EQ(parent.turns.size(), 1u);
    EXPECT_EQ(parent.turns[0].position(), Point16(3, 4));
    EXPECT_EQ(parent.turns[0].delta(), -2 * WheelInput::notch);
    EXPECT_EQ(parent.turns[0].modifiers(), KeyCodeScheme::ctrl);
    // The plain window has no handler of its own, so the default leaves the event unaccepted.
    EXPECT_FALSE(turn(plain, QPointF(5, 6)));
}

TEST(KitWindowTest, CaptureAndPointer)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    window.show();
    window.captureMouse();
    EXPECT_TRUE(window.isMouseCaptured());
    window.releaseMouse();
    EXPECT_FALSE(window.isMouseCaptured());
    window.setPointer(KitPointer(KitPointer::dragMoveSeveral));
    EXPECT_EQ(window.pointer().style(), KitPointer::dragMoveSeveral);
    EXPECT_EQ(KitPointer(ResId(4711)).style(), KitPointer::arrow);  // no such resource
}

TEST(KitWindowTest, WindowDrawingOutsidePaintReachesTheScreen)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    window.setSize(Size16(30, 30));
    window.show();
    window.update();
    // Inverting twice restores the old colour: the line turns white to black, and the same line
    // drawn again turns it back to white.
    window.setRasterOp(KitRasterOp::invert);
    window.drawLine(Point16(0, 15), Point16(29, 15));
    QImage once = kitqt::toQImage(window.screenshot()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(once.pixel(10, 15) & 0xFFFFFF, 0x000000u);
    // Copied while the line is black: row 15 of the window is row 5 of this strip, and drawing the
    // strip at (0, 10) puts it back on row 15.
    KitBitmap saved = window.copyToBitmap(Rect16(0, 10, 29, 19));
    window.drawLine(Point16(0, 15), Point16(29, 15));
    QImage twice = kitqt::toQImage(window.screenshot()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(twice.pixel(10, 15) & 0xFFFFFF, 0xFFFFFFu);
    // The raster operation stays set until changed; overpaint makes the strip's pixels replace
    // those of the window.
    window.setRasterOp(KitRasterOp::overpaint);
    window.drawBitmap(Point16(0, 10), saved);
    QImage restored = kitqt::toQImage(window.screenshot()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(restored.pixel(10, 15) & 0xFFFFFF, 0x000000u);
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

TEST(KitWindowActiveTest, ActiveWindowIsTheOneWithTheInput)
{
    struct Activated : KitTopWindow {
        Activated() : KitTopWindow(nullptr, std::uint32_t(0)) {}
        void onActivate() override { ++activations; }
        int activations = 0;
    } window;
    window.show();
    window.toTop();
    // The window system reports activation through events, so the queue has to run before the
    // active window is asked for.
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(KitApplication::instance()->activeWindow(), &window);
    EXPECT_GE(window.activations, 1);
}

TEST(KitWindowActiveTest, WaitStateIsOnUntilSwitchedOff)
{
    KitApplication& application = *KitApplication::instance();
    application.setWaitState(true);
    // Switched on twice but off once: the state is a flag, not a count.
    application.setWaitState(true);
    EXPECT_TRUE(application.isWaitState());
    application.setWaitState(false);
    EXPECT_FALSE(application.isWaitState());
}

}  // namespace
}  // namespace modelyard
