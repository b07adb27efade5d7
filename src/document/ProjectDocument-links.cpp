// The project document's dialogs on a diagram's inheritance links and code items.

#include "diagram/DiagramGraph.h"
#include "document/ProjectDocument.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"

namespace modelyard {
namespace {

ModelClass* boxClassOf(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

}  // namespace

bool ProjectDocument::editBaseClassLink(KitWindow* window, GraphEdge* edge)
{
    ModelClass* base = edge ? boxClassOf(edge->from()) : nullptr;
    ModelClass* derived = edge ? boxClassOf(edge->to()) : nullptr;
    if (!base || !derived)
        return false;
    BaseClassRef* link = derived->findBaseRef(base);
    if (!link)
        return false;
    link->openEditor(window, *base, *derived);
    return true;
}

bool ProjectDocument::chooseCodeItemModules(KitWindow* window, GraphNode* node)
{
    auto* item = node && node->kind() == GraphItemKind::codeItem ? dynamic_cast<ClassCodeItem*>(node->modelObject())
                                                                   : nullptr;
    if (!item)
        return false;
    item->openModulesDialog(window);
    return true;
}

}  // namespace modelyard
