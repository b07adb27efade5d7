#pragma once
// DiagramView: what a diagram window shows and how, as the document and the diagram
// engine see it; the windows derive from it.

#include "diagram/DiagramArranger.h"
#include "kit/KitFont.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class ClassMember;
class DocumentBase;
class KitOutputDevice;
class ModelClass;
class ViewDefinition;

// A member row chosen in a class node of the graph view.
struct SelectedMemberRecord {
    GraphNode* node;
    ClassMember* member;
};

// The view definition it shows (and whether it shows only that definition's
// classes), its two fonts, the class graph's display options with the graph itself,
// the current item and the chosen member rows. The window behind it repaints on
// refresh and sizes its scroll bars by the extent.
class DiagramView {
public:
    DiagramView() = default;
    virtual ~DiagramView();
    DiagramView(const DiagramView&) = delete;
    DiagramView& operator=(const DiagramView&) = delete;

    DocumentBase* document() const { return document_; }
    void setDocument(DocumentBase* document) { document_ = document; }
    // What the window draws on; none without a window.
    virtual KitOutputDevice* canvas() { return nullptr; }
    // The classes the view shows: its definition's while it shows only those, else
    // the document's.
    ItemList* shownClasses() const;

    ViewDefinition* currentViewDefinition() const { return viewDefinition_; }
    void setViewDefinition(ViewDefinition* view) { viewDefinition_ = view; }
    bool isViewApplied() const { return viewApplied_ != 0; }
    void setViewApplied(bool applied) { viewApplied_ = applied ? 1 : 0; }
    // The view definition whose classes the view shows, or none when it shows all.
    ViewDefinition* appliedViewDefinition() const { return viewApplied_ ? viewDefinition_ : nullptr; }

    const KitFont& nameFont() const { return nameFont_; }
    void setNameFont(const KitFont& font) { nameFont_ = font; }
    const KitFont& labelFont() const { return labelFont_; }
    void setLabelFont(const KitFont& font) { labelFont_ = font; }

    // Class graph options: one node per class, reached again it only gets another
    // edge (675); children sorted by class name (774); code items shown (680).
    bool sharesClassNodes() const { return option675_ != 0; }
    void setSharesClassNodes(bool on) { option675_ = on ? 1 : 0; }
    bool sortsChildren() const { return option774_ != 0; }
    void setSortsChildren(bool on) { option774_ = on ? 1 : 0; }
    bool showsCodeItems() const { return option680_ != 0; }
    void setShowsCodeItems(bool on) { option680_ = on ? 1 : 0; }

    // The class graph, owned; none until it is built.
    DiagramArranger* graph() const { return graph_.get(); }
    void setGraph(std::unique_ptr<DiagramArranger> graph);
    std::unique_ptr<DiagramArranger> takeGraph();

    GraphNode* currentItem() const { return currentItem_; }
    // The entity box under the pointer; none while the boxes are being made.
    GraphNode* hoveredBox() const { return hoveredBox_; }
    void setHoveredBox(GraphNode* box) { hoveredBox_ = box; }
    void setCurrentItem(GraphNode* node) { currentItem_ = node; }
    std::vector<SelectedMemberRecord>& selectedMembers() { return selectedMembers_; }
    // The model objects of the marked nodes of the graph, in node order; a view that
    // draws another diagram answers for its own nodes.
    virtual std::vector<ObjectBase*> collectMarkedObjects() const;

    const Rect16& extent() const { return extent_; }
    virtual void setExtent(const Rect16& extent) { extent_ = extent; }
    // An extent that may reach beyond the 16-bit range (a class graph's); a view
    // without a 32-bit extent keeps it clamped.
    virtual void setDiagramExtent(const DiagramRect& extent) { setExtent(extent.clamped16()); }
    // Mode 0 repaints, 1 refreshes the canvas, 2 rebuilds what is shown.
    virtual void refresh(int mode);
    // Whether the rectangle lies in the rubber band being dragged.
    virtual bool inRubberBand(const Rect16& rect) const;
    // An item's mark changed: the window shows it selected, or no longer.
    virtual void select(GraphItem* item, bool on);
    virtual void deselect(GraphItem* item);

private:
    DocumentBase* document_ = nullptr;
    ViewDefinition* viewDefinition_ = nullptr;
    std::uint8_t viewApplied_ = 0;
    KitFont nameFont_;
    KitFont labelFont_;
    std::uint8_t option675_ = 0;
    std::uint8_t option774_ = 0;
    std::uint8_t option680_ = 0;
    std::unique_ptr<DiagramArranger> graph_;
    GraphNode* currentItem_ = nullptr;
    GraphNode* hoveredBox_ = nullptr;
    std::vector<SelectedMemberRecord> selectedMembers_;
    Rect16 extent_{0, 0, 0, 0};
};

}  // namespace modelyard
