#pragma once
// The small option dialogs of a document: generation options (layout 304) and the
// defaults of new base-class links (layouts 300 and 9010).

#include "dialogs/layouts/ClassReferencesDialogLayout.h"
#include "dialogs/layouts/DocumentFlagsDialogLayout.h"
#include "dialogs/layouts/GenerationOptionsDialogLayout.h"

namespace modelyard {

class DocumentBase;

// The generator options A, B, C and the emit option. OK starts disabled and a
// click on any box enables it; OK writes all four and marks the document
// modified (end code 1), Cancel writes nothing (0).
class GenerationOptionsDialog : public GenerationOptionsDialogLayout {
public:
    GenerationOptionsDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

// The flag and access given to new base-class links. OK starts disabled; OK
// writes both and marks the document modified (1), Cancel writes nothing (0).
class DocumentFlagsDialog : public DocumentFlagsDialogLayout {
public:
    DocumentFlagsDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

// The same defaults for documents of flavour C, with the schema option, which
// its box shows inverted (checked while the option is clear). A change of the
// option stamps the member-change time first.
class ClassReferencesDialog : public ClassReferencesDialogLayout {
public:
    ClassReferencesDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

}  // namespace modelyard
