#pragma once
// ModelExplorer: what a model explorer window hears from its document when units,
// modules, classes, members and data types change; ItemListWindow, a list window
// that fills its list again on request.

#include "document/ProjectDocumentWindow.h"

namespace modelyard {

class ClassMember;
class DataTypeItem;
class ModelClass;
class ModuleUnit;
class SourceModule;

// The document's explorer table holds these. Each notice names the item and whether
// it goes (removed true: the item is being deleted and must be forgotten now).
class ModelExplorer : public ProjectDocumentWindow {
public:
    virtual void onUnitChanged(ModuleUnit* unit, SourceModule* module, bool removed) = 0;
    virtual void onModuleChanged(SourceModule* module, bool removed) = 0;
    virtual void onClassChanged(ModelClass* modelClass, bool removed) = 0;
    virtual void onMemberChanged(ClassMember* member, ModelClass* modelClass, bool removed) = 0;
    virtual void onDataTypeChanged(DataTypeItem* dataType, bool removed) = 0;
};

// A window that lists items of the document (the class list window) and fills the
// list again when the items it shows change.
class ItemListWindow {
public:
    virtual ~ItemListWindow() = default;
    virtual void refreshList() = 0;
};

}  // namespace modelyard
