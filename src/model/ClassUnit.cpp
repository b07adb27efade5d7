/*
 * Stands for a class among module units by passing removal, label and window requests to the
 * class; find/replace answers true, so a run goes on.
 */
#include "model/ClassUnit.h"

#include "model/ModelClass.h"

namespace modelyard {
namespace {

const char* const labelSuffix = " (class)";

}  // namespace

void ClassUnit::remove()
{
    delete class_;
}

DynString ClassUnit::label() const
{
    DynString text = class_->fullName();
    text.appendChars(labelSuffix);
    return text;
}

bool ClassUnit::findReplace(FindDialog&)
{
    return true;
}

void ClassUnit::openProperties(KitWindow*)
{
    class_->openClassWindow();
}

}  // namespace modelyard
