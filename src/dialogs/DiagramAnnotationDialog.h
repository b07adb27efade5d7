#pragma once
// AnnotationDialog: the modal dialog in which the user edits an annotation's text and font.

#include "dialogs/layouts/Dialog8998Layout.h"
#include "kit/KitFont.h"

namespace modelyard {

class DiagramAnnotation;
class KitOutputDevice;

// OK stays disabled until the text is edited or a font is chosen; it then gives the
// annotation the editor's text and the chosen font. Cancel changes nothing. The font
// sizes are those of the drawing device, shown in points on the sample line.
class AnnotationDialog : public Dialog8998Layout {
public:
    static constexpr std::uint16_t fontButtonId = 429;
    static constexpr std::uint16_t sampleLineId = 547;

    AnnotationDialog(KitWindow* parent, DiagramAnnotation& annotation, KitOutputDevice& device);

    EditorControl& textField() { return editorField421; }
    KitPushButton& fontButton() { return pushButton429; }
    KitLabel& sampleLine() { return fixedText547; }
    const KitFont& workingFont() const { return font_; }

private:
    void showSample();
    long onTextModified(EditorControl*);
    long onFont(KitButton*);
    long onOk(KitButton*);

    DiagramAnnotation& annotation_;
    KitFont font_;
    KitOutputDevice& device_;
};

// Runs the annotation dialog over the parent; true when it ended with OK.
bool editAnnotation(DiagramAnnotation& annotation, KitWindow* parent, KitOutputDevice& device);

}  // namespace modelyard
