/*
 * Stores, restores and searches one typedef. load and save walk the same five fields in the same
 * order, so that order is the file format and a change to one needs the same change in the other.
 * The module travels as a name and becomes a pointer again only on load.
 */
#include "model/TypedefItem.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "foundation/BinaryIo.h"

namespace modelyard {
namespace {

constexpr std::uint32_t textTypedefLabel = 2065;
constexpr std::uint32_t textNameField = 2066;
constexpr std::uint32_t textDefinitionField = 2067;

}  // namespace

TypedefItem::TypedefItem(DocumentBase* document, const char* name, const char* definition, std::uint8_t firstFlag,
                         std::uint8_t secondFlag, SourceModule* module)
    : name_(DynString::fromChars(name)),
      definition_(DynString::fromChars(definition)),
      firstFlag_(firstFlag),
      module_(module),
      secondFlag_(secondFlag),
      document_(document)
{
}

void TypedefItem::load(FileStream& file)
{
    binReadString(file, name_);
    binReadString(file, definition_);
    binReadBool16(file, firstFlag_);
    DynString moduleName;
    binReadString(file, moduleName);
    // The lookup happens once, here: a module that the document cannot find at this moment leaves
    // the typedef without one, and the next save then writes no module name.
    module_ = document_ ? document_->findModule(moduleName.chars()) : nullptr;
    binReadBool16(file, secondFlag_);
}

void TypedefItem::save(FileStream& file) const
{
    binWriteString(file, name_);
    binWriteString(file, definition_);
    binWriteBool16(file, firstFlag_);
    binWriteString(file, module_ ? module_->name() : DynString());
    binWriteBool16(file, secondFlag_);
}

bool TypedefItem::findReplace(FindDialog& dialog)
{
    // Built before the search, so the label of the definition field still shows the old name when
    // the first step has just replaced it.
    const DynString prefix = findLabelPrefix(textTypedefLabel, name_);
    findNextInText(dialog, name_, findLabel(prefix, textNameField).chars(), true);
    findNextInText(dialog, definition_, findLabel(prefix, textDefinitionField).chars(), true);
    return !dialog.hasStopped();
}

}  // namespace modelyard
