#pragma once
// Observed<Control>: a layout member that notes in a log when it is built and when it
// goes, so that a test can see the order of both.

#include "kit/ResId.h"

#include <cstdint>
#include <typeindex>
#include <utility>
#include <vector>

namespace modelyard {

struct ObservedEvent {
    bool built;
    std::type_index type;
    std::uint16_t id;

    friend bool operator==(const ObservedEvent&, const ObservedEvent&) = default;
};

inline std::vector<ObservedEvent>& observedLog()
{
    static std::vector<ObservedEvent> log;
    return log;
}

template <class Control>
class Observed : public Control {
public:
    template <class Parent, class... Rest>
    Observed(Parent* parent, ResId id, Rest&&... rest) : Control(parent, id, std::forward<Rest>(rest)...), id_(id.id())
    {
        observedLog().push_back({true, typeid(Control), id_});
    }
    ~Observed() { observedLog().push_back({false, typeid(Control), id_}); }

private:
    std::uint16_t id_;
};

}  // namespace modelyard
