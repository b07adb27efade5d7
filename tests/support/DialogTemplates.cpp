/*
 * Serves dialog templates from text files while a ScopedDialogTemplates lives: its constructor
 * stores the folder in a file-level string, because suiteTemplate is installed as a plain function
 * pointer and can carry no state, so two such objects must not overlap.
 */
#include "support/DialogTemplates.h"

#include "kit/KitDialogTemplate.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <optional>

namespace modelyard {
namespace {

std::string templateFolder;

std::optional<std::string> suiteTemplate(std::uint16_t id)
{
    std::string path = templateFolder + "/" + std::to_string(id) + ".txt";
    if (!std::filesystem::exists(path))
        return std::nullopt;
    return readTextFile(path);
}

}  // namespace

ScopedDialogTemplates::ScopedDialogTemplates(std::string folder)
{
    templateFolder = std::move(folder);
    KitDialogTemplate::setTestSource(&suiteTemplate);
}

ScopedDialogTemplates::~ScopedDialogTemplates()
{
    KitDialogTemplate::setTestSource(nullptr);
}

}  // namespace modelyard
