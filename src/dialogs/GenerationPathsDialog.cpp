/*
 * Edits the file names, output folder and extension that a document uses for generation. Option
 * 763 selects one of two name pairs, and the constructor, the defaults and onOk each ask
 * storeSetActive() for it, so labels, limits, defaults and the final write concern the same pair.
 * The constructor copies the document's texts into the fields, edits change the fields alone, and
 * onOk carries them back before saving and marking the document modified.
 */
#include "dialogs/GenerationPathsDialog.h"

#include "analysis/AnalysisDocument.h"
#include "model/DocumentBase.h"
#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"

namespace modelyard {
namespace {

constexpr std::uint32_t textStoreSecondName = 1195;
constexpr std::uint32_t textTemplateFile = 1196;
constexpr std::uint32_t textStoreFirstName = 1197;
constexpr std::uint32_t textOutputFile = 1198;

// The parameter serves just to deduce Size. A FixedText<128> gives 127, leaving one place for the
// closing zero.
template <std::size_t Size>
std::uint16_t fieldLength(const FixedText<Size>&)
{
    return static_cast<std::uint16_t>(Size - 1);
}

}  // namespace

GenerationPathsDialog::GenerationPathsDialog(KitWindow* parent, DocumentBase& document)
    : GenerationPathsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    const bool store = storeSetActive();
    fixedText422.setText(StringCatalog::kitText(store ? textStoreSecondName : textTemplateFile));
    fixedText423.setText(StringCatalog::kitText(store ? textStoreFirstName : textOutputFile));
    // References into the document, so the limits and texts below come from the active pair
    // without a further case split.
    FixedText<128>& first = store ? document.altPathTextA() : document.pathTextA();
    FixedText<128>& second = store ? document.altPathTextB() : document.pathTextB();
    editField599.setMaxTextLength(fieldLength(first));
    editField533.setMaxTextLength(fieldLength(second));
    editField473.setMaxTextLength(fieldLength(document.fileExtB()));
    editField599.setText(KitString(first.chars));
    editField533.setText(KitString(second.chars));
    editField471.setText(document.outputDirB().toKitString());
    editField473.setText(KitString(document.fileExtB().chars));
    // Attached after the fields are filled, so loading the document's texts does not pass through
    // onChange.
    const Delegate change = Delegate::to<&GenerationPathsDialog::onChange>(this);
    for (KitTextField* field :
         {&editField599, &editField533, &editField512, &editField471, &editField472, &editField473, &editField474})
        field->setModifyHandler(change);
    pushButton507.setClickHandler(Delegate::to<&GenerationPathsDialog::onDefaults>(this));
    okButton1.setClickHandler(Delegate::to<&GenerationPathsDialog::onOk>(this));
    okButton1.disable();
}

bool GenerationPathsDialog::storeSetActive() const
{
    return document_.option763() != 0;
}

long GenerationPathsDialog::onChange(KitTextField*)
{
    okButton1.enable();
    return 1;
}

long GenerationPathsDialog::onDefaults(KitButton*)
{
    if (storeSetActive()) {
        // The second name follows the document's own file name with the extension nam, while the
        // first is names.nam in the program folder.
        editField533.setText(replaceExtension(document_.fileName().chars(), storeFileExtension).toKitString());
        KitApplication* library = KitApplication::instance();
        // Without an application object the folder is empty, and the join works with the file name
        // alone.
        const KitString folder = library ? library->programFolder().text() : KitString();
        editField599.setText(KitFileEntry::join(folder, KitString(storeFileName)).text());
    } else {
        editField599.setText(KitString(defaultTemplateFile));
        editField533.setText(KitString(defaultOutputFile));
    }
    editField512.setText(KitString(defaultHeaderFolder));
    editField471.setText(KitString(defaultOutputFolder));
    editField472.setText(KitString(defaultHeaderFolder));
    editField473.setText(KitString(defaultExtension));
    editField474.setText(KitString(defaultHeaderExtension));
    // Enabled here directly, so OK does not depend on setText reaching the modify handler.
    okButton1.enable();
    return 1;
}

long GenerationPathsDialog::onOk(KitButton*)
{
    // The active pair alone is written; the names of the other pair stay as they are in the
    // document.
    const bool store = storeSetActive();
    (store ? document_.altPathTextA() : document_.pathTextA()).assign(editField599.text().chars());
    (store ? document_.altPathTextB() : document_.pathTextB()).assign(editField533.text().chars());
    document_.outputDirB().assignKit(editField471.text());
    document_.fileExtB().assign(editField473.text().chars());
    // Receives the document and not the fields, so it has to come after the assignments above to
    // see the new texts.
    saveGenerationTexts(document_);
    document_.setModified(true);
    endDialog(1);
    return 1;
}

}  // namespace modelyard
