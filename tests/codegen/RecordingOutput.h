#pragma once
// What the module writer says outside the file: the output log's lines, and an
// environment variable (the class path) set for one test.

#include "ui/OutputLogService.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {

// The log's lines while it lives, and whether each opening was let go again.
class RecordingLog final : public OutputLogService {
public:
    RecordingLog() : previous_(outputLog()) { installOutputLogService(this); }
    ~RecordingLog() override { installOutputLogService(&previous_); }

    void open(ObjectBase*, const KitString& title) override
    {
        titles.push_back(title.chars());
        ++opened;
    }
    bool appendLine(const KitString& line) override
    {
        lines.push_back(line.chars());
        return true;
    }
    void release() override { --opened; }

    std::vector<std::string> titles;
    std::vector<std::string> lines;
    int opened = 0;

private:
    OutputLogService& previous_;
};

// The environment variable as the test sets it (unset for none), restored after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace modelyard
