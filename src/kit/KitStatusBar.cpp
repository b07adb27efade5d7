/*
 * Implements the status bar as one frame widget holding a message label followed by pairs of a gap
 * and a field label. The public methods fetch that widget and act on it, and fall back to doing
 * nothing, or to an empty or zero result, when there is none. Fields are looked up by id in a
 * vector that runs parallel to the layout, so adding and removing must change both. Help mode is a
 * flag in the widget that showFields turns into the visibility of the fields.
 */
#include "kit/KitStatusBar.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace modelyard {
namespace {

constexpr int frameMargin = 2;

// The Qt side: a message label and one label per field, in a row.
class StatusWidget : public QFrame {
public:
    explicit StatusWidget(QWidget* parent) : QFrame(parent), row(new QHBoxLayout(this)), messageArea(new QLabel(this))
    {
        setFrameShape(QFrame::NoFrame);
        row->setContentsMargins(frameMargin, frameMargin, frameMargin, frameMargin);
        row->setSpacing(0);
        // The stretch of 1 gives the message area the width that the fixed-width gaps and fields
        // leave over, and all of it once they are hidden.
        row->addWidget(messageArea, 1);
    }

    // The two widgets are children of the bar, which owns them; the record only points to them.
    struct Field {
        std::uint16_t id;
        QLabel* label;
        QWidget* gap;
    };

    QHBoxLayout* row;
    QLabel* messageArea;
    std::vector<Field> fields;
    bool helpMode = false;

    // The result points into the vector, so it is good only until a field is added or removed.
    Field* find(std::uint16_t id)
    {
        for (Field& field : fields)
            if (field.id == id)
                return &field;
        return nullptr;
    }

    void showFields()
    {
        // Gap and label are switched together, as a gap left visible would still take room from
        // the message.
        for (Field& field : fields) {
            field.label->setVisible(!helpMode);
            field.gap->setVisible(!helpMode);
        }
    }
};

StatusWidget* statusWidget(const KitWindow& bar)
{
    return kitWidget<StatusWidget>(bar);
}

std::unique_ptr<KitWindow::Impl> makeStatusBar(KitWindow* parent, const KitControlPlan& plan)
{
    auto impl = kitMakeControl<StatusWidget>(parent, plan);
    QWidget* widget = impl->widget;
    // Without a template entry nothing has placed the bar, so it is put along the parent's bottom
    // edge. With a font 16 pixels high the bar is 16 + 2 * 2 = 20 high, and in a parent of height
    // 300 its top is 280.
    if (!plan.entry) {
        int height = widget->fontMetrics().height() + 2 * frameMargin;
        QWidget* parentWidget = widget->parentWidget();
        int width = parentWidget ? parentWidget->width() : widget->width();
        int top = parentWidget ? parentWidget->height() - height : 0;
        widget->setGeometry(0, top, width, height);
    }
    return impl;
}

}  // namespace

KitStatusBar::KitStatusBar(KitWindow* parent, std::uint32_t style)
    : KitControl(makeStatusBar(parent, kitControlPlan(controlKind, style)))
{
}

KitStatusBar::KitStatusBar(KitWindow* parent, ResId id)
    : KitControl(makeStatusBar(parent, kitControlPlan(parent, controlKind, id)))
{
}

void KitStatusBar::setMessage(const KitString& text)
{
    if (StatusWidget* bar = statusWidget(*this))
        bar->messageArea->setText(kitqt::toQString(text));
}

KitString KitStatusBar::message() const
{
    StatusWidget* bar = statusWidget(*this);
    return bar ? kitqt::fromQString(bar->messageArea->text()) : KitString();
}

void KitStatusBar::enterHelpMode()
{
    if (StatusWidget* bar = statusWidget(*this)) {
        bar->helpMode = true;
        bar->showFields();
    }
}

void KitStatusBar::leaveHelpMode()
{
    if (StatusWidget* bar = statusWidget(*this)) {
        bar->helpMode = false;
        bar->showFields();
    }
}

bool KitStatusBar::isHelpMode() const
{
    StatusWidget* bar = statusWidget(*this);
    return bar && bar->helpMode;
}

void KitStatusBar::appendField(std::uint16_t id, std::uint16_t width, std::uint16_t spacing)
{
    StatusWidget* bar = statusWidget(*this);
    // A second field with the same id would be out of reach, since find stops at the first match.
    if (!bar || bar->find(id))
        return;
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(spacing);
    auto* label = new QLabel(bar);
    label->setFixedWidth(width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The gap goes in before its label, so the spacing lies to the left of the new field.
    bar->row->addWidget(gap);
    bar->row->addWidget(label);
    bar->fields.push_back({id, label, gap});
    // A field added during help mode has to start hidden; it appears with the others when the mode
    // ends.
    bar->showFields();
}

void KitStatusBar::removeField(std::uint16_t id)
{
    StatusWidget* bar = statusWidget(*this);
    StatusWidget::Field* field = bar ? bar->find(id) : nullptr;
    if (!field)
        return;
    // The widgets go first, because field points into the vector and is no longer valid after the
    // erase. Deleting a widget also takes it out of the layout.
    delete field->label;
    delete field->gap;
    std::erase_if(bar->fields, [&](const StatusWidget::Field& f) { return f.id == id; });
}

std::uint16_t KitStatusBar::fieldCount() const
{
    StatusWidget* bar = statusWidget(*this);
    return bar ? static_cast<std::uint16_t>(bar->fields.size()) : 0;
}

void KitStatusBar::setFieldText(std::uint16_t id, const KitString& text)
{
    StatusWidget* bar = statusWidget(*this);
    if (StatusWidget::Field* field = bar ? bar->find(id) : nullptr)
        field->label->setText(kitqt::toQString(text));
}

KitString KitStatusBar::fieldText(std::uint16_t id) const
{
    StatusWidget* bar = statusWidget(*this);
    StatusWidget::Field* field = bar ? bar->find(id) : nullptr;
    return field ? kitqt::fromQString(field->label->text()) : KitString();
}

std::uint16_t KitStatusBar::fieldWidth(std::uint16_t id) const
{
    StatusWidget* bar = statusWidget(*this);
    StatusWidget::Field* field = bar ? bar->find(id) : nullptr;
    // 0 is also the answer for an unknown id.
    return field ? static_cast<std::uint16_t>(field->label->width()) : 0;
}

std::int16_t KitStatusBar::naturalHeight() const
{
    StatusWidget* bar = statusWidget(*this);
    // This is the same sum that makeStatusBar uses for the first height, so the two must change
    // together.
    return bar ? static_cast<std::int16_t>(bar->fontMetrics().height() + 2 * frameMargin) : 0;
}

}  // namespace modelyard
