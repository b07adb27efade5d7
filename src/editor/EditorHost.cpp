#include "editor/EditorHost.h"

#include "kit/KitTextField.h"

#include <utility>

namespace modelyard {

EditorHost::~EditorHost() = default;

void EditorHost::setModified(bool) {}

KitWindow* EditorHost::dialogParent()
{
    return nullptr;
}

void EditorHost::setView(std::unique_ptr<KitMultiLineEdit> view)
{
    view_ = std::move(view);
    if (view_)
        view_->setReadOnly(readOnly_);
}

void EditorHost::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (view_)
        view_->setReadOnly(readOnly);
}

Delegate EditorHost::setWordLookupHandler(Delegate handler)
{
    return std::exchange(wordLookupHandler_, handler);
}

Delegate EditorHost::setChangeHandler(Delegate handler)
{
    return std::exchange(changeHandler_, handler);
}

void EditorHost::copySettingsFrom(const EditorHost& other)
{
    setDisplayToggle(other.displayToggle_);
    changeHandler_ = other.changeHandler_;
    wordLookupHandler_ = other.wordLookupHandler_;
    setReadOnly(other.readOnly_);
    placeholderMenuType_ = other.placeholderMenuType_;
}

}  // namespace modelyard
