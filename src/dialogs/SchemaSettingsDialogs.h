#pragma once
// The schema script's settings: its file and dialect (GenerationSettingsDialog), the
// document's type mappings (TypeMappingListDialog) and one mapping
// (TypeMappingEditDialog).

#include "dialogs/layouts/GenerationSettingsDialogLayout.h"
#include "dialogs/layouts/TypeMappingEditDialogLayout.h"
#include "dialogs/layouts/TypeMappingListDialogLayout.h"

namespace modelyard {

class DocumentBase;
class TypeMapping;
class TypeMappingList;

// Layout 9029: the script's file name and its dialect. Choosing a dialect gives a
// name with the other dialect's extension this one's, and shows the name as a full
// path. Type mappings (9022) edits the document's mappings, which marks the document
// modified whatever the user did there. OK (enabled by a change) stores the name and
// the dialect and ends with 1; Cancel ends with 0.
class GenerationSettingsDialog : public GenerationSettingsDialogLayout {
public:
    GenerationSettingsDialog(KitWindow* parent, DocumentBase& document);

private:
    long onNameChanged(KitTextField*);
    long onPlain(KitButton*);
    long onQuoted(KitButton*);
    long onMappings(KitButton*);
    long onOk(KitButton*);
    // The name's extension, when it is the one (in any case), becomes the other.
    void switchExtension(const char* from, const char* to);

    DocumentBase& document_;
};

// Layout 9025: one row per mapping, "logical type = target type", rows chosen several
// at a time. New, Edit (and a double click: exactly one row) and Delete (after the
// question 1407) change the list at once; Close ends with 1.
class TypeMappingListDialog : public TypeMappingListDialogLayout {
public:
    static constexpr std::uint32_t deleteQuestionText = 1407;
    static constexpr std::int32_t deleteQuestionHelp = 3238;

    TypeMappingListDialog(KitWindow* parent, TypeMappingList& mappings);

    static KitString rowText(const TypeMapping& mapping);
    void fill();

private:
    long onSelectionChanged(void*);
    long onNew(KitButton*);
    long onEdit(void*);
    long onDelete(KitButton*);
    void insertRow(TypeMapping& mapping);

    TypeMappingList& mappings_;
};

// Layout 9028: the logical type and the target type, typed or one of the
// suggestions. OK (enabled while there is a logical type) refuses, with error 962, a
// new logical type that the list already maps; otherwise the mapping takes both and
// the dialog ends with 1. Cancel ends with 0 and changes nothing.
class TypeMappingEditDialog : public TypeMappingEditDialogLayout {
public:
    static constexpr std::uint32_t takenText = 962;
    static constexpr std::int32_t takenHelp = 3237;

    TypeMappingEditDialog(KitWindow* parent, TypeMapping& mapping, TypeMappingList& mappings);

private:
    long onChange(void*);
    long onOk(KitButton*);

    TypeMapping& mapping_;
    TypeMappingList& mappings_;
};

// Command 9005: the settings dialog over the parent, run modally.
void runSchemaSettingsDialog(DocumentBase& document, KitWindow* parent);

}  // namespace modelyard
