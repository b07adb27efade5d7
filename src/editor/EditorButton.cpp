/*
 * Lends the text of an editor field to a larger editor frame or to an external program and takes
 * it back afterwards. A click leads from idle to one of the two open states, chosen by the
 * external editor setting that all buttons share. beginEditing() and endEditing() bracket the open
 * state, disabling and enabling the field. The larger editor hands its text back through its close
 * handler, the external one through a file that is read on the next click or in closeEditor().
 */
#include "editor/EditorButton.h"

#include "editor/EditorControl.h"
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitButton.h"
#include "kit/KitTemplateText.h"
#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/TemporaryFile.h"
#include "ui/MessageBox.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t openCaptionText = 12045;
constexpr std::uint32_t notStartedText = 12300;
constexpr std::uint32_t notReadBackText = 12301;
constexpr std::int32_t externalEditorHelpId = 3235;
constexpr const char* externalFilePrefix = "modelyard-edit-";

// The flag is separate from the command, so a command without any word still counts as enabled;
// openExternalEditor() then reports that nothing was started.
struct ExternalEditorSetting {
    KitString command;
    bool on = false;
};

ExternalEditorSetting& externalEditor()
{
    static ExternalEditorSetting setting;
    return setting;
}

void showError(KitWindow* parent, const KitString& text)
{
    ErrorBox box(parent, MessageBoxStyle::ok, text);
    box.setHelpId(externalEditorHelpId);
    box.execute();
}

}  // namespace

void setExternalEditor(const KitString& command)
{
    externalEditor() = {command, true};
}

void clearExternalEditor()
{
    externalEditor() = {};
}

bool externalEditorEnabled()
{
    return externalEditor().on;
}

const KitString& externalEditorCommand()
{
    return externalEditor().command;
}

EditorButton::EditorButton(KitWindow* parent, ResId id) : KitControlWindow(parent, id, KitControlKind::editorButton)
{
    initialise();
}

EditorButton::EditorButton(KitWindow* parent, std::uint32_t style) : KitControlWindow(parent, style)
{
    initialise();
}

EditorButton::~EditorButton()
{
    // The open larger editor goes without handing its text to a field that may be gone.
    if (largeEditor_) {
        largeEditor_->view()->setCloseHandler(Delegate());
        delete largeEditor_;
    }
}

// Shared by both constructors. The inner push button does the drawing and clicking, takes its
// caption from this control's template text and is kept at the control's full size by onResize().
void EditorButton::initialise()
{
    manager_ = &EditorManager::instance();
    button_ = std::make_unique<KitPushButton>(this, std::uint32_t(0));
    button_->setText(kitTemplateText(*this));
    button_->setPosSize(Point16(), size());
    button_->setClickHandler(Delegate::to<&EditorButton::onClick>(this));
}

void EditorButton::onResize()
{
    KitControlWindow::onResize();
    button_->setPosSize(Point16(), size());
}

void EditorButton::click()
{
    button_->click();
}

// While not idle, largeEditor_ tells the two open states apart: set, the frame is raised; null,
// the external editor has the text and this click fetches it. When idle, a button without a field
// just beeps, which also guarantees control_ to the open methods.
long EditorButton::onClick(KitButton*)
{
    if (!idle_) {
        if (largeEditor_)
            largeEditor_->raise();
        else
            takeExternalText();
        return 0;
    }
    if (!control_)
        KitApplication::instance()->beep();
    else if (externalEditorEnabled())
        openExternalEditor();
    else
        openLargeEditor();
    return 0;
}

// Must run once per opening: a second call would save the "open" caption as the one to restore.
// control_ must be set.
void EditorButton::beginEditing()
{
    idle_ = false;
    savedCaption_ = button_->text();
    button_->setText(StringCatalog::kitText(openCaptionText));
    control_->disable();
}

void EditorButton::endEditing()
{
    idle_ = true;
    button_->setText(savedCaption_);
    // setEditorControl() may have taken the field away while the editor was open.
    if (control_)
        control_->enable();
}

void EditorButton::openLargeEditor()
{
    // A copy is needed, because getText() returns a temporary string that the view would outlive.
    std::string text(control_->getText().view());
    EditorFrame* frame = EditorFrame::withText(control_, *manager_, text, title_, 0);
    // A frame whose view failed is deleted before beginEditing(), so the button stays idle and the
    // field enabled.
    if (frame->viewFailed()) {
        delete frame;
        return;
    }
    frame->view()->setCloseHandler(Delegate::to<&EditorButton::takeLargeEditorText>(this));
    beginEditing();
    largeEditor_ = frame;
    frame->copySettingsFrom(*control_);
    frame->setHelpId(EditorFrame::editorHelpId);
    frame->show();
}

long EditorButton::takeLargeEditorText(KitString* text)
{
    // Cleared first: the frame is closing by itself, and neither a click nor the destructor may
    // use the pointer any more.
    largeEditor_ = nullptr;
    endEditing();
    if (control_ && text) {
        // setText() resets the modified flag, so setModified(true) has to come after it. A null
        // text means the edits were dropped and leaves the field as it was.
        control_->setText(*text);
        control_->setModified(true);
    }
    return 0;
}

void EditorButton::openExternalEditor()
{
    std::optional<TemporaryFile> file = TemporaryFile::create(externalFilePrefix);
    if (!file || !control_->saveFile(file->path().c_str()))
        return;
    // The path is a word of its own, so no character in it can change the command.
    std::optional<std::vector<std::string>> words = CommandLine::split(externalEditorCommand().view());
    // No words, from a failed split or an empty result, count as not started. Otherwise a command
    // such as "edit -w" starts as three words: edit, -w and the file's path.
    bool started = words && !words->empty();
    if (started) {
        words->push_back(file->path());
        started = ChildProcess::startDetached(*words);
    }
    if (!started) {
        file->remove();
        showError(this, StringCatalog::kitText(notStartedText));
        return;
    }
    // From here on the path in externalFile_ stands for the file, and takeExternalText() removes
    // it once it has been read.
    externalFile_ = file->release();
    beginEditing();
}

// Reads the file as it is at this moment, without waiting for the external program to end. Whether
// or not the reading succeeds, the button becomes idle again.
void EditorButton::takeExternalText()
{
    if (!externalFile_.empty() && control_) {
        if (control_->loadFile(externalFile_.c_str())) {
            std::remove(externalFile_.c_str());
            control_->setModified(true);
        } else {
            // The user's edits are in the file: it stays, and the user is told where.
            showError(this, formatCatalogText(notReadBackText, {externalFile_.c_str()}).toKitString());
        }
    }
    externalFile_.clear();
    endEditing();
}

// False can only come from the larger editor's frame; the external editor's text is fetched at
// once and never holds up the closing.
bool EditorButton::closeEditor()
{
    if (idle_)
        return true;
    // The frame's own answer: it may ask whether to keep its text.
    if (largeEditor_)
        return largeEditor_->close();
    takeExternalText();
    return true;
}

}  // namespace modelyard
