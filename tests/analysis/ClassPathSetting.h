#pragma once
// Sets the class path variable for the length of a test and puts it back.

#include "analysis/JavaImportList.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace modelyard::testing {

class ClassPathSetting {
public:
    explicit ClassPathSetting(const std::string& value)
    {
        if (const char* old = std::getenv(classPathVariable))
            saved_ = old;
        setenv(classPathVariable, value.c_str(), 1);
    }
    ~ClassPathSetting()
    {
        if (saved_)
            setenv(classPathVariable, saved_->c_str(), 1);
        else
            unsetenv(classPathVariable);
    }
    ClassPathSetting(const ClassPathSetting&) = delete;
    ClassPathSetting& operator=(const ClassPathSetting&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace modelyard::testing
