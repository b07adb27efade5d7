#pragma once
// The document's tool runs: the tool command run once per source module into the output log.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {

class DocumentBase;
class SourceModule;

// The extension of the file named after a module's first class, beside the
// module's output file: the tool's product, whose age tells whether the module
// needs the tool again.
constexpr const char* toolProductExtension = "o";

// Never the default module or a module excluded from generation; with all set,
// every other module; else a module whose output file exists and whose tool
// product (its first class's simple name with toolProductExtension in the
// output file's folder; a module without classes has none) is missing or older.
bool isToolTarget(SourceModule& module, bool all);

// The tool's argument vector for a module: the words of the document's tool
// texts (infoTextA, a blank, infoTextB, split by CommandLine), then the
// module's output path as one argument of its own, with backslashes as
// slashes. None when the tool texts name no program or hold an unclosed
// quote: then the run logs the line it would have made and runs nothing.
std::optional<std::vector<std::string>> moduleToolArguments(DocumentBase& document, SourceModule& module);

// Commands 695 (all false) and 9210 (all true): in the document folder, the
// tool runs on every tool target in module order into the output log's page
// moduleToolTitle, which ends with string 11235. A run that fails shows only
// in the log; the next module follows.
constexpr const char* moduleToolTitle = "Module tool";
void runModuleTool(DocumentBase& document, bool all);

// Commands 751 (all false) and 9209 (all true): code generation first, as the
// caller passes it in (it answers false when the user cancelled or a file could
// not be written: then no tool runs), then the tool runs as above into the page
// generateToolTitle.
constexpr const char* generateToolTitle = "Generate and run tool";
void generateAndRunModuleTool(DocumentBase& document, const std::function<bool()>& generate, bool all);

}  // namespace modelyard
