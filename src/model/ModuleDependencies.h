#pragma once
// The modules that the units of a module need, gathered for its include lines.

#include <unordered_set>
#include <vector>

namespace modelyard {

class SourceModule;

// Each module once, in the order it was first asked for.
class ModuleDependencies {
public:
    // None, and a module already gathered, are passed over.
    void add(SourceModule* module)
    {
        if (module && seen_.insert(module).second)
            modules_.push_back(module);
    }
    const std::vector<SourceModule*>& modules() const { return modules_; }

private:
    std::vector<SourceModule*> modules_;
    std::unordered_set<const SourceModule*> seen_;
};

}  // namespace modelyard
