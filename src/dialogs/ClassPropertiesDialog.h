#pragma once
// ClassPropertiesDialog: the modeless dialog of a class's name, kind, template, modules and options.

#include "dialogs/layouts/ClassPropertiesDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ModelClass;

// Kept by its class (ModelClass::openPropertiesDialog). OK runs checkAndApply and
// closes the dialog when that passes; Cancel closes it and writes nothing. A class the
// user may not change shows its values with every input and OK disabled.
class ClassPropertiesDialog : public ClassPropertiesDialogLayout {
public:
    // The error texts of the checks, in their order, and their help ids.
    static constexpr std::uint32_t noModuleText = 1408;
    static constexpr std::uint32_t lockedModuleText = 1576;
    static constexpr std::uint32_t noTemplateArgumentsText = 1184;
    static constexpr std::uint32_t noNameText = 1106;
    static constexpr std::uint32_t nameTakenText = 942;
    // Asked before a rename is carried through the document, and before the modules
    // take the class's not-generated flag.
    static constexpr std::uint32_t renameQuestionText = 1420;
    static constexpr std::uint32_t excludeQuestionText = 11256;
    // The option word's entries: the first, then one per flavour.
    static constexpr std::uint32_t optionNoneText = 11083;
    static constexpr std::uint32_t optionFirstText = 11084;
    static constexpr std::uint32_t optionFlavourAText = 11085;
    static constexpr std::uint32_t optionFlavourCText = 11086;
    // Refused when the class may not be changed.
    static constexpr std::uint32_t classLockedText = 1136;
    static constexpr std::int32_t classLockedHelp = 3012;

    ClassPropertiesDialog(KitWindow* parent, ModelClass& modelClass);
    // Forgets itself in its class.
    ~ClassPropertiesDialog() override;

    ModelClass* modelClass() const { return class_; }
    // The checks, in order, then the write-back; false, nothing written, when one fails.
    bool checkAndApply();
    // Refills both module lists, keeping the chosen entries.
    virtual void refreshModules();

    bool close() override;
    std::int32_t changeLevel() const override;

private:
    void fill();
    void fillModules();
    bool mayChange() const;
    long onChange(void*);
    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onSecondary(KitButton*);
    long onClassWindow(KitButton*);
    long onTagText(KitButton*);
    // Writes the not-generated flag and offers it to the modules concerned.
    bool applyNotGenerated(bool& notify);

    // None once the dialog has left its class.
    ModelClass* class_;
};

}  // namespace modelyard
