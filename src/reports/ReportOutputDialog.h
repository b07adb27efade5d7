#pragma once
// ReportOutputDialog (9102): what a report produces (the model report, the styled
// documentation, the RTF documentation), where it goes (the printer, with a
// preview, or a file in one of the formats), its pages and first page number, the
// printer, font and margins, the classes it covers, and the output and report
// option sets of a model report, which its two menu buttons make, edit and delete.

#include "dialogs/layouts/ReportOutputDialogLayout.h"
#include "kit/KitMenu.h"
#include "kit/KitString.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class KitProfile;
class ModelReport;
class ProjectDocument;

class ReportOutputDialog : public ReportOutputDialogLayout {
public:
    static constexpr std::uint16_t outputSetMenuId = 9105;
    static constexpr std::uint16_t reportSetMenuId = 9170;
    // The items of both menus.
    static constexpr std::uint16_t newSetItem = 1;
    static constexpr std::uint16_t editSetItem = 2;
    static constexpr std::uint16_t deleteSetItem = 3;
    static constexpr std::uint32_t noFileNameText = 1525;
    static constexpr std::int32_t noFileNameHelp = 3168;
    static constexpr std::uint32_t deleteSetText = 11000;
    static constexpr std::uint32_t resetBuiltInSetText = 11001;
    static constexpr std::int32_t resetOutputPresetHelp = 3226;
    static constexpr std::int32_t deleteOutputSetHelp = 3227;
    static constexpr std::int32_t resetReportSetHelp = 3231;
    static constexpr std::int32_t deleteReportSetHelp = 3232;
    static constexpr std::int32_t browseHelp = 81;
    // The extensions of the model report as text and as RTF, the styled
    // documentation, the RTF documentation as one file and as linked pages.
    static constexpr const char* textExtension = "txt";
    static constexpr const char* rtfExtension = "rtf";
    static constexpr const char* styledExtension = "rtf";
    static constexpr const char* documentationExtension = "rtf";
    static constexpr const char* pagesExtension = "html";

    ReportOutputDialog(KitWindow* parent, ProjectDocument& document, ModelReport& job);
    ~ReportOutputDialog() override;

    ModelReport& job() const { return job_; }
    ProjectDocument& document() const { return document_; }
    const KitString& fileName() const { return fileName_; }
    bool previewChosen() const { return preview_ != 0; }
    const KitString& defaultExtension() const { return defaultExtension_; }
    const std::vector<KitString>& outputSetNames() const { return outputSetNames_; }
    const std::vector<KitString>& reportSetNames() const { return reportSetNames_; }

    // The checks of the file name, the pages and the first page number, in this
    // order; the first failure shows its error box and keeps the dialog open.
    bool validate();
    void storeSettings();
    // Edit field 2 as a path with the default extension added where it has none.
    void applyFileNameRule();

private:
    void applyWriterRules();
    void applyFormatRule();
    void applyDestinationRules();
    void chooseDefaultExtension();
    void showPrinter();
    bool endWith(bool preview);
    KitProfile* profile() const;

    void newOutputSet();
    void editOutputSet();
    void deleteOutputSet();
    void newReportSet();
    void editReportSet();
    void deleteReportSet();
    // Adds the name to a list and its names, writes the name list, selects it.
    void addSetName(ItemDataList& list, std::vector<KitString>& names, std::uint32_t listSection,
                    const KitString& name);
    void removeSetName(ItemDataList& list, std::vector<KitString>& names, std::uint32_t listSection,
                       const KitString& name);
    bool askQuery(std::uint32_t text, std::int32_t helpId);

    long onWriter(KitWindow*);
    long onFormat(KitWindow*);
    long onDestination(KitWindow*);
    long onPageRule(KitWindow*);
    long onFileNameLeft(KitWindow*);
    long onPrinterSetup(KitWindow*);
    long onFont(KitWindow*);
    long onMargins(KitWindow*);
    long onBrowse(KitWindow*);
    long onOutput(KitWindow*);
    long onPreview(KitWindow*);
    long onOutputSetMenu(KitWindow*);
    long onReportSetMenu(KitWindow*);

    ProjectDocument& document_;
    ModelReport& job_;
    KitString fileName_;
    std::uint8_t preview_ = 0;
    KitPopupMenu outputSetMenu_;
    KitPopupMenu reportSetMenu_;
    KitString defaultExtension_;
    std::vector<KitString> outputSetNames_;
    std::vector<KitString> reportSetNames_;
};

// After the dialog ended with 1: builds and writes, prints or previews what was
// chosen, with the time stamps of one moment; false when nothing was produced.
bool applyReportOutput(ReportOutputDialog& dialog);

}  // namespace modelyard
