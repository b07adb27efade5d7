#include "editor/EditorControl.h"

#include "foundation/FileUtilities.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitKeyCode.h"
#include "kit/KitTextField.h"

#include <string>
#include <utility>

namespace modelyard {
namespace {

KitWindow* topWindowOf(KitWindow* window)
{
    while (window->parent())
        window = window->parent();
    return window;
}

// The view of the field: the keys a dialog moves with go to the dialog.
class EditorFieldView : public KitMultiLineEdit {
public:
    using KitMultiLineEdit::KitMultiLineEdit;

    void onKeyInput(const KeyInput& input) override
    {
        KitKeyCode key = input.keyCode();
        bool dialogKey = !key.hasCtrl() && !key.hasAlt() &&
                         (key.code() == KeyCodeScheme::returnKey || key.code() == KeyCodeScheme::tab);
        KitWindow* top = topWindowOf(this);
        if (dialogKey && top != this) {
            top->onKeyInput(KeyInput(input.character(), KitKeyCode(key.code(), key.modifiers() & KeyCodeScheme::shift)));
            return;
        }
        KitMultiLineEdit::onKeyInput(input);
    }
};

}  // namespace

EditorControl::EditorControl(KitWindow* parent, ResId id) : KitControlWindow(parent, id, KitControlKind::editorField)
{
    initialise();
}

EditorControl::EditorControl(KitWindow* parent, std::uint32_t style) : KitControlWindow(parent, style)
{
    initialise();
}

EditorControl::~EditorControl() = default;

void EditorControl::initialise()
{
    auto view = std::make_unique<EditorFieldView>(this, std::uint32_t(0));
    view->setModifyHandler(Delegate::to<&EditorControl::onViewChanged>(this));
    view->setPosSize(Point16(), size());
    setView(std::move(view));
    modified_ = false;
    if (style() & readOnlyStyle)
        setReadOnly(true);
    setDisplayToggle(false);
}

void EditorControl::setText(const KitString& text)
{
    view()->setText(text.withLineEnds(KitLineEnd::lf));
    setModified(false);
    invalidate();
}

KitString EditorControl::getText() const
{
    return view()->text();
}

bool EditorControl::loadFile(const char* name)
{
    std::unique_ptr<char[]> text = readWholeFile(name);
    if (!text)
        return false;
    setText(KitString(text.get()));
    return true;
}

bool EditorControl::saveFile(const char* name) const
{
    KitLineEnd form = KitApplication::instance() ? KitApplication::instance()->lineEnd() : KitLineEnd::lf;
    KitString text = getText().withLineEnds(form);
    KitFileReplacer file{KitFileEntry(KitString(name))};
    return file.isOpen() && file.write(text.chars(), text.length()) && file.commit();
}

Delegate EditorControl::setModifiedHandler(Delegate handler)
{
    return std::exchange(modifiedHandler_, handler);
}

void EditorControl::setModified(bool modified)
{
    modified_ = modified;
    if (modified)
        modifiedHandler_.invoke(this);
}

KitWindow* EditorControl::dialogParent()
{
    return topWindowOf(this);
}

long EditorControl::onViewChanged(KitWindow*)
{
    // Only the change from clean to modified is reported.
    if (!modified_)
        setModified(true);
    return 0;
}

void EditorControl::onResize()
{
    KitControlWindow::onResize();
    view()->setPosSize(Point16(), size());
}

void EditorControl::onFocusGained()
{
    KitControlWindow::onFocusGained();
    view()->grabFocus();
}

}  // namespace modelyard
