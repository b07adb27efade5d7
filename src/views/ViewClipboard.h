#pragma once
// The model items an entity view puts on the clipboard and takes back: classes, and
// members dropped or pasted into a class.

#include "foundation/ItemList.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;
class MemoryArchive;
class ModelClass;

// The archives of the three item formats (members, classes, data types), in that order.
struct ItemArchives {
    MemoryArchive* members = nullptr;
    MemoryArchive* classes = nullptr;
    MemoryArchive* dataTypes = nullptr;
};

// Puts the classes, with their members and code items, on the clipboard under the
// class format (and their data types under the data-type format). False when there
// is nothing to copy or the clipboard refused it.
bool copyClassesToClipboard(ItemList& classes);

// The classes of the class archive become new classes of the document (a name that
// is taken gets the next free suffix); the members of the member archive go into the
// target class, when one is given. A damaged record undoes the whole paste. Refused
// when the target class may not be changed. True when anything was pasted.
bool pasteItems(DocumentBase& document, ModelClass* target, const ItemArchives& archives);

// The clipboard's items through pasteItems.
bool pasteClipboardItems(DocumentBase& document, ModelClass* target);

}  // namespace modelyard
