/*
 * Carries one process-wide data object from a source window to a target's handlers. The source
 * fills it, then start() turns it into mime data and blocks in Qt's drag loop; when the target is
 * in this process, kitHandleDropEvent() runs inside that loop, turns the mime data back and asks
 * the window through askTarget(). The drop handler's answer travels back in lastDropAnswer, which
 * start() weighs against Qt's own result. dropOn() takes the same path to the handlers without
 * Qt's loop.
 */
#include "kit/KitDrag.h"

#include "kit/KitInput.h"
#include "kit/KitQtConvert.h"
#include "kit/KitWindowPrivate.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>

#include <optional>

namespace modelyard {
namespace {

KitTransferData& draggedData()
{
    static KitTransferData data;
    return data;
}

// Points at a local of kitHandleDropEvent() or dropOn(), so it must not be kept beyond the handler
// call.
const KitTransferData* offered = nullptr;
// The answer of the last drop handler of this process, for the source's result.
std::optional<bool> lastDropAnswer;

std::uint16_t resultOf(std::int32_t action)
{
    return action == KitDropAction::move ? KitDrag::moved : KitDrag::copied;
}

bool allows(std::uint16_t allowed, std::int32_t action)
{
    // The range is tested first because a negative action such as -1 has all bits set and would
    // match any non-empty mask.
    return action > 0 && action <= 8 && (allowed & action) != 0;
}

// Calls the query or the drop handler with the data offered.
bool askTarget(KitEventBridge& bridge, const KitTransferData& data, const KitDropAction& action, bool drop)
{
    KitDropEvent event(action, &data);
    // Saving the outer pointer lets a handler that itself causes a drop find its own data again
    // afterwards.
    const KitTransferData* outer = std::exchange(offered, &data);
    bool answer = false;
    bridge.run([&](KitWindow& w) { answer = drop ? w.onDrop(event) : w.onQueryDrop(event); });
    offered = outer;
    return answer;
}

std::int32_t actionOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::MoveAction: return KitDropAction::move;
    case Qt::CopyAction: return KitDropAction::copy;
    case Qt::LinkAction: return 4;
    default: return 0;
    }
}

Qt::DropActions qtActions(std::uint16_t allowed)
{
    Qt::DropActions actions;
    if (allowed & KitDrag::moveAction)
        actions |= Qt::MoveAction;
    if (allowed & KitDrag::copyAction)
        actions |= Qt::CopyAction;
    if (allowed & KitDrag::linkAction)
        actions |= Qt::LinkAction;
    return actions;
}

}  // namespace

bool kitHandleDropEvent(KitEventBridge& bridge, QDropEvent* event)
{
    KitWindow* window = bridge.window;
    if (!window || !window->isDropTarget())
        return false;
    KitTransferData data = kitqt::fromQMimeData(event->mimeData());
    KitDropAction action{actionOf(event->dropAction()), kitqt::fromQPoint(event->position().toPoint()), 0};
    bool drop = event->type() == QEvent::Drop;
    bool answer = askTarget(bridge, data, action, drop);
    // Queries while the pointer moves leave the answer alone; only a drop decides.
    if (drop)
        lastDropAnswer = answer;
    if (answer)
        event->acceptProposedAction();
    else
        event->ignore();
    return true;
}

void KitDrag::clearData()
{
    draggedData().clear();
}

bool KitDrag::putData(std::uint32_t format, const char* bytes, std::uint32_t size)
{
    if (!KitTransferFormats::isKnown(format) || (!bytes && size != 0))
        return false;
    // The explicit size keeps zero bytes inside the data; null with size 0 is stored as an empty
    // entry.
    draggedData().put(format, std::string(bytes ? bytes : "", size));
    return true;
}

KitTransferData& KitDrag::data()
{
    return draggedData();
}

const KitTransferData* KitDrag::dropData()
{
    return offered;
}

std::uint16_t KitDrag::start(KitWindow& source, const KitPointer& movePointer, const KitPointer& copyPointer,
                             std::uint16_t allowedActions)
{
    KitDrag drag(source, movePointer, copyPointer, allowedActions);
    std::uint16_t result = KitModalRunner::run(drag, [&]() -> std::uint16_t {
        QWidget* widget = source.impl().widget;
        if (!widget)
            return none;
        // Not deleted here: Qt disposes of the drag object after exec(), and the drag owns its
        // mime data.
        auto* qtDrag = new QDrag(widget);
        qtDrag->setMimeData(kitqt::toQMimeData(draggedData()));
        if (movePointer.style() == KitPointer::image)
            qtDrag->setDragCursor(QPixmap::fromImage(kitqt::toQImage(movePointer.bitmap())), Qt::MoveAction);
        if (copyPointer.style() == KitPointer::image)
            qtDrag->setDragCursor(QPixmap::fromImage(kitqt::toQImage(copyPointer.bitmap())), Qt::CopyAction);
        // A false left from an earlier drop would otherwise turn a drop on another program into
        // none.
        lastDropAnswer.reset();
        Qt::DropAction done = qtDrag->exec(qtActions(allowedActions));
        // A target of this process took the data only when its handler said so.
        if (done == Qt::IgnoreAction || (lastDropAnswer && !*lastDropAnswer))
            return none;
        return resultOf(actionOf(done));
    });
    draggedData().clear();
    return result;
}

std::uint16_t KitDrag::dropOn(KitWindow& target, Point16 point, std::int32_t action)
{
    KitEventBridge* bridge = target.impl().bridge;
    if (!bridge || !target.isDropTarget() || !allows(allowed_, action))
        return none;
    // The data as a target receives it from the window system.
    std::unique_ptr<QMimeData> mime(kitqt::toQMimeData(draggedData()));
    KitTransferData data = kitqt::fromQMimeData(mime.get());
    KitDropAction record{action, point, 0};
    // The query handler may close the window and destroy the bridge; the guard then turns null and
    // the drop is not attempted.
    QPointer<KitEventBridge> guard = bridge;
    if (!askTarget(*bridge, data, record, false) || !guard || !guard->window)
        return none;
    return askTarget(*bridge, data, record, true) ? resultOf(action) : std::uint16_t(none);
}

}  // namespace modelyard
