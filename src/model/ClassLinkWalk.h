#pragma once
// Walks along the inheritance links of classes that reach every class once.

#include "foundation/ItemList.h"
#include "model/BaseClassRef.h"
#include "model/ModelClass.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace modelyard {

// Base links made by a source analysis are not checked for cycles, and a class may
// be reached along many paths (a ladder of n classes has 2^n): these walks take
// each class once and do not recurse, so they cost no more than the classes they
// reach, a long chain does not exhaust the stack and a cycle ends.

inline ItemList& baseLinksOf(ModelClass* modelClass)
{
    return modelClass->baseRefs();
}

inline ItemList& derivedLinksOf(ModelClass* modelClass)
{
    return modelClass->derivedRefs();
}

// Visits the class and every class it reaches through the lists that `links` gives
// (baseLinksOf or derivedLinksOf), in no particular order; the visit answers true
// to stop the walk, and the walk then answers true.
template <class Links, class Visit>
bool walkOnce(const ModelClass* start, Links links, Visit visit)
{
    std::unordered_set<const ModelClass*> seen{start};
    std::vector<const ModelClass*> pending{start};
    while (!pending.empty()) {
        const ModelClass* modelClass = pending.back();
        pending.pop_back();
        if (visit(const_cast<ModelClass*>(modelClass)))
            return true;
        for (ItemListIter it(links(const_cast<ModelClass*>(modelClass))); it.valid();) {
            const ModelClass* next = static_cast<BaseClassRef*>(it.advance())->targetClass();
            if (next && seen.insert(next).second)
                pending.push_back(next);
        }
    }
    return false;
}

// The class and every class above it, in the order of a depth-first walk in base
// order: a class before its bases, or (basesFirst) after them.
inline std::vector<ModelClass*> classesUpward(ModelClass& start, bool basesFirst)
{
    struct Step {
        ModelClass* modelClass;
        std::vector<ModelClass*> bases;
        std::size_t next = 0;
    };
    auto basesOf = [](ModelClass& modelClass) {
        std::vector<ModelClass*> bases;
        for (ItemListIter it(modelClass.baseRefs()); it.valid();) {
            if (ModelClass* base = static_cast<BaseClassRef*>(it.advance())->targetClass())
                bases.push_back(base);
        }
        return bases;
    };
    std::vector<ModelClass*> order;
    std::unordered_set<ModelClass*> seen{&start};
    std::vector<Step> path;
    path.push_back({&start, basesOf(start)});
    if (!basesFirst)
        order.push_back(&start);
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next < step.bases.size()) {
            ModelClass* base = step.bases[step.next++];
            if (seen.insert(base).second) {
                if (!basesFirst)
                    order.push_back(base);
                path.push_back({base, basesOf(*base)});
            }
        } else {
            if (basesFirst)
                order.push_back(step.modelClass);
            path.pop_back();
        }
    }
    return order;
}

}  // namespace modelyard
