#pragma once
// The dialogs of a document's own texts: the tool command (layout 289), the title
// and description texts (290) and the setting texts (292).

#include "dialogs/layouts/DescriptionTextsDialogLayout.h"
#include "dialogs/layouts/SettingTextsDialogLayout.h"
#include "dialogs/layouts/ToolCommandDialogLayout.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;

// One command line. OK is enabled exactly while the line is not empty; OK ends
// with 1, Cancel with 0. The opener reads the text.
class ToolCommandDialog : public ToolCommandDialogLayout {
public:
    explicit ToolCommandDialog(KitWindow* parent);

    void setText(const KitString& text);
    KitString text() const { return editField534.text(); }

private:
    long onChange(KitTextField*);
    void updateOk();
};

// The title line and the two description texts. OK starts disabled; OK first
// closes both larger editors (one that refuses keeps the dialog open), then
// writes the three texts and marks the document modified (1); Cancel writes
// nothing (0).
class DescriptionTextsDialog : public DescriptionTextsDialogLayout {
public:
    DescriptionTextsDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitTextField*);
    long onEditorChange(EditorControl*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

// The eight setting texts: the document's texts A and C to H and one value of
// the second profile, which is written with its default text when it is empty
// on opening. The Defaults button reorders the document's modules (a new order
// stays even after Cancel). OK starts disabled; OK writes the texts and marks
// the document modified (1); Cancel writes no text (0).
class SettingTextsDialog : public SettingTextsDialogLayout {
public:
    static constexpr std::uint32_t profileSectionText = 11141;
    static constexpr std::uint32_t profileKeyText = 11142;
    static constexpr std::uint32_t profileDefaultText = 11143;

    SettingTextsDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitTextField*);
    long onOrderModules(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

}  // namespace modelyard
