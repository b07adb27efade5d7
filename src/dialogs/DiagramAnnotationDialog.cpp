/*
 * Edits an annotation's text and font on working state, so the annotation itself changes only on
 * OK. The text lives in the editor field and the font in font_, a copy taken at construction.
 * Choosing a font updates that copy and the sample line, and onOk writes both back before ending
 * with 1, which editAnnotation turns into true.
 */
#include "dialogs/DiagramAnnotationDialog.h"

#include "foundation/DynString.h"
#include "model/DiagramAnnotation.h"
#include "ui/FontChooser.h"

#include <string>

namespace modelyard {

namespace {

// Between the font's name and its size on the sample line.
constexpr const char* sampleSeparator = ", ";
// The placeholders the editor's context menu offers for an annotation.
constexpr std::int32_t annotationPlaceholderMenu = 4;

}  // namespace

AnnotationDialog::AnnotationDialog(KitWindow* parent, DiagramAnnotation& annotation, KitOutputDevice& device)
    : Dialog8998Layout(parent, ResId(resourceId), true), annotation_(annotation), font_(annotation.font()),
      device_(device)
{
    // The button works on the same editor field, so the dialog has one text to read back on OK.
    editorButton532.setEditorControl(&editorField421);
    editorButton532.setEditorTitle(title());
    editorField421.setText(annotation.text().toKitString());
    editorField421.setPlaceholderMenu(annotationPlaceholderMenu);
    editorField421.setReadOnly(false);
    editorField421.setModifiedHandler(Delegate::to<&AnnotationDialog::onTextModified>(this));
    pushButton429.setClickHandler(Delegate::to<&AnnotationDialog::onFont>(this));
    okButton1.setClickHandler(Delegate::to<&AnnotationDialog::onOk>(this));
    // Needs font_ and device_, which the initializer list has already set.
    showSample();
    okButton1.disable();
}

void AnnotationDialog::showSample()
{
    // The font height is kept in device units and converted only for display. The width is passed
    // as 0 because only the height is used.
    const Size16 points = fromDeviceSize(Size16(0, font_.size().getHeight()), device_);
    std::string sample(font_.name().view());
    sample.append(sampleSeparator).append(std::to_string(points.getHeight()));
    fixedText547.setText(KitString(sample.c_str()));
    fixedText547.setFont(font_);
}

long AnnotationDialog::onTextModified(EditorControl*)
{
    okButton1.enable();
    return 1;
}

long AnnotationDialog::onFont(KitButton*)
{
    // chooseFont works on font_ directly. When it returns false, the sample and the OK button stay
    // as they are.
    if (chooseFont(this, nullptr, false, device_, font_)) {
        showSample();
        okButton1.enable();
    }
    return 1;
}

long AnnotationDialog::onOk(KitButton*)
{
    // Both values are written even if only one was edited. The text gets CR LF line ends on the
    // way.
    annotation_.setFont(font_);
    annotation_.setText(editorField421.getText().withLineEnds(KitLineEnd::crLf).chars());
    endDialog(1);
    return 1;
}

bool editAnnotation(DiagramAnnotation& annotation, KitWindow* parent, KitOutputDevice& device)
{
    AnnotationDialog dialog(parent, annotation, device);
    return dialog.execute() == 1;
}

}  // namespace modelyard
