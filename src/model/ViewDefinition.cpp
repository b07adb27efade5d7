/*
 * Keeps a view's list of classes in step with the placements those classes hold for it, and
 * handles its snapping grid and its file form. The classes are not owned by the view but own their
 * placements, so addClass and removeClass change both sides and then report the change. The
 * destructor removes the view from the document's list, classes and annotations. loadView fills
 * the list directly, with no placements and no change reports, and must read the fields in the
 * order saveView writes them.
 */
#include "model/ViewDefinition.h"

#include "model/DiagramAnnotation.h"
#include "model/DocumentBase.h"
#include "model/ItemWindows.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"
#include "ui/AppDialog.h"

#include <cstring>
#include <utility>

namespace modelyard {
namespace {

constexpr std::uint32_t textNewViewName = 1132;
constexpr std::int32_t versionWithGrid = 48;
// A listed class is at least its name's length.
constexpr std::int64_t smallestClassName = 4;

// To the nearest multiple of the step, halves away from zero.
std::int16_t snapValue(std::int16_t value, std::int16_t step)
{
    const std::int32_t v = value;
    const std::int32_t g = step;
    // Adds half a step before a division that truncates, with everything doubled so that odd steps
    // stay exact. With step 10, 14 gives 38 / 20 = 1 and so 10, 15 gives 40 / 20 = 2 and so 20,
    // and -15 gives -40 / 20 = -2 and so -20. The step must be above 0.
    const std::int32_t q = v >= 0 ? (2 * v + g) / (2 * g) : (2 * v - g) / (2 * g);
    return static_cast<std::int16_t>(q * g);
}

void deletePlacement(ModelClass* modelClass, const ViewDefinition* view)
{
    // Repeats until none is found, so a class that holds several placements for the view loses
    // them all.
    while (ViewPlacement* placement = modelClass->placementIn(view))
        modelClass->placements().deleteItem(placement);
}

}  // namespace

Point16 ViewGrid::snapPoint(Point16 point) const
{
    const std::int16_t width = size_.getWidth();
    const std::int16_t height = size_.getHeight();
    // Keeps a zero step out of the division in snapValue. One bad step turns off both axes: with
    // width 0 the y coordinate stays as it is too.
    if (!isOn() || width <= 0 || height <= 0)
        return point;
    return Point16(snapValue(point.getX(), width), snapValue(point.getY(), height));
}

Rect16 ViewGrid::snapRect(const Rect16& rectangle) const
{
    return Rect16::fromPosSize(snapPoint(rectangle.topLeft()), rectangle.getSize());
}

bool ViewGrid::editDialog(KitWindow* parent)
{
    return itemWindows().runGridDialog(parent, *this) == 1;
}

void ViewGrid::loadGrid(FileStream& file)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    binReadBool16(file, on_);
    binReadInt16(file, width);
    binReadInt16(file, height);
    // The sizes are taken from the file unchecked. A zero or negative one is dealt with in
    // snapPoint.
    size_.set(std::int16_t(width), std::int16_t(height));
}

void ViewGrid::saveGrid(FileStream& file) const
{
    binWriteBool16(file, on_);
    binWriteInt16(file, size_.getWidth());
    binWriteInt16(file, size_.getHeight());
}

ViewDefinition::ViewDefinition(DocumentBase* document)
    : name_(StringCatalog::text(textNewViewName)), document_(document)
{
}

ViewDefinition::~ViewDefinition()
{
    // The dialog goes first, while the view it shows is still whole.
    delete std::exchange(dialog_, nullptr);
    if (document_) {
        if (document_->views().find(this))
            document_->views().detachCurrent();
        // Walks all classes of the document and not just the listed ones, since a class can hold a
        // placement without being in this view's list.
        for (ItemListIter it(document_->classes()); it.valid();)
            deletePlacement(static_cast<ModelClass*>(it.advance()), this);
        // Its annotations stay, in the diagram of all classes.
        for (ItemListIter it(document_->annotations()); it.valid();) {
            auto* annotation = static_cast<DiagramAnnotation*>(it.advance());
            if (annotation->viewDefinition() == this)
                annotation->setViewDefinition(nullptr);
        }
    }
    // Covers a view without a document. After the walk above, classes of the document have nothing
    // left to delete.
    for (ItemListIter it(classes_); it.valid();)
        deletePlacement(static_cast<ModelClass*>(it.advance()), this);
    classes_.detachAll();
}

void ViewDefinition::changed()
{
    touchModified();
    if (document_)
        document_->itemChanged(0, this);
}

void ViewDefinition::copyNameBounded(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return;
    // strncpy writes no terminator when the name fills the space, hence the line after it. With a
    // size of 4, "Class" becomes "Cla".
    std::strncpy(buffer, name_.chars(), size - 1);
    buffer[size - 1] = '\0';
}

bool ViewDefinition::containsClass(const ModelClass* modelClass)
{
    // A hit also makes the class the list's current entry, and removeClass builds on that.
    return classes_.find(modelClass);
}

void ViewDefinition::addClass(ModelClass* modelClass, bool force)
{
    // Force overrides only the accepts flag. A class already listed is refused either way, so
    // there are no duplicates.
    if ((!acceptsClasses() && !force) || containsClass(modelClass))
        return;
    // A placement the class already has for this view is kept, and with it its position.
    if (!modelClass->placementIn(this))
        modelClass->placements().append(new ViewPlacement(this, 0, 0));
    classes_.append(modelClass);
    changed();
    if (document_)
        document_->setModified(true);
}

void ViewDefinition::removeClass(ModelClass* modelClass)
{
    if (!containsClass(modelClass))
        return;
    // Takes out the entry that containsClass has just found, so no other use of the list may come
    // between.
    classes_.detachCurrent();
    deletePlacement(modelClass, this);
    changed();
    if (document_)
        document_->setModified(true);
}

void loadView(ViewDefinition& view, FileStream& file, DocumentBase& document)
{
    binReadString(file, view.name_);
    binReadString(file, view.description_);
    binReadBool16(file, view.acceptsClasses_);
    const std::int32_t count = readModelFileCount(file, smallestClassName);
    for (std::int32_t i = 0; i < count && !file.failed(); ++i) {
        DynString name;
        binReadString(file, name);
        // The name is read before the lookup, so an unknown class still uses up its entry and the
        // next read stays aligned. Classes must be in the document before its views are loaded.
        ModelClass* modelClass = document.findClass(name.chars());
        if (modelClass && !view.containsClass(modelClass))
            view.classes_.append(modelClass);
    }
    view.readStamp(file);
    // In an older file the data ends at the stamp, and the grid keeps the values it had.
    if (modelFileVersion() >= versionWithGrid)
        view.grid_.loadGrid(file);
}

void saveView(ViewDefinition& view, FileStream& file)
{
    binWriteString(file, view.nameRef());
    binWriteString(file, view.description());
    binWriteBool16(file, view.acceptsClasses() ? 1 : 0);
    writeModelFileCount(file, view.classList().count());
    for (ItemListIter it(view.classList()); it.valid();)
        binWriteString(file, static_cast<ModelClass*>(it.advance())->fullName());
    view.writeStamp(file);
    view.grid().saveGrid(file);
}

}  // namespace modelyard
