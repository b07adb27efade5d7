#pragma once
// ModuleTextsDialog: the modeless dialog of a source module's text and its audit stamp (layout 295).

#include "dialogs/layouts/ModuleTextsDialogLayout.h"

#include <cstdint>

namespace modelyard {

class SourceModule;

// Kept by its module (SourceModule::openTexts), which deletes it when it goes first.
// The default module's text is the document's text for new modules. Default puts
// the document's text for new modules in the editor; OK closes the larger editor
// (one that refuses keeps the dialog open), writes the text and closes; Cancel
// writes nothing. A module the user may not change shows its text read-only and
// writes nothing.
class ModuleTextsDialog : public ModuleTextsDialogLayout {
public:
    // The placeholders of module texts.
    static constexpr std::int32_t placeholderMenuType = 2;

    ModuleTextsDialog(KitWindow* parent, SourceModule& module);
    ~ModuleTextsDialog() override;

    SourceModule* module() const { return module_; }
    bool close() override;
    std::int32_t changeLevel() const override;
    void changed() override { fill(); }

private:
    void fill();
    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onDefault(KitButton*);
    long onModified(void*);

    // None once the dialog has left its module.
    SourceModule* module_;
};

}  // namespace modelyard
