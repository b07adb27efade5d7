#pragma once
// RecordingLog: an output log that keeps the titles it was opened with and the lines
// appended, installed for the test's lifetime.

#include "ui/OutputLogService.h"

#include <string>
#include <vector>

namespace modelyard {

class RecordingLog final : public OutputLogService {
public:
    RecordingLog() : previous_(outputLog()) { installOutputLogService(this); }
    ~RecordingLog() override { installOutputLogService(&previous_); }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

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
    // Opened and not yet released.
    int opened = 0;

private:
    OutputLogService& previous_;
};

}  // namespace modelyard
