#pragma once
// NewDocumentDialog: a new model file, made from a template or from the flavour
// and options chosen by hand (layout 8827).

#include "dialogs/layouts/NewDocumentDialogLayout.h"
#include "kit/KitFileEntry.h"
#include "kit/KitString.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class ProjectDocument;

// The name proposed for a new model file in the folder: text 11091 with the
// extension text 11092; while that file exists the counter grows and its digits
// replace as many last characters of the name, which keeps its length.
KitFileEntry proposeNewFileName(const KitFileEntry& folder);

// The dialog makes a new document at once and owns it until OK has written it
// to its file; the opener then takes it over. The template list offers the
// model files of the template folder with their titles; choosing one disables
// the controls that the template decides. Each settings button opens a dialog on
// the new document. OK writes the file, which must not exist yet (a file of that
// name is never overwritten), and ends with 1; Cancel gives the document up (a
// modified one asks first: its Cancel keeps this dialog open) and ends with 0.
class NewDocumentDialog : public NewDocumentDialogLayout {
public:
    static constexpr std::uint32_t noTemplateText = 2122;
    static constexpr std::uint32_t baseNameText = 11091;
    static constexpr std::uint32_t extensionText = 11092;
    static constexpr std::uint32_t profileSectionText = 11095;
    static constexpr std::uint32_t profileKeyText = 11096;
    static constexpr std::uint32_t cannotOpenText = 1107;
    static constexpr std::int32_t cannotOpenHelp = 3002;
    static constexpr std::uint32_t cannotCreateText = 1409;
    static constexpr std::int32_t cannotCreateHelp = 3131;
    static constexpr std::uint32_t fileExistsText = 1410;
    static constexpr std::int32_t fileExistsHelp = 3131;
    static constexpr std::int32_t browseHelp = 75;
    static constexpr std::uint32_t browseStyle = 8228;
    // Between a template's file name and its title in the list.
    static constexpr const char* descriptionSeparator = " - ";

    explicit NewDocumentDialog(KitWindow* parent);
    ~NewDocumentDialog() override;

    // The new document, owned by the dialog until taken; none after Cancel.
    ProjectDocument* document() const { return document_; }
    ProjectDocument* takeDocument();
    bool wantsGraphView() const { return checkBox8831.isChecked(); }
    bool wantsEntityView() const { return checkBox8833.isChecked(); }
    const KitFileEntry& filePath() const { return filePath_; }
    // The template chosen in the list; empty for none.
    KitString chosenTemplate() const;

    // The choices made into the new document; false keeps the dialog open.
    bool applyChoices();

    long onTemplateSelect(KitWindow*);
    long onBrowse(KitButton*);
    long onGenerationPaths(KitButton*);
    long onDocumentFlags(KitButton*);
    long onThreeTexts(KitButton*);
    long onModuleProperties(KitButton*);
    long onDescriptionTexts(KitButton*);
    long onOk(KitButton*);
    long onCancel(KitButton*);

private:
    void fillTemplateList();
    void replaceDocument();
    void discardDocument();
    void showPathError(const KitString& path, std::uint32_t textId, std::int32_t helpId);
    long onFileNameChange(KitTextField*);

    ProjectDocument* document_ = nullptr;
    KitFileEntry filePath_;
    // The file name of each template entry, after the entry for none.
    std::vector<KitString> templateNames_;
};

}  // namespace modelyard
