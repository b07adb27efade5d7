#pragma once
// GenerationTextsDialog: the six generation paths of a document (layout 306).

#include "dialogs/layouts/GenerationTextsDialogLayout.h"

namespace modelyard {

class DocumentBase;

// One field per generation path, F down to A. OK starts disabled; an edit or the
// Defaults button enables it. OK writes all six texts, changed or not, and ends
// with 1; the opener marks the document modified. Cancel writes nothing (0).
class GenerationTextsDialog : public GenerationTextsDialogLayout {
public:
    GenerationTextsDialog(KitWindow* parent, DocumentBase& document);

    void fill();
    void apply();

private:
    long onInputChanged(KitWindow*);
    long onOk(KitButton*);
    long onCancel(KitButton*);

    DocumentBase& document_;
};

}  // namespace modelyard
