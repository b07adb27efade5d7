/*
 * Forwards the unit's operations to the data type that embeds it, so a module can name, open,
 * search and delete it through the general unit interface.
 */
#include "model/DataTypeUnit.h"

#include "model/DataTypeItem.h"

namespace modelyard {
namespace {

const char* const labelSuffix = " (data type)";

}  // namespace

void DataTypeUnit::remove()
{
    // This unit is destroyed here too, so nothing may touch its members afterwards.
    delete item_;
}

DynString DataTypeUnit::label() const
{
    DynString text = item_->nameRef();
    text.appendChars(labelSuffix);
    return text;
}

bool DataTypeUnit::findReplace(FindDialog& dialog)
{
    return item_->findReplace(dialog);
}

void DataTypeUnit::openProperties(KitWindow* parent)
{
    item_->openEditor(parent);
}

}  // namespace modelyard
