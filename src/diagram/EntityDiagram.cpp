/*
 * Measures the cell on which the diagram is laid out, places class boxes by it and draws them. The
 * cell comes from a scaled sample text or from the widest shown name, and makeBox gives it to each
 * new box and moves the box down until it meets no other node. Cells must therefore be measured
 * before boxes are made. addClassBox filters by the applied view definition and hands the box to
 * addNode, which enters it in the node list, the lookup by model object and, during a placing
 * pass, the grid used for overlap tests. Adding or clearing nodes raises a generation counter that
 * makes the paint index stale.
 */
#include "diagram/EntityDiagram.h"

#include "diagram/BoxDrawing.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/FittedText.h"
#include "diagram/NodeGrid.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitOutputDevice.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"

#include <algorithm>

namespace modelyard {

DiagramContext::DiagramContext(DiagramView* owner) : owner_(owner) {}

// Only stores the scale. The cells keep their size until computeCellSizes runs again. A value of
// 10 tenths leaves the sample at its measured size.
void DiagramContext::setTextScale(bool fixed, std::uint16_t widthTenths, std::uint16_t heightTenths)
{
    fixedTextScale_ = fixed ? 1 : 0;
    textScaleWidth_ = widthTenths;
    textScaleHeight_ = heightTenths;
}

// The marker is derived from the width, so it is renewed here too. The natural and saved sizes
// stay as they were.
void DiagramContext::setCellSize(std::int32_t width, std::int32_t height)
{
    cellWidth_ = width;
    cellHeight_ = height;
    markerSize_ = markerSizeFor(width);
}

// The range is symmetric, so -32768 becomes -32767. A value of 40000 gives 32767, where a plain
// cast would wrap to -25536.
std::int16_t clampCoordinate(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32767, 32767));
}

Point16 DiagramContext::boxPlaceInRange(std::int32_t x, std::int32_t y) const
{
    // The upper limit is lowered by the box's size so that the far edge fits too: with a width of
    // 200, x = 32700 becomes 32567. A negative size counts as 0, and a huge one cannot push the
    // limit below -32767.
    auto within = [](std::int32_t value, std::int32_t size) {
        return clampCoordinate(std::min(value, std::max(32767 - std::max(size, 0), -32767)));
    };
    return Point16(within(x, cellWidth_), within(y, cellHeight_));
}

std::int32_t DiagramContext::markerSizeFor(std::int32_t cellWidth)
{
    return std::max(cellWidth / 10, 4);
}

// Measures in whatever font the device has selected, so the caller must set it first. Current
// size, natural size and marker are all replaced.
void DiagramContext::computeCellSizes(KitOutputDevice& device)
{
    if (fixedTextScale_) {
        const Size16 sample = device.textSize(KitString(cellScaleSample));
        // Multiplying before dividing keeps the tenths: a sample 80 wide at 15 tenths gives 120.
        cellWidth_ = sample.getWidth() * textScaleWidth_ / 10;
        cellHeight_ = sample.getHeight() * textScaleHeight_ / 10;
        naturalCellWidth_ = cellWidth_;
        naturalCellHeight_ = cellHeight_;
    } else {
        widestName_ = 0;
        // Without an owner or a class list the widest name stays 0; the cell is then 12 wide and
        // its height comes from the sample text.
        if (ItemList* classes = owner_ ? owner_->shownClasses() : nullptr) {
            for (ItemListIter it(*classes); it.valid();) {
                auto* modelClass = static_cast<ModelClass*>(it.advance());
                // Room for the glyphs at the right end of a box's name.
                int width = textSizeOf(device, modelClass->qualifiedName().toKitString()).getWidth();
                // One allowance of 7 covers these three cases even when several hold, and a marker
                // adds 5 more. A template with a marker and a name 100 wide counts as 112, which
                // makes the cell 124 wide.
                if (modelClass->isTemplate() || modelClass->optionInherited() || modelClass->isNotGenerated())
                    width += 7;
                if (modelClass->hasMarker())
                    width += 5;
                widestName_ = std::max(widestName_, width);
            }
        }
        naturalCellWidth_ = widestName_ + 12;
        naturalCellHeight_ = widestName_ / 4 + 6;
        // Height follows width, but a diagram of short names still needs room for a line of text.
        // A widest name of 40 gives 40 / 4 + 6 = 16; with a sample 14 high the least height of 26
        // wins.
        const int least = device.textSize(KitString(cellHeightSample)).getHeight() + 12;
        naturalCellHeight_ = std::max(naturalCellHeight_, least);
        cellWidth_ = naturalCellWidth_;
        cellHeight_ = naturalCellHeight_;
    }
    markerSize_ = markerSizeFor(cellWidth_);
}

// The saving must come first, because computeCellSizes overwrites the cells. A second call before
// the saved cells are put back would save the printer's cells in their place.
void DiagramContext::measureForPrint(KitOutputDevice& printer)
{
    savedCellWidth_ = cellWidth_;
    savedCellHeight_ = cellHeight_;
    computeCellSizes(printer);
}

void DiagramContext::measureAfterFontChange()
{
    KitOutputDevice* canvas = owner_ ? owner_->canvas() : nullptr;
    if (!canvas)
        return;
    // The font is selected before measuring, since computeCellSizes uses the canvas's current one,
    // and it stays selected afterwards.
    canvas->setFont(owner_->nameFont());
    savedCellWidth_ = cellWidth_;
    savedCellHeight_ = cellHeight_;
    computeCellSizes(*canvas);
}

void DiagramContext::updateExtent()
{
    updateBounds();
    Rect16& extent = extentRef();
    if (nodes().count() == 0)
        extent = Rect16(0, 0, 0, 0);
    // The near sides never lie beyond the origin. With a cell 100 wide, a left of 500 gives 0 and
    // a left of 30 gives -70.
    const int left = extent.getLeft() - cellWidth_ > 0 ? 0 : extent.getLeft() - cellWidth_;
    const int top = extent.getTop() - cellHeight_ > 0 ? 0 : extent.getTop() - cellHeight_;
    // The sums are made in 32 bits and clamped afterwards: a right of 32000 with a cell 100 wide
    // gives 33001, which is held at 32767.
    const int right = extent.getRight() + 10 * cellWidth_ + 1;
    const int bottom = extent.getBottom() + 10 * cellHeight_ + 1;
    extent.set(clampCoordinate(left), clampCoordinate(top), clampCoordinate(right), clampCoordinate(bottom));
}

bool DiagramContext::isInRubberBand(const GraphItem& item) const
{
    return owner_ && owner_->inRubberBand(item.bounds());
}

Size16 DiagramContext::textSizeOf(KitOutputDevice& device, const KitString& text)
{
    // A printer measures in its own resolution: only the canvas's sizes are kept.
    if (!owner_ || owner_->canvas() != &device)
        return device.textSize(text);
    return canvasTextSizes_.measure(device, text);
}

EntityDiagram::EntityDiagram(DiagramView* owner) : DiagramContext(owner)
{
    // The natural sizes still have their initial value of 1, so the cell is 1 by 1 and the marker
    // 4 until the first measurement.
    setCellSize(naturalCellWidth(), naturalCellHeight());
}

EntityDiagram::~EntityDiagram()
{
    // Both lists only borrow their model objects, so the entries are detached and not deleted.
    classesToSelect_.detachAll();
    pendingLabels_.detachAll();
    clearPresentation();
}

// Boxes and junctions never become roots here.
bool EntityDiagram::addNode(GraphNode* node)
{
    if (!node)
        return false;
    ++layoutGeneration_;
    nodes().append(node);
    // emplace keeps an existing entry, so a second box of the same model object joins the node
    // list but the lookup still gives the first.
    if (node->kind() == GraphItemKind::box)
        boxes_.emplace(node->modelObject(), static_cast<DiagramNode*>(node));
    // While the grid is set, overlapsOtherNode asks nothing else, so a node left out here would be
    // invisible to it.
    if (placedBoxes_)
        placedBoxes_->add(node);
    return true;
}

void EntityDiagram::clearPresentation()
{
    ++layoutGeneration_;
    // The indexes and the lookup refer to items that are deleted below, so they are emptied in the
    // same call.
    boxIndex_.clear();
    connectorIndex_.clear();
    edges().deleteAll();
    // The edges are gone by now. The nodes' lists still name them and are detached, so that
    // deleting the nodes does not reach them again.
    for (ItemListIter it(nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        node->predecessors().detachAll();
        node->successors().detachAll();
    }
    nodes().deleteAll();
    boxes_.clear();
    decorations().deleteAll();
}

// Junctions count here as well as boxes, and the node itself is skipped, so it may already be in
// the list. The grid replaces the scan of all nodes while a pass places its boxes.
bool EntityDiagram::overlapsOtherNode(const GraphNode& node)
{
    if (placedBoxes_) {
        BusyIndicator::instance().tick();
        return placedBoxes_->meetsOther(node);
    }
    for (ItemListIter it(nodes()); it.valid();) {
        BusyIndicator::instance().tick();
        auto* other = static_cast<GraphNode*>(it.advance());
        if (other != &node && other->bounds().intersects(node.bounds()))
            return true;
    }
    return false;
}

bool EntityDiagram::boxCollides(Point16 position, const GraphItem& item, ItemList& excluded)
{
    const Rect16 r = Rect16::fromPosSize(position, Size16(std::int16_t(item.width()), std::int16_t(item.height())));
    for (ItemListIter it(nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        // indexOf gives 0 for a node that is not in the list. The item itself is not skipped, so a
        // caller testing a box of this diagram must put it among the excluded ones.
        if (node->kind() == GraphItemKind::box && excluded.indexOf(node) == 0 && node->bounds().intersects(r))
            return true;
    }
    return false;
}

// The new box is not in the node list yet; the caller owns it until it is passed to addNode. Null
// comes back for a null class or when the box cannot be allocated.
DiagramNode* EntityDiagram::makeBox(ModelClass* modelClass)
{
    if (!modelClass)
        return nullptr;
    BusyIndicator::instance().tick();
    auto* box = new (std::nothrow) DiagramNode(0, modelClass);
    if (!box)
        return nullptr;
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->appliedViewDefinition() : nullptr;
    ViewPlacement* placement = modelClass->placementIn(definition);
    // A class without a placement starts at the origin, and the search below moves it down from
    // there.
    if (!placement) {
        placement = new ViewPlacement(definition, 0, 0);
        modelClass->placements().append(placement);
    }
    // A model file may hold a place where the box would reach beyond 16 bits.
    const Point16 start = boxPlaceInRange(placement->x, placement->y);
    const int x = start.getX();
    int y = start.getY();
    auto place = [&] {
        box->moveTo(x, y);
        box->setWidth(cellWidth());
        box->setHeight(cellHeight());
    };
    place();
    // The search ends where the next cell would leave the range.
    const int lowest = boxPlaceInRange(x, 32767).getY();
    // A cell height of 0 would never move the box, so it ends the search. When the range is used
    // up the box stays where it is, even over another node.
    while (overlapsOtherNode(*box) && cellHeight() > 0 && y + cellHeight() <= lowest) {
        y += cellHeight();
        place();
    }
    // The place found goes back to the model, so the next rebuild starts from it and not from the
    // old spot.
    placement->x = x;
    placement->y = y;
    place();
    BusyIndicator::instance().tick();
    return box;
}

void EntityDiagram::addClassBox(ModelClass* modelClass)
{
    DiagramView* view = ownerView();
    if (view)
        view->setHoveredBox(nullptr);
    // With no definition applied, every class passed in gets a box.
    if (ViewDefinition* definition = view ? view->appliedViewDefinition() : nullptr) {
        if (!definition->containsClass(modelClass))
            return;
    }
    if (DiagramNode* box = makeBox(modelClass)) {
        box->setMarkValue(0);
        addNode(box);
    }
}

void EntityDiagram::drawBox(DiagramNode& box, ModelClass& modelClass, KitOutputDevice& device)
{
    DiagramView* view = ownerView();
    const bool marked = box.isMarked();
    // A copy, so the changes made for icons and text leave the node's own bounds alone.
    Rect16 r = box.bounds();
    drawClassFrame(device, r, marked, view ? view->currentViewDefinition() : nullptr, view && view->isViewApplied(),
                   modelClass);
    insetBox(r, marked);
    drawClassIcons(device, modelClass, r, r.getHeight(), true);

    KitFont font = view ? view->nameFont() : device.font();
    font.setFillColour(faceColour(marked));
    font.setColour(classNameColour(modelClass, false));
    // The device's font is put back at the end, so a return added in between would leave the box's
    // font selected.
    const KitFont kept = device.setFont(font);
    const KitString name = modelClass.qualifiedName().toKitString();
    // A cell from the fixed scale does not depend on the names, so a name may be too long for it
    // and is fitted and clipped. push and pop keep the clip from affecting later drawing.
    if (hasFixedTextScale()) {
        device.push();
        device.setClipRect(r);
        drawFittedText(device, name, r);
        device.pop();
    } else {
        const Size16 size = textSizeOf(device, name);
        // Centres the name: in a rectangle from 0 to 100 a name 60 wide starts at 20.
        const int x = r.getLeft() + (r.getRight() - r.getLeft() - size.getWidth()) / 2;
        const int y = r.getTop() + (r.getBottom() - r.getTop()) / 2 - size.getHeight() / 2;
        device.drawMeasuredText(Point16(std::int16_t(x), std::int16_t(y)), name, size);
    }
    device.setFont(kept);
}

bool chooseViewFont(DiagramView* view, KitFont& font)
{
    KitFontDialog dialog(nullptr, 0);
    dialog.setTitle(StringCatalog::kitText(1030));
    dialog.setDevice(view ? view->canvas() : nullptr);
    dialog.setFont(font);
    // The font passed in is changed only after OK, so on cancel the caller's value stays as it
    // was.
    if (dialog.execute() != 1)
        return false;
    font = dialog.font();
    return true;
}

bool EntityDiagram::chooseNameFont()
{
    DiagramView* view = ownerView();
    if (!view)
        return false;
    // The dialog works on a copy, and the view gets the font only when one was chosen.
    KitFont font = view->nameFont();
    if (!chooseViewFont(view, font))
        return false;
    view->setNameFont(font);
    return true;
}

// Works like chooseNameFont on the label font. The cells are measured in the name font, so they do
// not depend on this choice.
bool EntityDiagram::chooseLabelFont()
{
    DiagramView* view = ownerView();
    if (!view)
        return false;
    KitFont font = view->labelFont();
    if (!chooseViewFont(view, font))
        return false;
    view->setLabelFont(font);
    return true;
}

}  // namespace modelyard
