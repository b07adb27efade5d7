#pragma once
// The C++ that the layout generator writes: one layout class per dialog resource
// (a header and a source), and the catalogue of every layout that the tests walk.

#include "LayoutTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard::layouts {

std::string layoutHeader(const Layout& layout);
std::string layoutSource(const Layout& layout);

// The catalogue for the tests: every layout with its row and a maker, and copies of
// the chosen layouts in the namespace modelyard::observed whose members are each
// wrapped in the template `wrapper` (from `wrapperHeader`), so that a test can watch
// them being built and destroyed.
std::string testCatalogue(const LayoutTable& table, std::string_view wrapper, std::string_view wrapperHeader,
                          const std::vector<std::uint16_t>& observed);

}  // namespace modelyard::layouts
