/*
 * Runs Qt's file, font and print dialogs behind the kit's dialog classes. execute() hands
 * showAndRun() to the modal runner; each version fills a Qt dialog from the kit object, runs it
 * and copies the result back only when it was accepted. The code is 1 for accepted and 0 for
 * cancelled, and cancelling leaves the earlier choices as they were. The file dialog's filters
 * serve twice: for the filter box and, through fileType(), for the type names and icons in the
 * list.
 */
#include "kit/KitCommonDialog.h"

#include "kit/KitPrinterPrivate.h"
#include "kit/KitQtConvert.h"
#include "kit/KitWindowPrivate.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontDialog>
#include <QCheckBox>
#include <QGridLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace modelyard {
namespace {

QWidget* parentWidget(KitWindow* parent)
{
    return parent ? parent->impl().widget.data() : nullptr;
}

// A description without the pattern list in brackets that it may end in.
QString plainDescription(const KitString& description)
{
    // Only the last bracket goes: "Parts (old) (*.prt)" becomes "Parts (old)".
    static const QRegularExpression patterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    return kitqt::toQString(description).remove(patterns);
}

// "Models (*.mdl *.001)": the platform's form of a filter.
QString qtFilter(const std::pair<KitString, KitString>& filter)
{
    // Kit patterns are separated by semicolons, Qt's by spaces: "*.mdl;*.001" becomes "*.mdl
    // *.001".
    QString pattern = kitqt::toQString(filter.second);
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    return plainDescription(filter.first) + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

// The Type column and the icons of the dialog's list follow the dialog's filters.
class FilterIconProvider : public QFileIconProvider {
public:
    explicit FilterIconProvider(const KitFileDialog& dialog) : dialog_(dialog) {}

    QString type(const QFileInfo& info) const override
    {
        // Folders, and files that no filter names, keep the platform's type text.
        KitString own = info.isFile() ? dialog_.fileType(kitqt::fromQString(info.fileName())) : KitString();
        return own.isEmpty() ? QFileIconProvider::type(info) : kitqt::toQString(own);
    }
    QIcon icon(const QFileInfo& info) const override
    {
        // Files known to a filter share the plain file icon instead of one picked by the platform
        // for their extension.
        if (info.isFile() && !dialog_.fileType(kitqt::fromQString(info.fileName())).isEmpty())
            return QFileIconProvider::icon(QAbstractFileIconProvider::File);
        return QFileIconProvider::icon(info);
    }

private:
    const KitFileDialog& dialog_;
};

}  // namespace

std::uint16_t KitCommonDialog::execute()
{
    running_ = true;
    std::uint16_t code = KitModalRunner::run(*this, [this] { return showAndRun(); });
    running_ = false;
    return code;
}

KitFileDialog::KitFileDialog(KitWindow* parent, std::uint32_t style) : KitCommonDialog(parent, style) {}

void KitFileDialog::addFilter(const KitString& description, const KitString& pattern)
{
    filters_.emplace_back(description, pattern);
}

void KitFileDialog::setCurrentFilter(const KitString& description)
{
    // A description that matches no filter is ignored and the current one stays.
    for (const auto& filter : filters_)
        if (filter.first == description)
            currentFilter_ = description;
}

KitFileEntry KitFileDialog::folder() const
{
    // An earlier choice comes before the start path, so a dialog run again opens where the last
    // file was chosen.
    if (!chosen_.text().isEmpty())
        return KitFileEntry(chosen_.folder());
    if (startPath_.text().isEmpty())
        return KitFileEntry::currentFolder();
    // A start path names a folder unless it is a file that is there.
    return startPath_.isFile() ? KitFileEntry(startPath_.folder()) : startPath_;
}

void KitFileDialog::choosePath(const KitFileEntry& path)
{
    chosen_ = path;
    // Only saving adds the extension: with default "mdl", "gear" becomes "gear.mdl", while
    // "gear.001" stays. An empty path stays empty.
    if (isSave() && !defaultExtension_.isEmpty() && !path.text().isEmpty() && path.extension().isEmpty())
        chosen_ = path.withExtension(defaultExtension_);
}

void KitFileDialog::clickPushButton()
{
    // The extra button counts as accepted but leaves no path, not even one from an earlier run.
    chosen_ = KitFileEntry();
}

std::uint16_t KitFileDialog::showAndRun()
{
    // Made first, so that it outlives the dialog's list.
    FilterIconProvider icons(*this);
    QFileDialog dialog(parentWidget(parent()), kitqt::toQString(title()));
    // The platform's own dialog cannot take the extra button.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(isSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(isSave() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Names stand in the same order as filters_, so an index found in one is good for the other
    // after the run.
    QStringList names;
    QString current;
    for (const auto& filter : filters_) {
        names << qtFilter(filter);
        if (filter.first == currentFilter_)
            current = names.back();
    }
    dialog.setIconProvider(&icons);
    dialog.setNameFilters(names);
    if (!current.isEmpty())
        dialog.selectNameFilter(current);
    dialog.setDefaultSuffix(kitqt::toQString(defaultExtension_));
    KitFileEntry start = folder();
    // Set before the preset text, so that a bare file name is taken as lying in this folder.
    dialog.setDirectory(QString::fromStdString(start.nativePath()));
    if (!presetText_.isEmpty())
        dialog.selectFile(kitqt::toQString(presetText_));
    bool pushed = false;
    if (hasPushButton()) {
        auto* button = new QPushButton(kitqt::toQtMnemonic(pushButton_), &dialog);
        QFontMetrics metrics(button->font());
        QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        // Twice the text's size each way: text of 40 by 13 gives a button of 80 by 26.
        button->setFixedSize(2 * text.width(), 2 * text.height());
        // Rows count from 0, so rowCount() is the first free row and the button gets a new one
        // below the rest.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(button, grid->rowCount(), 0);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&] {
            pushed = true;
            // Calls done() through QDialog, where it is public. accept() would first demand a
            // valid file name, which this button does not need.
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
        });
    }
    QCheckBox* checkBox = nullptr;
    if (hasCheckBox()) {
        checkBox = new QCheckBox(kitqt::toQtMnemonic(checkBox_), &dialog);
        checkBox->setChecked(checkBoxChecked_);
        // Takes a further new row and spans every column.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(checkBox, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    if (checkBox)
        setCheckBoxChecked(checkBox->isChecked());
    // Turns the Qt filter text back into the kit's description, so the next run starts with the
    // same filter.
    for (std::size_t i = 0; i < filters_.size(); ++i)
        if (names.value(static_cast<qsizetype>(i)) == dialog.selectedNameFilter())
            currentFilter_ = filters_[i].first;
    if (pushed)
        clickPushButton();
    else
        choosePath(KitFileEntry(kitqt::fromQString(dialog.selectedFiles().value(0))));
    return 1;
}

KitString KitFileDialog::fileType(const KitString& fileName) const
{
    const QString name = kitqt::toQString(fileName);
    // The first filter with a fitting pattern gives the type. With "*.mdl;*.001" under "Models",
    // "GEAR.MDL" gives "Models", as case is ignored.
    for (const auto& [description, pattern] : filters_) {
        for (const QString& wildcard : kitqt::toQString(pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = wildcard.trimmed();
            // A catch-all fits nearly every name and would hide the filters after it.
            if (trimmed == QStringLiteral("*") || trimmed == QStringLiteral("*.*"))
                continue;
            // The expression covers the whole name, so "*.mdl" does not fit "gear.mdl.bak".
            const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(trimmed),
                                           QRegularExpression::CaseInsensitiveOption);
            if (match.match(name).hasMatch())
                return kitqt::fromQString(plainDescription(description));
        }
    }
    return KitString();
}

KitFontDialog::KitFontDialog(KitWindow* parent, std::uint32_t style) : KitCommonDialog(parent, style) {}

std::uint16_t KitFontDialog::showAndRun()
{
    QFont initial = kitqt::toQFont(font_, 0);
    // Heights are in tenths of a point: 105 gives 10.5. A height of 0 or less starts the dialog at
    // 10 points.
    initial.setPointSizeF(font_.size().getHeight() > 0 ? font_.size().getHeight() / 10.0 : 10.0);
    QFontDialog dialog(initial, parentWidget(parent()));
    if (!title().isEmpty())
        dialog.setWindowTitle(kitqt::toQString(title()));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    QFont chosen = dialog.selectedFont();
    // Starts from the present font, so what the dialog does not offer, such as the width, is
    // carried over.
    KitFont result = font_;
    result.setName(kitqt::fromQString(chosen.family()));
    // Back to tenths, rounded because the product is a floating-point number: 10.5 gives 105.
    result.setSize(Size16(font_.size().getWidth(), static_cast<std::int16_t>(std::lround(chosen.pointSizeF() * 10))));
    // Other weights are reduced to these two.
    result.setWeight(chosen.bold() ? KitFont::weightBold : KitFont::weightNormal);
    result.setItalic(chosen.italic());
    chooseFont(result);
    return 1;
}

KitPrinterDialog::KitPrinterDialog(KitWindow* parent, KitPrinter& printer, std::uint32_t style)
    : KitCommonDialog(parent, style), printer_(printer)
{
}

std::uint16_t KitPrinterDialog::showAndRun()
{
    // The dialog edits this separate QPrinter, so printer_ changes only after acceptance. It is
    // declared before the dialog, which keeps a plain pointer to it, and so outlives it.
    std::unique_ptr<QPrinter> setUp = kitQtPrinterOf(printer_);
    QPrintDialog dialog(setUp.get(), parentWidget(parent()));
    if (!title().isEmpty())
        dialog.setWindowTitle(kitqt::toQString(title()));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    kitApplyQtPrinter(printer_, *setUp);
    return 1;
}

}  // namespace modelyard
