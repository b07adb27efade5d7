#pragma once
// The shapes of class graph that reach past the 16-bit range in one direction or
// another: a deep chain, a wide fan and a large forest. Each gives, for node i
// (> 0), the node made before it that it hangs under, or -1 for a root.
#include <random>
#include <vector>

namespace modelyard::testing {

struct LargeGraphShape {
    const char* name;
    int count;
    int (*parent)(int i, std::mt19937& random);
};

inline const std::vector<LargeGraphShape>& largeGraphShapes()
{
    static const std::vector<LargeGraphShape> shapes = {
        {"a chain 2000 deep", 2000, [](int i, std::mt19937&) { return i - 1; }},
        {"2000 siblings", 2001, [](int, std::mt19937&) { return 0; }},
        {"a forest of 40000", 40000,
         [](int i, std::mt19937& random) { return random() % 10 == 0 ? -1 : int(random() % unsigned(i)); }},
    };
    return shapes;
}

}  // namespace modelyard::testing
