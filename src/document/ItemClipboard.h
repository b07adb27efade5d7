#pragma once
// The clipboard and drag payloads of classes, members and data types: writing them,
// and pasting them into a document under names that are free there.

#include "foundation/ItemList.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class ClassNumberTable;
class DocumentBase;
class KitString;
class KitWindow;
class MemoryArchive;
class ModelClass;
class ModelDocument;
class ViewDefinition;
class ViewSettings;

// The transfer formats (TransferFormat::id) of the three payloads, and of the drags
// of class names (a count, then the qualified names) and of a view's name.
struct ItemTransferFormat {
    static constexpr int members = 1;
    static constexpr int classes = 2;
    static constexpr int dataTypes = 3;
    static constexpr int classNames = 5;
    static constexpr int viewName = 6;
};

// The class-name list of a drag: the count, then the qualified names.
void writeClassNameList(MemoryArchive& archive, const std::vector<KitString>& names);
// The document's classes the list names, in its order; a name without a class is
// passed over, and the reading stops at the first bad read.
std::vector<ModelClass*> readClassNameList(MemoryArchive& archive, DocumentBase& document);

// The action code of a drop that copies; the Paste commands always copy.
constexpr std::int32_t dropCopyAction = 2;
// The scope of the class window's member list, which lists a class's members in their
// own order: only onto it may members be moved within their class.
constexpr std::int32_t memberReorderScope = 0;

// What a member drag leaves for its drop test and its drop. A class or data type copy
// forgets the source class. The dragged members are shared, not owned.
struct ItemTransferState {
    ModelClass* sourceClass = nullptr;
    ItemList draggedMembers;
    bool copyAction = false;

    ~ItemTransferState() { draggedMembers.detachAll(); }
    // Forgets the class and members (a test's start, or a class that goes).
    void reset();
};
ItemTransferState& itemTransferState();

// Numbers each listed class, then the classes nested in it (in member order, each
// before its own nested classes): the order in which a paste meets them. total is the
// count of numbered classes.
void numberClasses(ItemList& classes, ClassNumberTable& numbers, std::int32_t& total);

// The class payload of the listed classes with their nested classes, the inheritance
// links among them and the relations between them; false, with nothing written, for
// an empty list. The list is emptied.
bool copyItems(ModelDocument& document, ItemList& classes, MemoryArchive& archive);

// Where a class paste goes: the document, the view definition of the window it is
// pasted into (none: no view shows the new classes) and the owner of the name-clash
// dialog.
struct ClassPasteTarget {
    ModelDocument& document;
    ViewDefinition* view = nullptr;
    KitWindow* dialogParent = nullptr;
};

// Reads a class payload into the document. Payloads come from other processes too:
// each count, length and class number is checked against the bytes left and the
// classes made, and a payload that fails a check is not pasted at all (false, the
// document as it was).
bool pasteFromClipboard(std::int32_t dropAction, const ClassPasteTarget& target, MemoryArchive& archive);

// The three payloads of a member copy or drag: the members, the classes nested in
// them and their own data types. The members become the dragged members.
bool copyMembers(ModelClass& source, ItemList& members, MemoryArchive& classes, MemoryArchive& dataTypes,
                 MemoryArchive& memberArchive);

// Whether members may be dropped on the class: never on a class the user may not
// change; on their own class only as a copy, or onto its member list (settings of
// the reorder scope) to move them.
bool canDropMembers(std::int32_t dropAction, ModelClass& target, const ViewSettings* settings);

// Adds what the payloads hold to the class, before the member shown in the drop row
// of the member list when settings of the reorder scope are given; within the source
// class (not copying) the dragged members move there instead. True when members were
// added; false, the document as it was, for a payload that fails a check.
bool pasteItems(std::int32_t dropAction, ModelClass& target, MemoryArchive& classes, MemoryArchive& dataTypes,
                MemoryArchive& memberArchive, const ViewSettings* settings, std::int32_t dropRow);

// The data type payload of the listed data types; whether the archive holds data.
bool copyDataTypeItems(ItemList& dataTypes, MemoryArchive& archive);
// Free data types of the document, each under its name or, when that is taken, the
// name with the first counter that is free. False, nothing added, for a payload that
// fails a check.
bool pasteDataTypeItems(std::int32_t dropAction, DocumentBase& document, MemoryArchive& archive);

// The Copy and Paste commands of the windows, through the Kit's clipboard. A copy
// that writes nothing leaves the clipboard as it was; a paste finds nothing to do
// (false) when the clipboard holds none of its formats or the paste is refused.
// Classes: those nested in another of the list are carried by it; the document's
// views are refreshed after a paste.
bool copyClassesToClipboard(ModelDocument& document, ItemList& classes);
bool pasteClassesFromClipboard(const ClassPasteTarget& target);
// Members, with their nested classes and data types, in the three formats.
bool copyMembersToClipboard(ModelClass& source, ItemList& members);
bool pasteMembersFromClipboard(ModelClass& target, const ViewSettings* settings, std::int32_t dropRow);
bool copyDataTypesToClipboard(ItemList& dataTypes);
bool pasteDataTypesFromClipboard(DocumentBase& document);

}  // namespace modelyard
