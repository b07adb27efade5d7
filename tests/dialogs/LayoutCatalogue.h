#pragma once
// The catalogue of every dialog layout for the tests, written by the layout generator
// from the layout table: each layout's row, a maker and its members' windows.

#include "kit/KitDialogTemplate.h"
#include "kit/KitWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

struct CataloguedControl {
    KitControlKind kind;
    std::uint16_t id;
};

struct CataloguedLayout {
    std::uint16_t resource;
    const char* name;
    const char* base;
    bool hidden;
    std::vector<CataloguedControl> controls;
    // Builds the layout as its dialog does: its own resource, released afterwards.
    std::unique_ptr<KitWindow> (*make)(KitWindow* parent);
    // The window of each member, in the order of the controls.
    std::vector<KitWindow*> (*members)(KitWindow& layout);
};

const std::vector<CataloguedLayout>& layoutCatalogue();

// A copy of the layout of the resource whose members are each an Observed<Type>
// (ObservedControl.h); none for a resource that has no observed copy.
std::unique_ptr<KitWindow> makeObservedLayout(std::uint16_t resource, KitWindow* parent);

}  // namespace modelyard
