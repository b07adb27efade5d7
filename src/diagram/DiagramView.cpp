/*
 * Holds the state of a diagram view and answers from it without a window: which classes are shown,
 * which model objects are marked, and who owns the graph. The drawing and selection hooks do
 * nothing here and are left to derived views.
 */
#include "diagram/DiagramView.h"

#include "model/DocumentBase.h"

namespace modelyard {

DiagramView::~DiagramView() = default;

ItemList* DiagramView::shownClasses() const
{
    if (ViewDefinition* definition = appliedViewDefinition())
        return &definition->classList();
    return document_ ? &document_->classes() : nullptr;
}

void DiagramView::setGraph(std::unique_ptr<DiagramArranger> graph)
{
    // The current item and the member rows point to nodes of the old graph, so they are dropped
    // before the assignment deletes it.
    currentItem_ = nullptr;
    selectedMembers_.clear();
    graph_ = std::move(graph);
}

std::unique_ptr<DiagramArranger> DiagramView::takeGraph()
{
    currentItem_ = nullptr;
    selectedMembers_.clear();
    return std::move(graph_);
}

std::vector<ObjectBase*> DiagramView::collectMarkedObjects() const
{
    std::vector<ObjectBase*> objects;
    if (!graph_)
        return objects;
    for (ItemListIter it(graph_->nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        // Nodes sharing a model object each add it, so the result can hold duplicates.
        if (node->isMarked() && node->modelObject())
            objects.push_back(node->modelObject());
    }
    return objects;
}

// Nothing to show without a window.
void DiagramView::refresh(int) {}

bool DiagramView::inRubberBand(const Rect16&) const
{
    return false;
}

// The state alone shows nothing.
void DiagramView::select(GraphItem*, bool) {}
void DiagramView::deselect(GraphItem*) {}

}  // namespace modelyard
