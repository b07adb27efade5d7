#pragma once
// ClassSelectionDialog: the modal dialog that gives many classes at once an option
// word, the not-generated flag and their two modules (layout 262).

#include "dialogs/layouts/ClassSelectionDialogLayout.h"

#include <cstdint>

namespace modelyard {

class DiagramView;
class ProjectDocument;
class SourceModule;

// The document's classes in a multi-selection list; the settings below show what the
// selected classes share and are enabled only while each of them may be changed.
// Apply writes the chosen settings into every selected class and keeps the dialog
// open; Close ends it with 1 and writes nothing more. The select-marked button adds
// the classes marked in the view to the selection.
class ClassSelectionDialog : public ClassSelectionDialogLayout {
public:
    static constexpr std::uint32_t firstOptionText = 11083;
    static constexpr std::uint32_t moduleLockedText = 1576;
    static constexpr std::int32_t declarationModuleHelp = 3009;
    static constexpr std::int32_t definitionModuleHelp = 3010;
    static constexpr std::uint32_t propagateText = 11256;
    static constexpr std::int32_t propagateHelp = 3011;

    ClassSelectionDialog(KitWindow* parent, DiagramView& view, ProjectDocument& document);

    // What the buttons run.
    void applyToSelectedClasses();
    void selectMarkedClasses();
    void updateFromSelection();

private:
    bool hasOptionWords() const;
    long onApply(KitWindow*);
    long onSelectMarked(KitWindow*);
    long onSelection(void*);
    long onOptionChosen(void*);
    long onFlagClicked(KitWindow*);
    long onModuleChosen(void*);
    long onClose(KitWindow*);
    // The module of the list's selected entry; false (with the error shown and the
    // focus on the list) when the user may not change it.
    bool chosenModule(ItemDataList& list, std::int32_t helpId, SourceModule*& module);
    void enableSettings(bool on);

    ProjectDocument& document_;
    DiagramView& view_;
    std::uint8_t optionChosen_ = 0;
    std::int16_t optionValue_ = 0;
    std::uint8_t modulesTouched_ = 0;
    std::uint8_t flagTouched_ = 0;
};

}  // namespace modelyard
