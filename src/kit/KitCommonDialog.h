#pragma once
// KitCommonDialog with KitFileDialog, KitFontDialog and KitPrinterDialog: the
// library's own modal dialogs, run through the modal seam.

#include "kit/KitFileEntry.h"
#include "kit/KitFont.h"
#include "kit/KitModalRunner.h"
#include "kit/KitString.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace modelyard {

class KitOutputDevice;
class KitPrinter;
class KitWindow;

// execute() shows the dialog over its parent and answers 1 when the user
// confirmed it, 0 when the user cancelled; while a modal runner is installed
// the runner answers instead, after setting the dialog's result with the
// operations that act as the user would (choosePath(), chooseFont(), the
// printer's own setters).
class KitCommonDialog : public KitModal {
public:
    virtual ~KitCommonDialog() = default;
    KitCommonDialog(const KitCommonDialog&) = delete;
    KitCommonDialog& operator=(const KitCommonDialog&) = delete;

    KitWindow* parent() const { return parent_; }
    std::uint32_t style() const { return style_; }
    void setTitle(const KitString& title) { title_ = title; }
    const KitString& title() const { return title_; }
    void setHelpId(std::int32_t id) { helpId_ = id; }
    std::int32_t helpId() const { return helpId_; }

    std::uint16_t execute();
    bool isRunning() const { return running_; }

protected:
    KitCommonDialog(KitWindow* parent, std::uint32_t style) : parent_(parent), style_(style) {}
    // Shows the platform's dialog and answers 1 or 0.
    virtual std::uint16_t showAndRun() = 0;

private:
    KitWindow* parent_;
    std::uint32_t style_;
    KitString title_;
    std::int32_t helpId_ = 0;
    bool running_ = false;
};

// Styles: the bit 0x1000 opens an existing file (4132), 0x2000 saves (8228,
// 8196). Filters are (description, pattern) pairs; a pattern may hold several
// wild cards separated by ';'. A saved name without an extension gets the
// default extension. The extra push button, when there is one, ends the
// dialog as confirmed with an empty path. The extra check box, when there is
// one, keeps its state from run to run.
class KitFileDialog : public KitCommonDialog {
public:
    static constexpr std::uint32_t openStyle = 0x1000;
    static constexpr std::uint32_t saveStyle = 0x2000;

    KitFileDialog(KitWindow* parent, std::uint32_t style);

    KitModalKind modalKind() const override { return KitModalKind::fileDialog; }
    bool isSave() const { return (style() & saveStyle) != 0; }

    void addFilter(const KitString& description, const KitString& pattern);
    const std::vector<std::pair<KitString, KitString>>& filters() const { return filters_; }
    // A description that is not among the filters changes nothing.
    void setCurrentFilter(const KitString& description);
    // What the dialog lists as a file's type: the description of the first filter
    // whose patterns match its name (without a pattern list the description ends
    // in), passing over filters for every file ("*"); empty when none matches, and
    // the platform's type is shown. So a model file is never listed as another
    // program's file of the same extension.
    KitString fileType(const KitString& fileName) const;
    const KitString& currentFilter() const { return currentFilter_; }
    // Without the dot.
    void setDefaultExtension(const KitString& extension) { defaultExtension_ = extension; }
    const KitString& defaultExtension() const { return defaultExtension_; }
    // The file name the dialog shows at first.
    void setPresetText(const KitString& text) { presetText_ = text; }
    const KitString& presetText() const { return presetText_; }
    // The folder it starts in (a file's folder when a file is given).
    void setPath(const KitFileEntry& path) { startPath_ = path; }

    void addPushButton(const KitString& caption) { pushButton_ = caption; }
    bool hasPushButton() const { return !pushButton_.isEmpty(); }
    const KitString& pushButtonCaption() const { return pushButton_; }
    void addCheckBox(const KitString& caption) { checkBox_ = caption; }
    bool hasCheckBox() const { return !checkBox_.isEmpty(); }
    const KitString& checkBoxCaption() const { return checkBox_; }
    bool isCheckBoxChecked() const { return checkBoxChecked_; }

    // The path chosen in the last confirmed run (empty after the push button).
    const KitFileEntry& path() const { return chosen_; }
    // The folder the last run ended in.
    KitFileEntry folder() const;

    // As the user: types or picks a path, picks a filter, clicks the push button.
    void choosePath(const KitFileEntry& path);
    void chooseFilter(const KitString& description) { setCurrentFilter(description); }
    void clickPushButton();
    void setCheckBoxChecked(bool checked) { checkBoxChecked_ = checked; }

private:
    std::uint16_t showAndRun() override;

    std::vector<std::pair<KitString, KitString>> filters_;
    KitString currentFilter_;
    KitString defaultExtension_;
    KitString presetText_;
    KitString pushButton_;
    KitString checkBox_;
    bool checkBoxChecked_ = false;
    KitFileEntry startPath_;
    KitFileEntry chosen_;
};

// The font's height is in tenths of a point, as the program hands it over
// (the dialog shows points); its width is kept as given.
class KitFontDialog : public KitCommonDialog {
public:
    KitFontDialog(KitWindow* parent, std::uint32_t style);

    KitModalKind modalKind() const override { return KitModalKind::fontDialog; }

    // The device whose fonts are offered; none for the screen's.
    void setDevice(KitOutputDevice* device) { device_ = device; }
    KitOutputDevice* device() const { return device_; }
    // The font shown at first, and after a confirmed run the chosen one.
    void setFont(const KitFont& font) { font_ = font; }
    const KitFont& font() const { return font_; }

    // As the user.
    void chooseFont(const KitFont& font) { font_ = font; }

private:
    std::uint16_t showAndRun() override;

    KitOutputDevice* device_ = nullptr;
    KitFont font_;
};

// Sets up a printer: which printer (or PDF file), the paper and its
// orientation. A cancelled run leaves the printer as it was.
class KitPrinterDialog : public KitCommonDialog {
public:
    KitPrinterDialog(KitWindow* parent, KitPrinter& printer, std::uint32_t style = 0);

    KitModalKind modalKind() const override { return KitModalKind::printerDialog; }
    KitPrinter& printer() const { return printer_; }

private:
    std::uint16_t showAndRun() override;

    KitPrinter& printer_;
};

}  // namespace modelyard
