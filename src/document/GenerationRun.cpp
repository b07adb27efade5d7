/*
 * Works out which output files a generate command should offer, lets the user strike some out and
 * writes the rest. generateCode gathers the candidates, turns them into path strings for the
 * choice and gives the kept strings to a Run, which walks the targets in its own fixed order and
 * looks each path up among them. The strings are thus the sole link between the choice and the
 * writing. A failure and the user's Cancel share one flag that is tested between targets.
 */
#include "document/GenerationRun.h"

#include "codegen/BuildRules.h"
#include "codegen/ModuleFiles.h"
#include "codegen/Schema.h"
#include "codegen/TemplateOutputs.h"
#include "document/DocumentShell.h"
#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "model/DocumentBase.h"
#include "model/SourceModule.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/OutputLogService.h"
#include "ui/ProgramShell.h"

#include <unordered_set>

namespace modelyard {
namespace {

using namespace generationTexts;

// What decides whether there is anything to generate: the modules to offer, and whether the schema
// script is due.
struct Candidates {
    std::vector<SourceModule*> modules;
    bool schema = false;
};

Candidates candidatesOf(DocumentBase& document, GenerationMode mode)
{
    Candidates candidates;
    for (ItemListIter it(document.modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (module->isExcludedFromGeneration())
            continue;
        if (mode == GenerationMode::all || module->needsRegeneration())
            candidates.modules.push_back(module);
    }
    if (document.isFlavourC()) {
        const std::int64_t scriptTime = fileModifiedTime(document.schemaText().chars());
        // A time of 0 counts as out of date. With a script time of 100 and a last member change at
        // 120 the script is offered; with both at 120 it is not, unless the mode is all.
        candidates.schema = mode == GenerationMode::all || scriptTime == 0 || scriptTime < document.memberChangeTime();
    }
    return candidates;
}

// These strings are also the keys Run looks up, so a path must be built here exactly as it is
// there. The list order is for display; Run writes the template outputs before the store file.
std::vector<std::string> entriesOf(DocumentBase& document, const Candidates& candidates)
{
    std::vector<std::string> entries;
    for (SourceModule* module : candidates.modules)
        entries.push_back(module->resolvedPath(false).chars());
    if (document.option763())
        entries.push_back(document.altPathTextB().chars);
    if (document.isFlavourB()) {
        entries.push_back(document.outputPathF().chars());
        entries.push_back(document.outputPathD().chars());
        entries.push_back(document.outputPathB().chars());
    }
    if (candidates.schema)
        entries.push_back(document.schemaText().chars());
    return entries;
}

// The targets in their order, each written when the user kept it; a failure or the
// user's Cancel stops the run before the next one.
class Run {
public:
    // The kept entries go into a set, so their order and any duplicates do not matter.
    Run(DocumentBase& document, KitWindow* owner, GenerationMode mode, const std::vector<std::string>& chosen)
        : document_(document), owner_(owner), mode_(mode), chosen_(chosen.begin(), chosen.end()),
          log_(outputLog()), busy_(BusyIndicator::instance())
    {
    }

    // True when every target kept was written.
    bool writeAll()
    {
        // The indicator gets the address of cancel_, so this object must stay alive until
        // busy_.end().
        busy_.begin(programShell().mainWindow(), StringCatalog::kitText(title), 1, &cancel_);
        log_.open(&document_, KitString(generationLogTitle));
        log_.clear();
        log_.appendLine(StringCatalog::kitText(opening));
        writeModules();
        if (document_.isFlavourB()) {
            target(document_.outputPathF().chars(), [&] { return writeTemplateOutput3(document_); });
            target(document_.outputPathD().chars(), [&] { return writeTemplateOutput2(document_); });
            target(document_.outputPathB().chars(), [&] { return writeTemplateOutput1(document_); });
        }
        if (document_.option763()) {
            target(document_.altPathTextB().chars, [&] {
                // The sync reports no result here, so this target always counts as written.
                busy_.setStatus(StringCatalog::text(syncingStore).chars());
                document_.syncStoreFile();
                return true;
            });
        }
        if (document_.isFlavourC())
            target(document_.schemaText().chars(), [&] { return writeSchema(); });
        // A Cancel during the run and a failure both log the stopped text, while the return value
        // reports failures alone.
        const bool complete = !failed_ && !cancel_;
        log_.appendLine(StringCatalog::kitText(complete ? done : stopped));
        log_.release();
        busy_.end();
        return !failed_;
    }

private:
    bool isChosen(const std::string& entry) const { return chosen_.count(entry) != 0; }

    // Every module of the document in list order: the choice names modules by their
    // paths, so a module of a path struck out is passed over too. The files written
    // go in place together after the last one, also when the run stopped early.
    void writeModules()
    {
        ModuleFileBatch batch;
        for (ItemListIter it(document_.modules()); it.valid() && !cancel_;) {
            auto* module = static_cast<SourceModule*>(it.advance());
            if (module->isExcludedFromGeneration() || !isChosen(module->resolvedPath(false).chars()))
                continue;
            log_.appendLine(module->name().toKitString());
            // The name is passed as an argument, not as the format, so a percent sign in it does
            // no harm.
            busy_.setStatus("%s", {module->name().chars()});
            // A failure sets cancel_, which ends the loop after this module.
            if (!batch.write(*module, mode_ == GenerationMode::changed))
                fail();
            busy_.step();
        }
        if (!batch.commit())
            fail();
    }

    // Runs one target outside the module batch. The write function is called only when nothing has
    // failed or been cancelled and the entry was kept, so callers need no checks of their own.
    template <class Write>
    void target(const std::string& entry, Write&& write)
    {
        if (failed_ || cancel_ || !isChosen(entry))
            return;
        log_.appendLine(KitString(entry.c_str()));
        if (!write())
            fail();
        busy_.step();
    }

    bool writeSchema()
    {
        SchemaGenerator generator(programShell().mainWindow(), document_);
        if (generator.run())
            return true;
        // A run can also end without success and without an error of its own; then no box appears,
        // but the target still counts as failed.
        if (generator.failed()) {
            ErrorBox box(owner_, MessageBoxStyle::ok, KitString(generator.errorText().c_str()));
            box.setHelpId(helpSchemaProblem);
            box.execute();
        }
        return false;
    }

    // Sets cancel_ as well, so loops that test that flag alone stop too.
    void fail()
    {
        failed_ = true;
        cancel_ = 1;
    }

    DocumentBase& document_;
    KitWindow* owner_;
    GenerationMode mode_;
    std::unordered_set<std::string> chosen_;
    OutputLogService& log_;
    BusyIndicator& busy_;
    std::uint8_t cancel_ = 0;
    bool failed_ = false;
};

void openInEditor(DocumentBase& document, const DynString& name)
{
    documentShell().openEditorWindow(joinPathChars(document.documentFolder().chars(), name.chars()).chars());
}

}  // namespace

bool generateCode(DocumentBase& document, KitWindow* owner, GenerationMode mode, const OutputChoice& choose)
{
    if (!deleteEmptyModules(owner, document))
        return false;
    // Must come before the file times are read and the files written, since output names can be
    // relative to the document's folder.
    document.enterDocumentFolder();
    const Candidates candidates = candidatesOf(document, mode);
    // Template outputs and the store file are not counted here: they are offered along with
    // modules or a schema script, but do not start a run by themselves.
    if (candidates.modules.empty() && !candidates.schema) {
        NoticeBox box(owner, StringCatalog::kitText(nothingToGenerate));
        box.setHelpId(helpNothingToGenerate);
        box.execute();
        return true;
    }
    std::vector<std::string> entries = entriesOf(document, candidates);
    // The choice edits the list in place; what remains in it is what Run may write.
    if (!choose(owner, entries))
        return false;
    return Run(document, owner, mode, entries).writeAll();
}

void openBuildFile(DocumentBase& document)
{
    openInEditor(document, DynString::fromChars(document.pathTextB().chars));
}

void openResponseFile(DocumentBase& document)
{
    // The response file has no setting of its own: its name is the build file's with the extension
    // replaced.
    openInEditor(document, replaceExtension(document.pathTextB().chars, responseExtension));
}

}  // namespace modelyard
