// Drag and drop between two lists of one process: the formats arrive, and the
// source hears "moved" only when the target's drop handler took the data.
#include "kit/KitDrag.h"

#include "kit/KitInput.h"
#include "kit/KitListBox.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>

#include "kit/KitControlPrivate.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// A list that takes rows of its format, as the program's lists do.
struct DropList : KitListBox {
    DropList(KitWindow* parent, std::uint32_t rowsFormat) : KitListBox(parent, std::uint32_t(0)), rows(rowsFormat)
    {
        // Without this the list is not asked about drops at all, as the test that turns it off
        // again shows.
        setDropTarget();
    }

    bool onQueryDrop(KitDropEvent& event) override
    {
        ++queries;
        // The data may be null, so that is tested before its formats are asked for.
        return event.data() && event.data()->holds(rows);
    }
    bool onDrop(KitDropEvent& event) override
    {
        // The static accessor and the event must give the same object while a drop is being
        // handled; after the drag the accessor gives null.
        const KitTransferData* offered = KitDrag::dropData();
        EXPECT_EQ(offered, event.data());
        formats = offered->formats();
        // Dereferenced without a check because onQueryDrop lets through only data that holds this
        // format. The bytes are copied, as the drag's data is gone once it ends.
        received = *offered->find(rows);
        text = offered->text();
        action = event.action();
        point = event.position();
        insertText(KitString(received));
        // The entry is inserted in either case; this answer alone decides whether the source hears
        // of a completed action.
        return takes;
    }

    // Not const: tests switch it to another format after the list has been built.
    std::uint32_t rows;
    bool takes = true;
    int queries = 0;
    std::vector<std::uint32_t> formats;
    std::string received;
    KitString text;
    std::int32_t action = 0;
    Point16 point;
};

class KitDragTest : public testing::Test {
protected:
    // Members are built in declaration order, so rows must stay declared before target, which
    // takes its value, and window before both lists, which have it as parent.
    KitDragTest() : window(nullptr, std::uint32_t(0)), source(&window, std::uint32_t(0)), target(&window, rows) {}

    // Starts a drag of two formats from the source that the runner drops on
    // the target with an action.
    std::uint16_t dragToTarget(std::int32_t action, std::uint16_t allowed = KitDrag::everyAction)
    {
        // The data to drag is static and shared by all drags, so each one starts from empty.
        KitDrag::clearData();
        // The literal is split because \x00 followed by "ab" would be read as one long hex escape.
        // The length is passed, 4 bytes and 2 letters making 6, since the zeros would otherwise
        // end the text after one byte.
        EXPECT_TRUE(KitDrag::putData(rows, "\x02\x00\x00\x00" "ab", 6));
        KitDrag::data().putText(KitString("Order"));
        // Takes the place of the user's mouse: start() hands it the drag, and the result of
        // dropOn() becomes the result of start().
        KitScopedModalRunner runner([&](KitModal& modal) {
            EXPECT_EQ(modal.modalKind(), KitModalKind::drag);
            auto& drag = static_cast<KitDrag&>(modal);
            EXPECT_EQ(&drag.source(), &source);
            EXPECT_EQ(drag.movePointer().style(), KitPointer::dragMoveOne);
            return drag.dropOn(target, Point16(5, 7), action);
        });
        return KitDrag::start(source, KitPointer(KitPointer::dragMoveOne), KitPointer(KitPointer::dragCopyOne),
                              allowed);
    }

    // The second argument keeps the format inside this process; a drop from another one does not
    // offer it.
    std::uint32_t rows = KitTransferFormats::registerFormat(KitString("Drag test rows"), true);
    KitTopWindow window;
    KitListBox source;
    DropList target;
};

TEST_F(KitDragTest, DropOnAnotherListDeliversEveryFormatAndReportsMoved)
{
    EXPECT_EQ(dragToTarget(KitDropAction::move), KitDrag::moved);
    EXPECT_EQ(target.queries, 1);
    EXPECT_EQ(target.received, std::string("\x02\x00\x00\x00" "ab", 6));
    // The rows and the text put in beside them.
    EXPECT_EQ(target.formats.size(), 2u);
    EXPECT_EQ(target.text, KitString("Order"));
    EXPECT_EQ(target.action, KitDropAction::move);
    EXPECT_EQ(target.point, Point16(5, 7));
    EXPECT_EQ(target.entryCount(), 1);
    EXPECT_TRUE(KitDrag::data().isEmpty()) << "a drag's data is gone after it";
    EXPECT_EQ(KitDrag::dropData(), nullptr);
}

TEST_F(KitDragTest, MovedOnlyWhenTheDropHandlerAnsweredTrue)
{
    target.takes = false;
    // The drop was delivered, but the handler answered false, so the source must not remove its
    // rows.
    EXPECT_EQ(dragToTarget(KitDropAction::move), KitDrag::none);
    target.takes = true;
    EXPECT_EQ(dragToTarget(KitDropAction::copy), KitDrag::copied);
    // The drag permits only copying, so a move is turned down before the target is asked.
    EXPECT_EQ(dragToTarget(KitDropAction::move, KitDrag::copyAction), KitDrag::none) << "move not allowed";
    target.setDropTarget(false);
    EXPECT_EQ(dragToTarget(KitDropAction::move), KitDrag::none);
    // The refused take and the copy each asked once; the forbidden move and the list that was no
    // longer a target asked nothing.
    EXPECT_EQ(target.queries, 2);
}

TEST_F(KitDragTest, TargetThatRefusesTheQueryGetsNoDrop)
{
    // Changes only what the target wants; the drag still carries the fixture's format, so the
    // query answers false.
    target.rows = KitTransferFormats::registerFormat(KitString("Drag test other rows"));
    EXPECT_EQ(dragToTarget(KitDropAction::move), KitDrag::none);
    EXPECT_EQ(target.queries, 1);
    EXPECT_TRUE(target.received.empty());
}

TEST_F(KitDragTest, DropFromAnotherProcessOffersNoProgramOnlyFormat)
{
    // Registered without the second argument, so this format may cross between processes.
    std::uint32_t shared = KitTransferFormats::registerFormat(KitString("Drag test shared"));
    target.rows = shared;
    QMimeData mime;
    // The format's name is percent-encoded in the MIME type, with %20 for each space. This entry
    // is present in the data, yet must not show up among the target's formats.
    mime.setData(QStringLiteral("application/x-modelyard-format.Drag%20test%20rows"), QByteArray("rows"));
    mime.setData(QStringLiteral("application/x-modelyard-format.Drag%20test%20shared"), QByteArray("items"));
    mime.setData(QStringLiteral("application/x-modelyard-sender"), QByteArray("0123456789abcdef"));
    // As the window system delivers a drag: it enters, then drops.
    QDragEnterEvent enter(QPoint(3, 4), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the list's widget. Entering is what triggers the query, so the count is
    // checked before the drop.
    QCoreApplication::sendEvent(kitWidget<QWidget>(target), &enter);
    EXPECT_EQ(target.queries, 1);
    QDropEvent drop(QPointF(3, 4), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(kitWidget<QWidget>(target), &drop);
    EXPECT_EQ(target.received, "items");
    // An ASSERT, since the next line reads the first element.
    ASSERT_EQ(target.formats.size(), 1u);
    EXPECT_EQ(target.formats[0], shared);
    EXPECT_EQ(target.point, Point16(3, 4));
    EXPECT_TRUE(drop.isAccepted());
}

}  // namespace
}  // namespace modelyard
