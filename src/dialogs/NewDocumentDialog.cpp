/*
 * Builds a new model document while the dialog is open and writes it to a file that did not exist
 * before. The constructor makes an empty document, which the settings buttons edit directly; on
 * OK, applyChoices either replaces it with one loaded from the chosen template or sets the flavour
 * and options from the controls. The path is then checked, tried out and saved to, and a failed
 * step leaves the dialog open for another attempt. document_ is the one owning pointer, so each
 * way out either hands it over, closes it or leaves it to the destructor.
 */
#include "dialogs/NewDocumentDialog.h"

#include "document/DocumentShell.h"
#include "model/SourceModule.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "document/TemplateTexts.h"
#include "dialogs/DocumentSettings.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitProfile.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <string>
#include <utility>

namespace modelyard {
namespace {

KitString withExtension(const std::string& name)
{
    return KitString((name + "." + StringCatalog::text(NewDocumentDialog::extensionText).chars()).c_str());
}

KitString templatePattern()
{
    return KitString((std::string("*.") + StringCatalog::text(NewDocumentDialog::extensionText).chars()).c_str());
}

// Selects the section that both the reading and the writing of the remembered template rely on.
// The result is null when the program has no profile, and callers then skip the access.
KitProfile* selectTemplateEntry()
{
    KitProfile* profile = programShell().programProfile();
    if (profile)
        profile->selectSection(StringCatalog::kitText(NewDocumentDialog::profileSectionText));
    return profile;
}

void rememberTemplate(const KitString& name)
{
    if (KitProfile* profile = selectTemplateEntry())
        profile->writeKey(StringCatalog::kitText(NewDocumentDialog::profileKeyText), name);
}

}  // namespace

KitFileEntry proposeNewFileName(const KitFileEntry& folder)
{
    const std::string base = StringCatalog::text(NewDocumentDialog::baseNameText).chars();
    std::string name = base;
    // The counter starts at 1 and each name is built from the untouched base, not from the last
    // try. With a base of "document", 1 gives "documen1" and 12 gives "docume12". Once the digits
    // are as long as the base they stand alone, which also keeps the length passed to substr from
    // wrapping below zero.
    for (unsigned counter = 1; KitFileEntry::join(folder.text(), withExtension(name)).exists(); ++counter) {
        const std::string digits = std::to_string(counter);
        name = digits.size() >= base.size() ? digits : base.substr(0, base.size() - digits.size()) + digits;
    }
    return KitFileEntry::join(folder.text(), withExtension(name)).absolute();
}

NewDocumentDialog::NewDocumentDialog(KitWindow* parent) : NewDocumentDialogLayout(parent, ResId(resourceId), true)
{
    document_ = new ProjectDocument;
    filePath_ = proposeNewFileName(KitFileEntry::currentFolder());
    editField8829.setText(filePath_.text());
    checkBox784.setChecked(false);
    checkBox8612.setChecked(false);
    checkBox753.setChecked(true);
    checkBox8837.setChecked(true);
    checkBox8831.setChecked(true);
    checkBox8833.setChecked(false);
    // The document's own defaults pick the radio button, tested in the order B, A, C;
    // radioButton8830 stands for a document with none of the three.
    KitRadioButton& flavour = document_->isFlavourB()   ? radioButton8822
                              : document_->isFlavourA() ? radioButton9030
                              : document_->isFlavourC() ? radioButton8821
                                                        : radioButton8830;
    flavour.setChecked(true);
    fillTemplateList();

    listBox9110.swapSelectHandler(Delegate::to<&NewDocumentDialog::onTemplateSelect>(this));
    editField8829.setModifyHandler(Delegate::to<&NewDocumentDialog::onFileNameChange>(this));
    pushButton3.setClickHandler(Delegate::to<&NewDocumentDialog::onBrowse>(this));
    pushButton408.setClickHandler(Delegate::to<&NewDocumentDialog::onGenerationPaths>(this));
    pushButton8835.setClickHandler(Delegate::to<&NewDocumentDialog::onDocumentFlags>(this));
    pushButton8836.setClickHandler(Delegate::to<&NewDocumentDialog::onThreeTexts>(this));
    pushButton414.setClickHandler(Delegate::to<&NewDocumentDialog::onModuleProperties>(this));
    pushButton8834.setClickHandler(Delegate::to<&NewDocumentDialog::onDescriptionTexts>(this));
    okButton1.setClickHandler(Delegate::to<&NewDocumentDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&NewDocumentDialog::onCancel>(this));
    // Called directly so that the controls match the entry that fillTemplateList selected; the
    // handler ignores its argument, so null will do.
    onTemplateSelect(nullptr);
}

NewDocumentDialog::~NewDocumentDialog()
{
    discardDocument();
}

ProjectDocument* NewDocumentDialog::takeDocument()
{
    // Clearing the member passes ownership to the caller: the destructor then finds null and
    // leaves the document open.
    return std::exchange(document_, nullptr);
}

void NewDocumentDialog::fillTemplateList()
{
    const KitString none = StringCatalog::kitText(noTemplateText);
    listBox9110.insertText(none);
    KitString remembered = none;
    // Without a profile, or without a stored key, the text for no template stays the remembered
    // one.
    if (KitProfile* profile = selectTemplateEntry())
        remembered = profile->readKey(StringCatalog::kitText(profileKeyText), none);

    const KitFileEntry folder = templateFolder();
    // The index is a profile file in the template folder whose keys are the template file names
    // and whose values are their titles. A template without a title is listed by file name alone.
    KitProfile index(KitFileEntry::join(folder.text(), KitString(templateIndexName)));
    index.selectSection(StringCatalog::kitText(templateIndexSection));
    // Position 0 is the entry for no template, so it remains selected when the remembered file is
    // no longer in the folder.
    std::uint16_t chosen = 0;
    for (const KitFileEntry& file : folder.list(templatePattern())) {
        if (!file.isFile())
            continue;
        const KitString name = file.name();
        std::string entry = name.chars();
        const KitString description = index.readKey(name);
        if (!description.isEmpty())
            entry.append(descriptionSeparator).append(description.chars());
        listBox9110.insertText(KitString(entry.c_str()));
        // Names are stored in the order the entries are inserted, which chosenTemplate relies on;
        // sorting the list or skipping one of the two insertions would pair titles with the wrong
        // files.
        templateNames_.push_back(name);
        if (name == remembered)
            chosen = static_cast<std::uint16_t>(listBox9110.entryCount() - 1);
    }
    listBox9110.selectPos(chosen);
}

KitString NewDocumentDialog::chosenTemplate() const
{
    const std::uint16_t position = listBox9110.selectedPos();
    // List positions run one ahead of templateNames_ because of the first entry. With three
    // templates, position 3 gives index 2, while 0 and anything above 3 give an empty name, which
    // means no template.
    if (position == 0 || position > templateNames_.size())
        return KitString();
    return templateNames_[position - 1];
}

long NewDocumentDialog::onTemplateSelect(KitWindow*)
{
    // A template brings its own flavour and settings, so these controls are usable only while none
    // is chosen. The path field and the view check boxes stay out of the list.
    const bool byHand = chosenTemplate().isEmpty();
    for (KitWindow* control :
         {static_cast<KitWindow*>(&radioButton8830), static_cast<KitWindow*>(&radioButton8821),
          static_cast<KitWindow*>(&radioButton8822), static_cast<KitWindow*>(&radioButton9030),
          static_cast<KitWindow*>(&checkBox784), static_cast<KitWindow*>(&checkBox8612),
          static_cast<KitWindow*>(&pushButton408), static_cast<KitWindow*>(&pushButton8835),
          static_cast<KitWindow*>(&pushButton8836), static_cast<KitWindow*>(&pushButton414),
          static_cast<KitWindow*>(&pushButton8834)}) {
        if (byHand)
            control->enable();
        else
            control->disable();
    }
    return 1;
}

long NewDocumentDialog::onFileNameChange(KitTextField*)
{
    okButton1.enable();
    return 1;
}

long NewDocumentDialog::onBrowse(KitButton*)
{
    KitFileDialog dialog(this, browseStyle);
    dialog.setHelpId(browseHelp);
    prepareModelFileDialog(dialog);
    // A cancelled or empty choice leaves the path as it was. A new one enables OK again, since a
    // failed attempt may have disabled it.
    if (dialog.execute() == 1 && !dialog.path().text().isEmpty()) {
        filePath_ = dialog.path();
        editField8829.setText(filePath_.text());
        okButton1.enable();
    }
    return 1;
}

long NewDocumentDialog::onGenerationPaths(KitButton*)
{
    if (document_)
        editGenerationPaths(*document_, this);
    return 1;
}

long NewDocumentDialog::onDocumentFlags(KitButton*)
{
    if (document_)
        editClassReferenceOptions(*document_, this);
    return 1;
}

long NewDocumentDialog::onThreeTexts(KitButton*)
{
    if (document_)
        editThreeTexts(*document_, this);
    return 1;
}

long NewDocumentDialog::onModuleProperties(KitButton*)
{
    if (!document_)
        return 1;
    // The module is made when needed, since a fresh document may have none to show properties for.
    if (SourceModule* module = document_->ensureDefaultModule())
        module->openProperties(this);
    return 1;
}

long NewDocumentDialog::onDescriptionTexts(KitButton*)
{
    if (document_)
        editDescriptionTexts(*document_, this);
    return 1;
}

void NewDocumentDialog::discardDocument()
{
    // The member is cleared before the close, so nothing can reach the document through it any
    // more. Dropping the modified mark first keeps close from asking the user about a document
    // that is being thrown away.
    if (ProjectDocument* document = std::exchange(document_, nullptr)) {
        document->setModified(false);
        document->close(false);
    }
}

void NewDocumentDialog::replaceDocument()
{
    discardDocument();
    // A fresh document takes the place of the old one because the dialog stays open and a later OK
    // or settings button works on document_.
    document_ = new ProjectDocument;
}

void NewDocumentDialog::showPathError(const KitString& path, std::uint32_t textId, std::int32_t helpId)
{
    ErrorBox box(this, MessageBoxStyle::ok, fileMessageText(path.chars(), textId).toKitString());
    box.setHelpId(helpId);
    box.execute();
}

bool NewDocumentDialog::applyChoices()
{
    const KitString name = chosenTemplate();
    if (!name.isEmpty()) {
        // Anything set on the old document through the settings buttons goes with it, since the
        // template supplies the content.
        discardDocument();
        rememberTemplate(name);
        const KitFileEntry path = KitFileEntry::join(templateFolder().text(), name);
        FileStream probe;
        // The file is opened once just for reading, so that an unreadable template gets its own
        // message before a document is added to the shell.
        if (!probe.open(path.text().chars(), FileAccess::read)) {
            showPathError(path.text(), cannotOpenText, cannotOpenHelp);
            document_ = new ProjectDocument;
            return false;
        }
        probe.close();
        document_ = new ProjectDocument;
        documentShell().addDocument(document_);
        if (!openModelFile(*document_, path.text().chars(), this)) {
            replaceDocument();
            return false;
        }
        return true;
    }

    ProjectDocument& document = *document_;
    // Each branch writes all three flavour flags, so a repeated OK after a failed one cannot leave
    // two of them set. radioButton9030 also turns on generation option B.
    if (radioButton8822.isChecked()) {
        document.setFlavourB(true);
        document.setFlavourA(false);
        document.setFlavourC(false);
    } else if (radioButton9030.isChecked()) {
        document.setFlavourA(true);
        document.setFlavourC(false);
        document.setFlavourB(false);
        document.setGenOptionB(1);
    } else if (radioButton8821.isChecked()) {
        document.setFlavourA(false);
        document.setFlavourB(false);
        document.setFlavourC(true);
    } else {
        document.setFlavourC(false);
        document.setFlavourA(false);
        document.setFlavourB(false);
    }
    // checkBox8612 wins over checkBox784: with both checked, option 8612 becomes 1 and option 784
    // becomes 0.
    if (checkBox8612.isChecked()) {
        document.setOption8612(1);
        document.setOption784(0);
        document.setGenOptionA(0);
    } else {
        document.setOption784(checkBox784.isChecked() ? 1 : 0);
        document.setOption8612(0);
    }
    document.setModified(false);
    rememberTemplate(StringCatalog::kitText(noTemplateText));
    document.setOption753(checkBox753.isChecked() ? 1 : 0);
    document.setBackupOnSave(checkBox8837.isChecked());
    // With neither view checked the result is false and the dialog stays open. The template branch
    // returns earlier and does not look at these boxes.
    return wantsGraphView() || wantsEntityView();
}

long NewDocumentDialog::onOk(KitButton*)
{
    if (!applyChoices())
        return 1;
    // The field is read again because the user may have typed over the proposed or browsed path; a
    // relative name is made absolute.
    filePath_ = KitFileEntry(editField8829.text()).absolute();
    const KitString path = filePath_.text();
    // A file of that name is the user's: it is never replaced by a new model.
    if (filePath_.exists()) {
        showPathError(path, fileExistsText, fileExistsHelp);
        // OK stays disabled until the name is edited or browsed for, since the same path would
        // fail again.
        okButton1.disable();
        return 1;
    }
    {
        // The inner block ends the stream's life before the file is removed below.
        FileStream created;
        if (!created.open(path.chars(), FileAccess::write)) {
            showPathError(path, cannotCreateText, cannotCreateHelp);
            okButton1.disable();
            return 1;
        }
    }
    // Made to prove that it can be; the save writes the whole file in one step.
    filePath_.remove();

    ProjectDocument& document = *document_;
    const bool fromTemplate = !chosenTemplate().isEmpty();
    document.documentTitle().assign(filePath_.name().chars());
    documentShell().addRecentFile(path);
    document.setReadOnly(false);
    // applyChoices may have cleared this mark, yet at this point nothing has been written to the
    // new path, so the document counts as changed until it is saved.
    document.setModified(true);
    // After a failed save the dialog keeps the document and stays open, with OK still enabled.
    if (!saveProjectFile(document, this, path.chars()))
        return 1;
    // Runs after the save, and only for a template, to carry a file from the template folder to
    // the folder of the new model.
    if (fromTemplate)
        copyTemplateFile(document, templateFolder().text().chars(), filePath_.folder().chars());
    endDialog(1);
    return 1;
}

long NewDocumentDialog::onCancel(KitButton*)
{
    // A modified document asks first; Cancel there keeps this dialog and the document.
    if (document_ && !document_->close(false))
        return 1;
    // The closed document must not be closed a second time by the destructor.
    document_ = nullptr;
    endDialog(0);
    return 1;
}

}  // namespace modelyard
