#pragma once
// EditorButton: the button beside an editor field that gives its text more room,
// in the larger editor or in the user's external editor; the external editor
// setting.

#include "kit/Delegate.h"
#include "kit/KitString.h"
#include "kit/KitWindow.h"
#include "kit/ResId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace modelyard {

class EditorControl;
class KitButton;
class KitPushButton;
class EditorFrame;
class EditorManager;

// Idle, or open: while the larger editor (an editor frame over the field with a
// copy of its text and view settings) is open or the external editor has the
// text, the field is disabled and the button shows text 12045. The text comes
// back when the larger editor closes with its text kept (Yes to its close
// question), when the button is clicked again after the external editor, or
// through closeEditor(); a second click while the larger editor is open brings
// it to the front.
class EditorButton : public KitControlWindow {
public:
    EditorButton(KitWindow* parent, ResId id);
    EditorButton(KitWindow* parent, std::uint32_t style);
    ~EditorButton() override;

    void setEditorControl(EditorControl* control) { control_ = control; }
    EditorControl* editorControl() const { return control_; }
    // The title of the larger editor.
    void setEditorTitle(const KitString& title) { title_ = title; }
    const KitString& editorTitle() const { return title_; }
    // Closes what the button opened and takes its text back; false when the
    // larger editor refuses to close (its close question was cancelled:
    // dialogs then stay open).
    bool closeEditor();

    bool isIdle() const { return idle_; }
    KitPushButton& button() const { return *button_; }
    // As the user clicking it.
    void click();
    // The larger editor while it is open, or none.
    EditorFrame* largeEditor() const { return largeEditor_; }
    // The external editor's file while it has the text, or empty.
    const std::string& externalFile() const { return externalFile_; }

    void onResize() override;

private:
    void initialise();
    long onClick(KitButton* button);
    void openLargeEditor();
    void openExternalEditor();
    void beginEditing();
    void endEditing();
    // The larger editor's close handler: its text, or none when dropped.
    long takeLargeEditorText(KitString* text);
    void takeExternalText();

    std::unique_ptr<KitPushButton> button_;
    EditorControl* control_ = nullptr;
    KitString title_;
    bool idle_ = true;
    KitString savedCaption_;
    EditorManager* manager_ = nullptr;
    EditorFrame* largeEditor_ = nullptr;
    std::string externalFile_;
};

// The external editor: a command line (split into words as a shell would, but
// never run through one) to which the file's path is added as its last word.
void setExternalEditor(const KitString& command);
void clearExternalEditor();
bool externalEditorEnabled();
const KitString& externalEditorCommand();

}  // namespace modelyard
