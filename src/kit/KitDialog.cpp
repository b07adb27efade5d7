/*
 * Runs dialogs on top of QDialog while keeping the result in the dialog object itself. A modal run
 * clears the old result, offers the dialog to the modal runner and otherwise enters Qt's event
 * loop, until endDialog() stores a code and closes the widget. Escape and close() lead to the same
 * end, so the caller gets its answer from endCode() and not from Qt's result.
 */
#include "kit/KitDialog.h"

#include "kit/KitButton.h"
#include "kit/KitWindowPrivate.h"

#include <QDialog>
#include <QPointer>

namespace modelyard {
namespace {

// The widget of dialogs: it paints like any window and sends Escape to the
// dialog's Cancel button, or else to its close operation.
// A dialog has a title bar with a close button but no minimise or maximise button,
// and keeps its size (kitResize).
class KitDialogWidget : public QDialog {
public:
    explicit KitDialogWidget(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint)
    {
        // The property marks the size as fixed for the Kit's own code, and setFixedSize() holds Qt
        // to the size the widget has now.
        setProperty(kitFixedSizeProperty, true);
        setFixedSize(size());
    }

    void reject() override
    {
        // Without a KitDialog behind the widget, Qt's own reject() applies. Otherwise the Cancel
        // button is clicked as the user would, so its handler decides what happens.
        auto* dialog = dynamic_cast<KitDialog*>(kitWindowOf(this));
        if (!dialog)
            return QDialog::reject();
        KitDispatchScope scope;
        if (auto* cancel = dialog->control<KitCancelButton>(KitCancelButton::standardId))
            cancel->click();
        else
            dialog->close();
    }

protected:
    void paintEvent(QPaintEvent* event) override { kitPaintWindow(this, event); }
};

std::unique_ptr<KitWindow::Impl> makeDialog(KitWindow* parent, std::uint32_t style)
{
    return std::make_unique<KitWindow::Impl>(new KitDialogWidget(kitParentWidget(parent)), style);
}

}  // namespace

KitDialog::KitDialog(KitWindow* parent, ResId id) : KitTopWindow(makeDialog(parent, 0))
{
    kitApplyTemplate(impl(), id);
}

KitDialog::KitDialog(KitWindow* parent, std::uint32_t style) : KitTopWindow(makeDialog(parent, style)) {}

void KitDialog::beginRun()
{
    ended_ = false;
    endCode_ = 0;
}

void KitDialog::endDialog(std::uint16_t code)
{
    // The code is stored before the widget closes, because execute() reads it as soon as exec()
    // returns. A later call replaces an earlier code.
    ended_ = true;
    endCode_ = code;
    auto* widget = static_cast<QDialog*>(impl().widget.data());
    if (!widget)
        return;
    // done() ends the event loop of exec(); Accepted is passed whatever the code is, as exec()'s
    // result is ignored.
    if (auto* modal = dynamic_cast<KitModalDialog*>(this); modal && modal->isRunning())
        widget->done(QDialog::Accepted);
    else
        widget->hide();
}

long KitDialog::attachStatusText(KitControl*)
{
    return 0;
}

KitModalDialog::KitModalDialog(KitWindow* parent, ResId id) : KitDialog(parent, id) {}
KitModalDialog::KitModalDialog(KitWindow* parent, std::uint32_t style) : KitDialog(parent, style) {}

std::uint16_t KitModalDialog::execute()
{
    beginRun();
    running_ = true;
    // The function passed in is the real run on screen; an installed runner answers in its place,
    // and its answer is returned as it is.
    std::uint16_t code = KitModalRunner::run(*this, [this]() -> std::uint16_t {
        QPointer<QDialog> widget = static_cast<QDialog*>(impl().widget.data());
        if (widget)
            widget->exec();
        return endCode();
    });
    running_ = false;
    return code;
}

bool KitModalDialog::close()
{
    // onCloseRequest() can refuse, and then the dialog stays open and a run goes on.
    if (!onCloseRequest())
        return false;
    if (running_)
        endDialog(0);
    hide();
    return true;
}

KitModelessDialog::KitModelessDialog(KitWindow* parent, ResId id) : KitDialog(parent, id) {}
KitModelessDialog::KitModelessDialog(KitWindow* parent, std::uint32_t style) : KitDialog(parent, style) {}

}  // namespace modelyard
