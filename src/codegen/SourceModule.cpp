/*
 * Keeps a named module registered with its document from construction to destruction and reports
 * its changes there. The constructor enters the module in the document's index and list, and the
 * destructor takes it out and disposes of its units. The default module has no text of its own in
 * use: reading and setting go to the document's text for new modules.
 */
#include "codegen/SourceModule.h"

#include "codegen/ModuleUnit.h"
#include "document/DocumentBase.h"
#include "foundation/FileUtilities.h"

#include <cstring>

namespace modelyard {
namespace {

const char* const defaultModuleName = "(default)";

}  // namespace

SourceModule::SourceModule(DocumentBase& document, const char* name)
    : name_(DynString::fromChars(name)), text_(document.newModuleText()), document_(&document)
{
    document.indexModule(this);
    document.addModule(this);
}

SourceModule* SourceModule::makeDefault(DocumentBase& document)
{
    auto* module = new SourceModule(document, defaultModuleName);
    module->isDefault_ = 1;
    return module;
}

SourceModule* SourceModule::cloneFrom(SourceModule& pattern, const char* name)
{
    auto* module = new SourceModule(*pattern.document_, name);
    pattern.document_->setModified(true);
    for (ItemListIter it(pattern.units_); it.valid();) {
        // clone() may give null; such a unit is left out of the copy.
        if (ModuleUnit* copy = static_cast<ModuleUnit*>(it.advance())->clone())
            copy->setModule(module);
    }
    return module;
}

SourceModule::~SourceModule()
{
    document_->forgetModule(this);
    document_->unindexModule(this);
    // Each include unit leaves this list as it goes.
    while (includedBy_.rewind())
        delete includedBy_.currentItem();
    document_->removeModule(this);
    // The loop ends only because remove() takes the unit off this list.
    while (units_.rewind())
        static_cast<ModuleUnit*>(units_.currentItem())->remove();
    if (!document_->isClosing())
        document_->notifyModuleChanged(this, true);
}

void SourceModule::rename(const char* name)
{
    // Unindexed while the old name still stands, then indexed under the new one.
    document_->unindexModule(this);
    name_.assignChars(name);
    document_->indexModule(this);
    document_->notifyModuleChanged(this, false);
}

bool SourceModule::renameIfNamed(const char* oldName, const char* newName)
{
    // A null oldName counts as empty, since strcmp must not get null.
    if (std::strcmp(name_.chars(), oldName ? oldName : "") != 0)
        return false;
    rename(newName);
    return true;
}

const DynString& SourceModule::text() const
{
    return isDefaultModule() ? document_->newModuleText() : text_;
}

void SourceModule::setText(const char* text)
{
    if (isDefaultModule())
        document_->setNewModuleText(text);
    else
        text_.assignChars(text);
}

void SourceModule::touch(bool notify)
{
    touchModified();
    if (!notify)
        return;
    document_->notifyModuleChanged(this, false);
    document_->setModified(true);
}

void SourceModule::unitChanged(ModuleUnit* unit, bool removed)
{
    // Only stamps the module; the notice that follows is about the unit.
    touch(false);
    document_->notifyUnitChanged(unit, this, removed);
}

void SourceModule::setFilePath(const char* path)
{
    path_.assignChars(path);
    storedFileTime_ = std::int32_t(fileModifiedTime(path_.chars()));
}

}  // namespace modelyard
