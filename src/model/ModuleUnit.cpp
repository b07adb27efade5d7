/*
 * Keeps each unit's two memberships in step: its place in a module's unit list and its link in the
 * document's chain. Moves between modules pass through changeModule, which unlinks from the old
 * module, links into the new one and tells both. The document chain is joined once, with the first
 * module, and later moves leave it alone.
 */
#include "model/ModuleUnit.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"

namespace modelyard {
namespace {

// A unit is held once, and the units of a class leave their module in order: most
// are at the head, and need no search.
void detachFrom(ItemList& list, ObjectBase* item)
{
    if (list.rewind() && list.currentItem() == item)
        list.detachCurrent();
    else if (list.find(item))
        list.detachCurrent();
}

// Before the unit at the 1-based position; at the end for 0 and past the end.
void insertAt(ItemList& list, ObjectBase* item, std::int32_t position)
{
    // With three units, position 3 inserts before the third, while 4 appends.
    if (position > 0 && position <= list.count()) {
        list.at(position);
        list.insertBeforeCurrent(item);
    } else {
        list.append(item);
    }
}

constexpr std::int32_t atEnd = 0;

}  // namespace

ModuleUnit::ModuleUnit(SourceModule* module)
{
    if (!module)
        return;
    module_ = module;
    document_ = module->document();
    module->units().append(this);
    module->touch(false);
    document_->units().append(this);
}

ModuleUnit::~ModuleUnit()
{
    // Unlinked from the document first; the setModule(nullptr) below returns before it could join
    // the chain again.
    if (document_) {
        document_->units().remove(this);
        document_->notifyUnitChanged(this, module_, true);
    }
    if (module_)
        setModule(nullptr);
}

void ModuleUnit::setModule(SourceModule* module)
{
    changeModule(module, atEnd);
}

void ModuleUnit::setModuleAt(SourceModule* module, std::int32_t position)
{
    // Position 0 would mean the end to changeModule, so 0 or -3 becomes 1.
    changeModule(module, position < 1 ? 1 : position);
}

void ModuleUnit::changeModule(SourceModule* module, std::int32_t position)
{
    if (module == module_)
        return;
    SourceModule* old = module_;
    // The old list must still drop its pointer to the unit, even when no one is told.
    if (document_ && document_->isClosing()) {
        if (old)
            detachFrom(old->units(), this);
        module_ = module;
        return;
    }
    if (old) {
        detachFrom(old->units(), this);
        old->unitChanged(this, true);
    }
    module_ = module;
    if (!module)
        return;
    insertAt(module->units(), this, position);
    // True just for a unit without a document, so a later move cannot chain it twice.
    if (!document_) {
        document_ = module->document();
        document_->units().append(this);
    }
    module->unitChanged(this, false);
}

void ModuleUnit::leaveDocument()
{
    if (module_)
        detachFrom(module_->units(), this);
    if (document_)
        document_->units().remove(this);
    // Clearing both lets the next changeModule adopt the new module's document.
    module_ = nullptr;
    document_ = nullptr;
}

void ModuleUnit::moveToEnd(SourceModule* module)
{
    if (module != module_) {
        setModule(module);
        return;
    }
    if (!module)
        return;
    // Done by hand, since setModule returns at once for the same module.
    detachFrom(module->units(), this);
    module->units().append(this);
}

void ModuleUnit::notifyChanged()
{
    if (module_)
        module_->unitChanged(this, false);
}

void DocumentUnits::append(ModuleUnit* unit)
{
    if (forgotten_)
        return;
    unit->previousInDocument_ = last_;
    unit->nextInDocument_ = nullptr;
    (last_ ? last_->nextInDocument_ : first_) = unit;
    last_ = unit;
    ++count_;
}

void DocumentUnits::remove(ModuleUnit* unit)
{
    if (!contains(unit))
        return;
    (unit->previousInDocument_ ? unit->previousInDocument_->nextInDocument_ : first_) = unit->nextInDocument_;
    (unit->nextInDocument_ ? unit->nextInDocument_->previousInDocument_ : last_) = unit->previousInDocument_;
    // Cleared links make contains answer false, so a second remove does nothing.
    unit->previousInDocument_ = unit->nextInDocument_ = nullptr;
    --count_;
}

bool DocumentUnits::contains(const ModuleUnit* unit) const
{
    // The first unit has no previous link, hence the comparison with first_.
    return !forgotten_ && unit && (unit->previousInDocument_ || first_ == unit);
}

void DocumentUnits::forgetAll()
{
    // The units keep their old links, but forgotten_ stops them from being followed.
    first_ = last_ = nullptr;
    count_ = 0;
    forgotten_ = true;
}

}  // namespace modelyard
