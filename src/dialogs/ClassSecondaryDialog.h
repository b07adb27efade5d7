#pragma once
// ClassSecondaryDialog: the modeless dialog of a class's two comments and its audit stamp.

#include "dialogs/layouts/ClassSecondaryDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ModelClass;

// Kept by its class (ModelClass::openSecondaryDialog). OK closes the larger editors
// first (second comment's, then first's; one that refuses keeps the dialog open),
// writes both comments and closes; Cancel writes nothing. A class the user may not
// change shows read-only comments, offers no default texts and writes nothing.
class ClassSecondaryDialog : public ClassSecondaryDialogLayout {
public:
    // The placeholder menu of both comment fields.
    static constexpr std::int32_t placeholderMenuType = 5;

    ClassSecondaryDialog(KitWindow* parent, ModelClass& modelClass);
    ~ClassSecondaryDialog() override;

    ModelClass* modelClass() const { return class_; }
    bool close() override;
    std::int32_t changeLevel() const override;

private:
    void fill();
    void apply();
    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onDefaultFirst(KitButton*);
    long onDefaultSecond(KitButton*);
    long onModified(void*);

    // None once the dialog has left its class.
    ModelClass* class_;
};

}  // namespace modelyard
