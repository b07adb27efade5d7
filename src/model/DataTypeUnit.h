#pragma once
// The module unit that places a user data type in a source module.

#include "model/ModuleUnit.h"

namespace modelyard {

class DataTypeItem;

// Embedded in its data type and destroyed with it.
class DataTypeUnit : public ModuleUnit {
public:
    DataTypeUnit(DataTypeItem* item, SourceModule* module) : ModuleUnit(module), item_(item) {}

    // Deletes the data type, and with it this unit.
    void remove() override;
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::dataType; }
    void openProperties(KitWindow* parent) override;
    bool findReplace(FindDialog& dialog) override;

    DataTypeItem* item() const { return item_; }
    void setItem(DataTypeItem* item) { item_ = item; }

private:
    DataTypeItem* item_;
};

}  // namespace modelyard
