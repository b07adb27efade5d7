#pragma once
// TypedefListDialog and TypedefEditDialog: the document's typedefs, listed and edited.

#include "dialogs/layouts/TypedefEditDialogLayout.h"
#include "dialogs/layouts/TypedefListDialogLayout.h"
#include "foundation/DynString.h"

namespace modelyard {

class DocumentBase;
class TypedefItem;

// Layout 276: one row per typedef of the document, in the order of their names.
// New, Edit and Delete (also the list's insert, Return and delete keys, and a double
// click) change the document's list at once; Close ends the run with 0. Each change
// marks the document modified, so that it is not closed without the question.
class TypedefListDialog : public TypedefListDialogLayout {
public:
    static constexpr std::uint32_t noRowText = 1705;
    static constexpr std::uint32_t severalRowsText = 1706;
    static constexpr std::uint32_t deleteQuestionText = 1380;
    static constexpr std::uint32_t newNameText = 1132;

    TypedefListDialog(KitWindow* parent, DocumentBase& document);

    // The name, " = ", the definition, and a marker while the first flag is set.
    static DynString rowText(const TypedefItem& item);
    void fill();

private:
    long onClose(KitButton*);
    long onNew(void*);
    long onEdit(void*);
    long onDelete(void*);
    long onSelectionChanged(void*);
    // The one selected typedef; none (after the error box with the help id of the
    // case) when none or several rows are chosen.
    TypedefItem* singleSelected(std::int32_t noneHelp, std::int32_t severalHelp);
    void insertRow(TypedefItem& item);

    DocumentBase& document_;
};

// Layout 8951: the name, the definition (any text, or a class of the document), the
// two flags and the module that declares it. OK ends with 1 once the name is free
// and, with the module box checked, a module is chosen; only then is the typedef
// changed. Cancel ends with 0 and changes nothing.
class TypedefEditDialog : public TypedefEditDialogLayout {
public:
    static constexpr std::uint32_t nameTakenText = 962;
    static constexpr std::uint32_t noModuleText = 1408;

    TypedefEditDialog(KitWindow* parent, TypedefItem& item, DocumentBase& document);

    // False, after its error box, when the typedef cannot take the dialog's values.
    bool checkAndApply();
    void onActivate() override;

private:
    long enableOk(void*);
    long onClassChosen(void*);
    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onModules(KitButton*);
    // The modules again, the entry of the same text chosen again.
    void refillModules();

    TypedefItem& item_;
    DocumentBase& document_;
};

}  // namespace modelyard
