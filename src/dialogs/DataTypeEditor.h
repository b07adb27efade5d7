#pragma once
// DataTypeEditor: the editor of a user data type, an enumeration with its literals
// or an alias (layout 256).

#include "dialogs/layouts/DataTypeEditorLayout.h"

#include <cstdint>

namespace modelyard {

class DataTypeItem;
enum class DataTypeForm : int;

// Modeless, one per data type (the data type keeps it, DataTypeItem::openEditor).
// The literals are the entries of the combo box; its edit text is the literal being
// typed, which the first OK adds to the list instead of closing. OK is enabled by an
// edit, checks the name, closes the larger editors and applies. A data type the user
// may not change is only shown: every input and the default-comment button are
// disabled, and OK closes without writing. Closing lets go of the data type.
class DataTypeEditor final : public DataTypeEditorLayout {
public:
    // The label of the definition area for an enumeration and for an alias.
    static constexpr std::uint32_t literalsLabelText = 11090;
    static constexpr std::uint32_t aliasLabelText = 11089;
    static constexpr std::uint32_t noNameText = 1189;
    static constexpr std::int32_t noNameHelp = 3021;
    static constexpr std::uint32_t nameTakenText = 962;
    static constexpr std::int32_t nameTakenHelp = 3022;
    static constexpr std::uint32_t moduleLockedText = 1576;
    static constexpr std::int32_t moduleLockedHelp = 3023;
    static constexpr std::uint32_t renameQuestionText = 1420;
    static constexpr std::int32_t renameQuestionHelp = 3024;
    // The name field holds what the data type's name buffer holds.
    static constexpr std::uint16_t nameCapacity = 199;
    static constexpr std::int32_t commentPlaceholders = 3;

    DataTypeEditor(KitWindow* parent, DataTypeItem& dataType);
    ~DataTypeEditor() override;

    // Writes the controls into the data type; false, after an error box, when the
    // chosen module may not be changed (nothing is written then).
    bool apply();
    bool close() override;
    std::int32_t changeLevel() const override;
    // The data type changed elsewhere: the controls show it again.
    void changed() override;
    void onActivate() override;

    DataTypeItem* dataType() const { return dataType_; }
    // The entry of the literal being edited, or -1; whether a typed literal waits.
    std::int32_t editedLiteral() const { return editedLiteral_; }
    bool literalPending() const { return literalPending_; }

private:
    void fill();
    void showForm(DataTypeForm form);
    void fillLiterals();
    // The typed literal joins the list when no entry has its text.
    void takePendingLiteral();
    void forgetDataType();
    bool checkName();

    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onModules(KitButton*);
    long onLiteralChosen(void*);
    long onLiteralTyped(void*);
    long onOrderLiterals(KitButton*);
    long onAlias(KitButton*);
    long onEnumeration(KitButton*);
    long onDefaultComment(KitButton*);
    long onInputChanged(void*);

    DataTypeItem* dataType_;
    std::int32_t editedLiteral_ = -1;
    bool literalPending_ = false;
};

}  // namespace modelyard
