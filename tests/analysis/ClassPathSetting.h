#pragma once
// Sets the class path variable for the length of a test and puts it back.

#include "analysis/JavaImportList.h"
#include "support/ScopedVariable.h"

#include <string>

namespace modelyard::testing {

class ClassPathSetting : public ScopedVariable {
public:
    explicit ClassPathSetting(const std::string& value) : ScopedVariable(classPathVariable, value.c_str()) {}
};

}  // namespace modelyard::testing
