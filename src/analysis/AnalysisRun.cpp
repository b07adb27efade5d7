// Analysis runs: the queue of names, the progress window and the tidying up after
// the files of a list or of a names text were read.

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisProgress.h"
#include "analysis/AnalysisProgressWindows.h"
#include "analysis/ClassFileReading.h"
#include "analysis/JavaImportList.h"
#include "model/SourceModule.h"
#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitWindow.h"
#include "ui/OutputLogService.h"
#include "ui/ProgramShell.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace modelyard {
namespace {

constexpr const char* logTitle = "Analysis";
constexpr std::uint32_t textDone = 11235;

// The directory list's entries, each once, in the order they first come.
std::vector<std::string> directoryEntries(const char* list)
{
    std::vector<std::string> entries;
    for (const char* start = list;;) {
        const char* end = std::strchr(start, ';');
        std::string entry = end ? std::string(start, end) : std::string(start);
        if (!entry.empty() && std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(std::move(entry));
        if (!end)
            return entries;
        start = end + 1;
    }
}

// The key under which the run reads a chosen class file ahead: its absolute path,
// as its resolution finds it; none for a name that is not an absolute path of a
// class file (a URL, a relative name, a source).
std::optional<std::string> readAheadKey(const DynString& name)
{
    const char* extension = extensionOf(name.chars());
    if (name.chars()[0] != '/' || !extension || strcasecmp(extension, JavaImportList::classFileExtension) != 0)
        return std::nullopt;
    return std::string(absolutePathOf(name).chars());
}

// What a run holds from its start to its end: the owner's window disabled, the
// autosave held, the progress window shown and recorded as the modal dialog, and the
// answers of its file searches (the run sees the folders as they were when it first
// looked). Every way out of the run gives them back.
class RunFrame {
public:
    explicit RunFrame(AnalysisDocument& document) : document_(document)
    {
        document.setCancelRequested(false);
        KitApplication* library = KitApplication::instance();
        disabled_ = library ? library->activeWindow() : nullptr;
        if (disabled_)
            disabled_->enable(false);
        programShell().suspendAutosave();
        window_ = analysisProgressWindows().open(disabled_, document);
        document.setProgressWindow(window_);
        document.queuedFiles().clear();
        document.analysedFiles().clear();
    }
    ~RunFrame()
    {
        document_.setProgressWindow(nullptr);
        if (disabled_)
            disabled_->enable(true);
        if (window_)
            analysisProgressWindows().close(window_);
        programShell().resumeAutosave();
    }
    RunFrame(const RunFrame&) = delete;
    RunFrame& operator=(const RunFrame&) = delete;

    // Shown in the window, if the run has one.
    void addWaiting(const char* name)
    {
        if (window_)
            window_->addWaiting(name);
    }

    // Each front entry is analysed (none once the run was cancelled) and then leaves
    // the queue: that very entry, whatever the analysis has put in front of it. The
    // class files among the entries are read ahead on worker threads meanwhile; the
    // model is built here alone, in the queue's order.
    void workOffQueue()
    {
        const std::list<DynString>& queue = document_.queuedFiles().entries();
        std::vector<std::string> classFiles;
        for (const DynString& name : queue) {
            if (std::optional<std::string> key = readAheadKey(name))
                classFiles.push_back(std::move(*key));
        }
        ClassFileReadAhead readAhead(std::move(classFiles));
        document_.setClassFileReadAhead(&readAhead);
        while (!queue.empty()) {
            const auto entry = queue.begin();
            const DynString name = *entry;
            if (!document_.cancelRequested())
                document_.analyseFile(name.chars(), true);
            document_.queuedFiles().erase(entry);
            if (std::optional<std::string> key = readAheadKey(name))
                readAhead.letGo(*key);
        }
        document_.setClassFileReadAhead(nullptr);
        document_.analysedFiles().clear();
    }

private:
    AnalysisDocument& document_;
    const PathProbeScope probes_;
    KitWindow* disabled_ = nullptr;
    AnalysisProgress* window_ = nullptr;  // from the progress windows, given back to them
};

}  // namespace

bool AnalysisDocument::analyseFileList(const std::vector<DynString>& files, KitWindow* owner)
{
    const std::vector<std::string> directories = directoryEntries(directoryList().chars());
    RunFrame frame(*this);
    // The window lists them in the order they are read.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        queuedFiles().addAtHead(file->chars());
    for (const DynString& file : files)
        frame.addWaiting(file.chars());
    DynString rewritten;
    for (const std::string& directory : directories) {
        rewritten.appendChars(directory.c_str());
        rewritten.appendChars(";");
    }
    directoryList() = rewritten;

    OutputLogService& log = outputLog();
    log.open(this, KitString(logTitle));
    log.clear();
    setViewUpdates(false);
    enterDocumentFolder();
    frame.workOffQueue();
    setViewUpdates(true);
    log.appendLine(StringCatalog::kitText(textDone));
    log.release();
    analysedClasses().detachAll();
    analysisListA().detachAll();
    deleteEmptyModules(owner, *this);
    return true;
}

bool AnalysisDocument::analyseNamedFiles(const char* folder, const char* names, KitWindow* owner)
{
    RunFrame frame(*this);
    if (folder && *folder)
        setCurrentDirectory(folder);
    setViewUpdates(false);
    if (!std::strchr(names, ' ')) {
        analyseFile(names, true);
    } else {
        for (const char* start = names;;) {
            const char* end = std::strchr(start, ' ');
            const std::string name = end ? std::string(start, end) : std::string(start);
            // Blanks in a row give no empty name to read.
            if (!name.empty()) {
                queuedFiles().addAtHead(name.c_str());
                frame.addWaiting(name.c_str());
            }
            if (!end)
                break;
            start = end + 1;
        }
        frame.workOffQueue();
    }
    setViewUpdates(true);
    deleteEmptyModules(owner, *this);
    return true;
}

}  // namespace modelyard
