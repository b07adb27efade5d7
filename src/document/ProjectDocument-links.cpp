// The project document's dialogs on a diagram's inheritance links and code items,
// and the base classes that the source analysis names.

#include "analysis/JavaImportList.h"
#include "analysis/ModelBuilding.h"
#include "diagram/DiagramGraph.h"
#include "document/ProjectDocument.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"

namespace modelyard {
namespace {

// Null for a missing node, for a node of another kind and for a box whose object is not a class,
// so callers have one test to make.
ModelClass* boxClassOf(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

}  // namespace

bool ProjectDocument::editBaseClassLink(KitWindow* window, GraphEdge* edge)
{
    // Edges run from the base to the derived class; the link itself is looked up on the derived
    // side.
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

void ProjectDocument::addBaseClassByName(ModelClass* modelClass, const char* baseName, std::uint8_t flag)
{
    DynString name = DynString::fromChars(baseName);
    // Trimming comes before the prefix test, which compares from the first character on.
    trimBlanks(name.chars());
    const std::size_t prefixLength = std::strlen(globalScopePrefix);
    if (std::strncmp(name.chars(), globalScopePrefix, prefixLength) == 0)
        name = DynString::fromChars(name.chars() + prefixLength);
    ModelClass* base = findClass(name.chars());
    if (!base) {
        // The import list is asked only after findClass has failed on the name as given; without
        // an import list that name is used unchanged.
        DynString resolved = importList() ? importList()->resolve(name.chars()) : name;
        base = new ModelClass(this);
        base->setModule(analysisModule());
        base->setName(resolved.chars());
        base->setNotGenerated(true);
        analysedClasses().append(base);
        // Module, name and the not-generated mark are set before this call, because classAdded
        // matches member types against the class's name.
        classAdded(base, nullptr);
        setModified(true);
    }
    // A null modelClass still gets the missing base created, just without a link. A base that may
    // not change gets no link either.
    if (modelClass && base->mayChange())
        addBaseLink(base, modelClass, flag, 1, "", 0);
}

}  // namespace modelyard
