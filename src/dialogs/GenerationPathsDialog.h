#pragma once
// GenerationPathsDialog: the file and folder settings of a document (layout 288).

#include "dialogs/layouts/GenerationPathsDialogLayout.h"

namespace modelyard {

class DocumentBase;

// The pair of file names of the active set (the shared name store's two names
// while option 763 is on, else the template and output file of the text output),
// the output folder and the extension of the second file kind. The fields take at
// most what the document's texts hold. OK starts disabled; OK writes them, makes
// the folders and extensions the defaults in the second profile and marks the
// document modified (1); Cancel writes nothing (0).
class GenerationPathsDialog : public GenerationPathsDialogLayout {
public:
    // What the Defaults button puts into the fields.
    static constexpr const char* defaultTemplateFile = "template.txt";
    static constexpr const char* defaultOutputFile = "output.txt";
    static constexpr const char* storeFileExtension = "nam";
    static constexpr const char* storeFileName = "names.nam";
    static constexpr const char* defaultOutputFolder = "src";
    static constexpr const char* defaultExtension = ".cpp";
    static constexpr const char* defaultHeaderFolder = "include";
    static constexpr const char* defaultHeaderExtension = ".h";

    GenerationPathsDialog(KitWindow* parent, DocumentBase& document);

private:
    bool storeSetActive() const;
    long onChange(KitTextField*);
    long onDefaults(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

}  // namespace modelyard
