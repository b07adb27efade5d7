#pragma once
// A named view of the model: the classes one diagram shows, with its snapping grid,
// and a class's place in it.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"
#include "kit/Rect16.h"
#include "model/ModelItemBase.h"

#include <cstdint>

namespace modelyard {

class AppDialog;
class DocumentBase;
class FileStream;
class KitWindow;
class ModelClass;
class ViewDefinition;

// The snapping grid of a diagram.
class ViewGrid : public ObjectBase {
public:
    ViewGrid() = default;

    Size16 size() const { return size_; }
    bool isOn() const { return on_ != 0; }
    void set(bool on, Size16 size)
    {
        on_ = on ? 1 : 0;
        size_ = size;
    }
    // Each coordinate to the nearest multiple of its step, halves away from zero. An
    // off grid, and a step of 0 or less (which a file can carry), snap nothing.
    Point16 snapPoint(Point16 point) const;
    // The top-left corner snapped, the size kept.
    Rect16 snapRect(const Rect16& rectangle) const;
    // The grid dialog over the parent; true when it ended with OK, and then the grid
    // holds what the user gave it.
    bool editDialog(KitWindow* parent);

    // On, width and height as int16 values.
    void loadGrid(FileStream& file);
    void saveGrid(FileStream& file) const;

private:
    Size16 size_{10, 10};
    std::uint8_t on_ = 1;
};

// A class's position in one view; owned by the class.
class ViewPlacement : public ObjectBase {
public:
    ViewPlacement(ViewDefinition* view, std::int32_t x, std::int32_t y) : view(view), x(x), y(y) {}

    ViewDefinition* view;
    std::int32_t x;
    std::int32_t y;
};

// The document keeps its views in a list; each class the view lists keeps a placement.
class ViewDefinition : public ModelItemBase {
public:
    // Named by string 1132.
    explicit ViewDefinition(DocumentBase* document);
    // Takes every placement for this view away from the classes; its dialog goes too.
    ~ViewDefinition() override;
    ViewDefinition(const ViewDefinition&) = delete;
    ViewDefinition& operator=(const ViewDefinition&) = delete;

    virtual void changed();

    DynString name() const { return name_; }
    const DynString& nameRef() const { return name_; }
    void copyNameBounded(char* buffer, std::size_t size) const;
    void setName(const char* name) { name_.assignChars(name); }
    const DynString& description() const { return description_; }
    void setDescription(const char* text) { description_.assignChars(text); }
    std::uint32_t descriptionLength() const { return description_.length(); }
    bool acceptsClasses() const { return acceptsClasses_ != 0; }
    void setAcceptsClasses(bool flag) { acceptsClasses_ = flag ? 1 : 0; }
    ViewGrid& grid() { return grid_; }
    DocumentBase* document() const { return document_; }

    // The classes, not owned.
    ItemList& classList() { return classes_; }
    bool containsClass(const ModelClass* modelClass);
    // Lists the class once, with a placement at (0, 0) when it has none for this
    // view; a view that does not accept classes takes one only when forced.
    void addClass(ModelClass* modelClass, bool force);
    // Unlists the class and destroys its placement for this view.
    void removeClass(ModelClass* modelClass);

    // The view's one dialog, in ClassDialogs.cpp: made over the parent when there is
    // none, then shown, raised and focused. The dialog forgets itself here when it goes.
    void openDialog(KitWindow* parent);
    AppDialog* dialog() const { return dialog_; }
    void dialogClosed() { dialog_ = nullptr; }

private:
    friend void loadView(ViewDefinition& view, FileStream& file, DocumentBase& document);

    ViewGrid grid_;
    DynString name_;
    DynString description_;
    std::uint8_t acceptsClasses_ = 1;
    ItemList classes_;  // not owning
    DocumentBase* document_;
    AppDialog* dialog_ = nullptr;
};

// Name, description, the accepts flag, the classes by full name, the stamp and, from
// file version 48, the grid. Class names that no class carries are skipped; reading
// makes no placements.
void loadView(ViewDefinition& view, FileStream& file, DocumentBase& document);
void saveView(ViewDefinition& view, FileStream& file);

}  // namespace modelyard
