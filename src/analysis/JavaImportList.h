#pragma once
// The imports and the package of one Java source file under analysis.

#include "foundation/DynString.h"

#include <vector>

namespace modelyard {

// Resolves the simple names that the file uses into qualified names.
class JavaImportList {
public:
    void setPackage(const char* package) { package_.assignChars(package); }
    void addImport(const char* import) { imports_.push_back(DynString::fromChars(import)); }

    // The first import that ends in "." and the name, or equals it; else the
    // package, "." and the name when the file has a package; else the name.
    DynString resolve(const char* name) const;

private:
    DynString package_;
    std::vector<DynString> imports_;
};

}  // namespace modelyard
