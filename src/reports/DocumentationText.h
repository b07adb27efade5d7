#pragma once
// What the two model documenters share: texts of the model and the catalogue as
// plain strings, the classes and data types in name order, the members a class
// shows, placeholder expansion on copies, and the busy indicator of a run.

#include "foundation/DynString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {

class ClassMember;
class DataTypeItem;
class DocumentBase;
class ModelClass;
class ViewSettings;

enum class DocumentationFont { heading, body, code };

// The view settings' member order that lists comment-only members as well.
constexpr std::int32_t commentOnlyOrder = 0;

inline std::string str(const DynString& text)
{
    return std::string(text.chars(), text.length());
}
std::string text(std::uint32_t id);
std::string kitText(std::uint32_t id);
std::string nameText(std::int32_t entry);
// Name-table texts 14, 12 and 13 for the visibilities 0, 1 and 2.
std::string visibilityText(std::int32_t visibility);
std::string documentationFont(DocumentationFont font);
std::string withoutExtension(const std::string& path);

std::vector<ModelClass*> classesByName(DocumentBase& document);
std::vector<DataTypeItem*> dataTypesByName(DocumentBase& document);
std::vector<ClassMember*> shownMembers(ModelClass& modelClass, ViewSettings& settings);

// Copies with their placeholders expanded.
std::string expandedText(const std::string& note);
std::string expandedText(const std::string& note, ModelClass& modelClass);
std::string expandedText(const std::string& note, DataTypeItem& type);
std::string expandedText(const std::string& note, ClassMember& member);

// The link markup of notes (NoteLinks.cpp). A note's paragraphs end at CR (with
// a LF after it); a last CR opens no empty paragraph.
std::vector<std::string> splitNoteParagraphs(const std::string& text);
// Takes the '$' off both ends of a highlighted paragraph; false for another.
bool stripHighlight(std::string& paragraph);
// Walks the '%' fields: plain text goes to plain, with the '%' it keeps; a field
// of h, i or w (either case) followed by a label, a target and one more field goes
// to link, which answers false for a target it cannot resolve (the fields are then
// plain text).
void walkNoteFields(const std::string& paragraph, const std::function<void(std::string)>& plain,
                    const std::function<bool(char, const std::string&, const std::string&)>& link);

// One step of the busy indicator and the share done as its status.
void showStep(std::int32_t done, std::int32_t total, std::int32_t base, std::int32_t scale);
void showProgress(std::int32_t value);

// The busy indicator of the main window, from construction to destruction.
class DocumentationBusy {
public:
    explicit DocumentationBusy(std::uint32_t title);
    ~DocumentationBusy();
    DocumentationBusy(const DocumentationBusy&) = delete;
    DocumentationBusy& operator=(const DocumentationBusy&) = delete;
};

}  // namespace modelyard
