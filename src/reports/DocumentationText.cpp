/*
 * Turns model objects and catalogue entries into plain std::string values and sorted vectors, so
 * that code building a report need not handle the model's own string and list types. Notes are
 * expanded on a DynString copy, which leaves the text held by the model as it was. The class, type
 * and member vectors hold borrowed pointers, good only as long as the model keeps those objects.
 * showStep and showProgress drive the same shared indicator that a DocumentationBusy object begins
 * and ends, so they belong inside its lifetime.
 */
#include "reports/DocumentationText.h"

#include "codegen/Placeholders.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitString.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "model/ViewSettings.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <strings.h>

namespace modelyard {
namespace {

// The fonts of headings, body text and code.
constexpr std::uint32_t fontTexts[] = {12374, 12375, 12376};

// Item is deduced from both the pointer and the expander, so the two must name exactly the same
// class.
template <class Item>
std::string expandedFor(const std::string& note, Item* item, void (*expand)(DynString&, Item*))
{
    DynString copy = DynString::fromBytes(note.data(), std::uint32_t(note.size()));
    expand(copy, item);
    return str(copy);
}

}  // namespace

std::string text(std::uint32_t id)
{
    return str(StringCatalog::text(id));
}

std::string kitText(std::uint32_t id)
{
    return std::string(StringCatalog::kitText(id).view());
}

std::string nameText(std::int32_t entry)
{
    return std::string(NameTable::instance().view(entry));
}

std::string visibilityText(std::int32_t visibility)
{
    // Indexed by the visibility, so the order of the entries matters; a value outside 0 to 2 gives
    // an empty text.
    static constexpr std::int32_t entries[] = {NameTable::visibility0Section, NameTable::visibility1Section,
                                               NameTable::visibility2Section};
    return visibility >= 0 && visibility <= 2 ? nameText(entries[visibility]) : std::string();
}

std::string documentationFont(DocumentationFont font)
{
    // The enumerators index fontTexts, so both must keep the order heading, body, code.
    return text(fontTexts[std::size_t(font)]);
}

std::string withoutExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/file" stays whole, while "out/x.rtf"
    // gives "out/x".
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

std::vector<ModelClass*> classesByName(DocumentBase& document)
{
    std::vector<ModelClass*> classes;
    classes.reserve(std::size_t(document.classes().count()));
    for (ItemListIter it(document.classes()); it.valid();)
        classes.push_back(static_cast<ModelClass*>(it.advance()));
    // The sort is stable, so classes that compare equal keep the document's order.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const ModelClass* a, const ModelClass* b) { return classNameOrder(a, b) < 0; });
    return classes;
}

std::vector<DataTypeItem*> dataTypesByName(DocumentBase& document)
{
    std::vector<DataTypeItem*> types;
    for (ItemListIter it(document.dataTypes()); it.valid();)
        types.push_back(static_cast<DataTypeItem*>(it.advance()));
    std::stable_sort(types.begin(), types.end(), [](const DataTypeItem* a, const DataTypeItem* b) {
        return strcasecmp(a->nameRef().chars(), b->nameRef().chars()) < 0;
    });
    return types;
}

std::vector<ClassMember*> shownMembers(ModelClass& modelClass, ViewSettings& settings)
{
    ItemList list;
    modelClass.collectMembers(list, settings, true);
    std::vector<ClassMember*> members;
    for (ItemListIter it(list); it.valid();)
        members.push_back(static_cast<ClassMember*>(it.advance()));
    // The list only served to collect: it lets go of the members before it is destroyed, and the
    // vector keeps the pointers.
    list.detachAll();
    return members;
}

std::string expandedText(const std::string& note)
{
    DynString copy = DynString::fromBytes(note.data(), std::uint32_t(note.size()));
    expandPlaceholders(copy);
    return str(copy);
}

std::string expandedText(const std::string& note, ModelClass& modelClass)
{
    return expandedFor(note, &modelClass, expandForClass);
}

std::string expandedText(const std::string& note, DataTypeItem& type)
{
    return expandedFor(note, &type, expandForTextItem);
}

std::string expandedText(const std::string& note, ClassMember& member)
{
    return expandedFor(note, &member, expandForMember);
}

void showStep(std::int32_t done, std::int32_t total, std::int32_t base, std::int32_t scale)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.step();
    // The product is taken in 64 bits because done times scale can pass 32 bits. With done 50,
    // total 200, base 30 and scale 40 the share is 10 and the status "40 %"; a total of 0 shows
    // the base alone.
    const std::int32_t share = total > 0 ? std::int32_t(std::int64_t(done) * scale / total) : 0;
    busy.setStatus("%s", {(std::to_string(base + share) + " %").c_str()});
}

void showProgress(std::int32_t value)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.step();
    busy.setStatus("%s", {(std::to_string(value) + " %").c_str()});
}

DocumentationBusy::DocumentationBusy(std::uint32_t title)
{
    BusyIndicator::instance().begin(programShell().mainWindow(), StringCatalog::kitText(title), 0, nullptr);
}

DocumentationBusy::~DocumentationBusy()
{
    BusyIndicator::instance().end();
}

}  // namespace modelyard
