/*
 * Asks for a search and the classes or modules it covers, then runs it over the chosen items. One
 * FindMemory object serves the whole program: fill() seeds a new dialog from it and onOk writes it
 * back, so a cancelled dialog leaves it as it was. findAndReplace takes settings and items from
 * the finished dialog, builds one ReplacePromptDialog and hands it to findReplace of one item
 * after another; promptAtMatch shows a match there and takeEditedText fetches what the user typed.
 * The chosen items are borrowed pointers, so their list is detached, not freed.
 */
#include "dialogs/FindReplaceDialog.h"

#include "document/ProjectDocument.h"
#include "editor/EditorView.h"
#include "foundation/StringCatalog.h"
#include "kit/KitString.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t textReplacementCount = 11153;
// The editor selects by 16-bit offsets.
constexpr std::int32_t largestSelectable = 0xFFFF;

void fillCombo(ItemDataComboBox& combo, const std::vector<DynString>& history, const DynString& text)
{
    for (const DynString& entry : history)
        combo.insertText(entry.toKitString());
    combo.setText(text.toKitString());
}

// A text that no entry of the history equals goes to its front.
void remember(std::vector<DynString>& history, const DynString& text)
{
    // An empty text is not stored, so a run without a replacement leaves no blank entry in the
    // history.
    if (text.length() == 0)
        return;
    // A known text keeps its place: with b, a in the history, remembering a again leaves b, a.
    for (const DynString& entry : history) {
        if (entry.equals(text))
            return;
    }
    history.insert(history.begin(), text);
}

}  // namespace

FindMemory& FindMemory::instance()
{
    // Built on the first call and kept until the program ends, which is what carries the choices
    // from one dialog to the next.
    static FindMemory memory;
    return memory;
}

FindReplaceDialog::FindReplaceDialog(KitWindow* parent, ProjectDocument& document)
    : FindReplaceDialog(parent, document, DynString(), DynString())
{
}

FindReplaceDialog::FindReplaceDialog(KitWindow* parent, ProjectDocument& document, const DynString& findText,
                                     const DynString& replaceText)
    : FindDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    // fill() reads both texts from settings_, so they must be stored before it runs at the end of
    // this constructor.
    settings_.findText = findText;
    settings_.replaceText = replaceText;
    findOnlyBox().setClickHandler(Delegate::to<&FindReplaceDialog::onFindOnly>(this));
    classesButton().setClickHandler(Delegate::to<&FindReplaceDialog::onClasses>(this));
    modulesButton().setClickHandler(Delegate::to<&FindReplaceDialog::onModules>(this));
    pushButton592.setClickHandler(Delegate::to<&FindReplaceDialog::onSelectAll>(this));
    okButton1.setClickHandler(Delegate::to<&FindReplaceDialog::onOk>(this));
    fill();
}

FindReplaceDialog::~FindReplaceDialog()
{
    // The list only borrows the classes or modules, so it lets go of them before it is destroyed.
    chosenItems_.detachAll();
}

void FindReplaceDialog::fill()
{
    const FindMemory& memory = FindMemory::instance();
    fillCombo(comboBox8701, memory.findHistory, settings_.findText);
    fillCombo(comboBox8702, memory.replaceHistory, settings_.replaceText);
    classesButton().setChecked(memory.scopeIsClasses);
    modulesButton().setChecked(!memory.scopeIsClasses);
    fillItems(memory.scopeIsClasses);
    // fillItems has just selected every row; remembered names narrow that down. With none
    // remembered, as on the first run, everything stays selected.
    if (!memory.chosenNames.empty()) {
        itemList().clearSelection();
        for (const DynString& name : memory.chosenNames)
            itemList().selectText(name.toKitString());
    }
    // A replacement text handed to the constructor overrides a remembered find only, since
    // otherwise its field would open disabled.
    findOnlyBox().setChecked(settings_.replaceText.length() == 0 && memory.findOnly);
    askEachBox().setChecked(memory.askEachReplacement);
    matchCaseBox().setChecked(memory.matchCase);
    wholeWordBox().setChecked(memory.wholeWord);
    // Must follow the setting of the find only box, whose state it reads.
    enableByFindOnly();
}

void FindReplaceDialog::fillItems(bool classes)
{
    ItemDataList& list = itemList();
    list.clear();
    if (classes) {
        document_.fillClassChoices(list, false);
    } else {
        // By bare name, not the choice label with its state marker: the remembered
        // choice is found again by its text after a module filled or was excluded.
        for (ItemListIter it(document_.modules()); it.valid();) {
            auto* module = static_cast<SourceModule*>(it.advance());
            // The default module is never offered. For the others the pointer goes in as the row's
            // data, which onOk reads back, so the run does not depend on looking up names.
            if (!module->isDefaultModule())
                list.insertTextWithData(module->name().toKitString(), module);
        }
    }
    for (std::uint16_t at = 0; at < list.entryCount(); ++at)
        list.selectPos(at);
}

// Called from fill() and on each click of the find only box, so the replacement field and the ask
// each box follow it.
void FindReplaceDialog::enableByFindOnly()
{
    const bool findOnly = findOnlyBox().isChecked();
    comboBox8702.enable(!findOnly);
    askEachBox().enable(!findOnly);
}

long FindReplaceDialog::onFindOnly(KitButton*)
{
    enableByFindOnly();
    return 1;
}

long FindReplaceDialog::onClasses(KitButton*)
{
    // Both buttons are set by hand to keep exactly one checked. Refilling drops the rows of the
    // other kind and selects all new ones, so an earlier partial selection is lost.
    classesButton().setChecked(true);
    modulesButton().setChecked(false);
    fillItems(true);
    return 1;
}

long FindReplaceDialog::onModules(KitButton*)
{
    modulesButton().setChecked(true);
    classesButton().setChecked(false);
    fillItems(false);
    return 1;
}

long FindReplaceDialog::onSelectAll(KitButton*)
{
    for (std::uint16_t at = 0; at < itemList().entryCount(); ++at)
        itemList().selectPos(at);
    return 1;
}

long FindReplaceDialog::onOk(KitButton*)
{
    const DynString findText = DynString::fromKitString(comboBox8701.text());
    // Without a find text the click is handled but the dialog stays open, and neither settings_
    // nor the memory has been touched yet.
    if (findText.length() == 0)
        return 1;
    FindMemory& memory = FindMemory::instance();
    settings_.findText = findText;
    settings_.replaceText = DynString::fromKitString(comboBox8702.text());
    // The histories take the texts as typed, before the find text may be lowered below.
    remember(memory.findHistory, settings_.findText);
    remember(memory.replaceHistory, settings_.replaceText);
    settings_.findOnly = memory.findOnly = findOnlyBox().isChecked();
    settings_.askEachReplacement = memory.askEachReplacement = askEachBox().isChecked();
    settings_.matchCase = memory.matchCase = matchCaseBox().isChecked();
    settings_.wholeWord = memory.wholeWord = wholeWordBox().isChecked();
    settings_.scopeIsClasses = memory.scopeIsClasses = classesButton().isChecked();
    // With match case off the search gets a lower-case text: typing Foo leaves Foo in the history
    // and foo in settings_.
    if (!settings_.matchCase)
        settings_.findText = DynString::fromKitString(settings_.findText.toKitString().toLower());
    chosenItems_.detachAll();
    // Rebuilt from the current selection. If no row is selected it stays empty, and the next
    // dialog then opens with every row selected.
    memory.chosenNames.clear();
    for (std::uint16_t at = 0; at < itemList().entryCount(); ++at) {
        if (!itemList().isPosSelected(at))
            continue;
        chosenItems_.append(static_cast<ObjectBase*>(itemList().dataAt(at)));
        memory.chosenNames.push_back(DynString::fromKitString(itemList().entryText(at)));
    }
    endDialog(1);
    return 1;
}

ReplacePromptDialog::ReplacePromptDialog(KitWindow* parent, const FindSettings& settings)
    : ReplaceDialogLayout(parent, ResId(resourceId), true), FindDialog(settings)
{
    editField8710.setText(settings.findText.toKitString());
    // A find only run never replaces, so just find next remains as an answer.
    if (settings.findOnly) {
        replaceButton().hide();
        replaceAllButton().hide();
    }
    // The three buttons share one handler, which tells them apart by control id.
    for (KitPushButton* button : {&findNextButton(), &replaceButton(), &replaceAllButton()})
        button->setClickHandler(Delegate::to<&ReplacePromptDialog::onAnswer>(this));
}

int ReplacePromptDialog::promptAtMatch(const char* label, const DynString& text, FindMatch match, bool mayReplace)
{
    // The frame around the match names the item and the field.
    groupBox1.setText(KitString(label));
    textField().setText(text.toKitString());
    // Where nothing may be replaced, nothing may be edited either.
    editable_ = mayReplace;
    textField().setReadOnly(!mayReplace);
    // A match ending at 65535 can still be selected; an end of 65536 would wrap to 0 in 16 bits,
    // so such a match is shown without a selection.
    if (EditorView* view = textField().view(); view && match.end <= largestSelectable)
        view->setSelectionOffsets({std::uint16_t(match.start), std::uint16_t(match.end)});
    replaceButton().enable(mayReplace);
    replaceAllButton().enable(mayReplace);
    // findAndReplace holds the wait state during the run; it is lifted while the user answers and
    // must be resumed before returning to the search.
    BusyIndicator::instance().suspendWait();
    const int code = execute();
    BusyIndicator::instance().resumeWait();
    return code;
}

bool ReplacePromptDialog::takeEditedText(DynString& text, FindMatch& selection)
{
    // On false, text and selection are left as the caller passed them.
    if (!editable_ || !textField().isModified())
        return false;
    text = DynString::fromKitString(textField().getText());
    // Fallback when the editor cannot give usable offsets: an empty range at the end, so a text of
    // 70000 characters yields 70000 to 70000.
    selection = FindMatch{std::int32_t(text.length()), std::int32_t(text.length())};
    if (EditorView* view = textField().view(); view && text.length() <= std::uint32_t(largestSelectable)) {
        const std::pair<std::uint16_t, std::uint16_t> offsets = view->selectionOffsets();
        // Puts the offsets in rising order, so 9 and 4 become the range 4 to 9.
        const auto first = std::min(offsets.first, offsets.second);
        const auto last = std::max(offsets.first, offsets.second);
        if (last <= text.length())
            selection = FindMatch{first, last};
    }
    // The edit counts as taken, so asking again without further typing returns false.
    textField().clearModified();
    return true;
}

long ReplacePromptDialog::onAnswer(KitButton* button)
{
    // The control id becomes the result of execute(), which promptAtMatch hands to the search as
    // the answer.
    endDialog(button->controlId());
    return 1;
}

DynString replacementCountText(std::int32_t count)
{
    DynString text = DynString::fromChars(std::to_string(count).c_str());
    text.appendChars(" ");
    text.append(StringCatalog::text(textReplacementCount));
    return text;
}

bool findAndReplace(ProjectDocument& document, KitWindow* parent)
{
    FindReplaceDialog dialog(parent, document);
    if (dialog.execute() == 0) {
        dialog.chosenItems().detachAll();
        return false;
    }
    // Updates and wait state are switched on again after the loop, so a way out added in between
    // must restore both.
    document.setViewUpdates(false);
    BusyIndicator::instance().enterWait();
    std::int32_t count = 0;
    {
        // One prompt serves all items, so its replacement count covers the whole run; the inner
        // block destroys it before the wait state ends.
        ReplacePromptDialog prompt(parent, dialog.settings());
        for (ItemListIter it(dialog.chosenItems()); it.valid();) {
            ObjectBase* item = it.advance();
            // The list holds plain ObjectBase pointers, and the scope stored by onOk together with
            // them is the sole sign of their real type. The two must stay in step, or the cast is
            // wrong.
            const bool goOn = dialog.settings().scopeIsClasses ? static_cast<ModelClass*>(item)->findReplace(prompt)
                                                               : static_cast<SourceModule*>(item)->findReplace(prompt);
            // An item that returns false ends the run early; the count so far is still reported
            // and the function still returns true.
            if (!goOn)
                break;
        }
        count = prompt.replacementCount();
    }
    BusyIndicator::instance().leaveWait();
    document.setViewUpdates(true);
    if (!dialog.settings().findOnly)
        programShell().setStatusText(replacementCountText(count).toKitString());
    dialog.chosenItems().detachAll();
    return true;
}

}  // namespace modelyard
