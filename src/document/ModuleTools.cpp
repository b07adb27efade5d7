/*
 * Walks the document's modules, picks those that need the tool, or with all set every module not
 * excluded, and runs the tool on each with its output in the log. Both commands enter the document
 * folder first and share one loop; the generating one stops before that loop when generation
 * answers false, so the log page stays as it was. Each module is tested just before its own run,
 * so the file times compared are those that generation left behind.
 */
#include "document/ModuleTools.h"

#include "model/ClassUnit.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"
#include "platform/CommandLine.h"
#include "ui/OutputLogService.h"

#include <algorithm>

namespace modelyard {

namespace {

constexpr std::uint32_t closingText = 11235;

// The first class unit in unit order, whatever other kinds stand before it; null when the module
// holds no class.
ModelClass* firstClass(SourceModule& module)
{
    for (ItemListIter it(module.units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == ModuleUnitKind::classUnit)
            return static_cast<ClassUnit*>(unit)->modelClass();
    }
    return nullptr;
}

void runOnTargets(DocumentBase& document, const char* title, bool all)
{
    OutputLogService& log = outputLog();
    log.open(&document, KitString(title));
    log.clear();
    document.forEachModule([&](SourceModule* module) -> long {
        if (!isToolTarget(*module, all))
            return 0;
        std::optional<std::vector<std::string>> arguments = moduleToolArguments(document, *module);
        if (arguments) {
            log.runTool(*arguments);
        } else {
            // Nothing to run: the line shows what the tool texts make.
            log.appendLine(KitString(std::string(document.infoTextA().chars()) + " " + document.infoTextB().chars() +
                                     " " + module->filePath().chars()));
        }
        return 0;
    });
    log.appendLine(StringCatalog::kitText(closingText));
    log.release();
}

}  // namespace

bool isToolTarget(SourceModule& module, bool all)
{
    if (module.isExcludedFromGeneration())
        return false;
    // Exclusion is tested before this, so all cannot bring an excluded module back; it skips just
    // the file checks below.
    if (all)
        return true;
    const char* output = module.filePath().chars();
    if (!*output || !fileExists(output))
        return false;
    ModelClass* modelClass = firstClass(module);
    if (!modelClass)
        return true;
    DynString folder;
    DynString name;
    // For out/shapes.cpp whose first class is Shape, the product looked for is out/Shape.o: the
    // class gives the name, not the file.
    splitPath(module.filePath(), folder, name);
    DynString productName = modelClass->simpleName();
    productName.appendChars(".");
    productName.appendChars(toolProductExtension);
    DynString product = joinPathChars(folder.chars(), productName.chars());
    if (!fileExists(product.chars()))
        return true;
    // Strictly older: a product with the same time as the output file counts as current.
    return fileModifiedTime(product.chars()) < fileModifiedTime(output);
}

std::optional<std::vector<std::string>> moduleToolArguments(DocumentBase& document, SourceModule& module)
{
    std::string tool = std::string(document.infoTextA().chars()) + " " + document.infoTextB().chars();
    std::optional<std::vector<std::string>> arguments = CommandLine::split(tool);
    // Without a program the module's own file would be run.
    if (!arguments || arguments->empty())
        return std::nullopt;
    std::string path = module.filePath().chars();
    std::replace(path.begin(), path.end(), '\\', '/');
    // Added after the split, so a path with blanks stays one argument.
    arguments->push_back(path);
    return arguments;
}

void runModuleTool(DocumentBase& document, bool all)
{
    document.enterDocumentFolder();
    runOnTargets(document, moduleToolTitle, all);
}

void generateAndRunModuleTool(DocumentBase& document, const std::function<bool()>& generate, bool all)
{
    document.enterDocumentFolder();
    if (!generate())
        return;
    runOnTargets(document, generateToolTitle, all);
}

}  // namespace modelyard
