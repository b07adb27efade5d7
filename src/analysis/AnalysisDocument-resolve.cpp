// Include and import resolution: class names turned into class files found along
// the document's folders or fetched by URL, read, and analysed as their source or
// as a library module of their declarations.
#include "analysis/AnalysisDocument.h"

#include "analysis/AnalysisProgress.h"
#include "analysis/ClassFileReading.h"
#include "analysis/FetchedUrlCache.h"
#include "analysis/JavaImportList.h"
#include "analysis/UrlFetchContext.h"
#include "model/SourceModule.h"
#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "platform/TemporaryFile.h"
#include "platform/UrlFetcher.h"
#include "ui/OutputLogService.h"

#include <strings.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace modelyard {
namespace {

// A name holding it is a URL.
constexpr std::string_view urlMark = "://";
// A name holding it is a path; any other name of a class is dotted.
constexpr char pathMark = KitFileEntry::separator;
constexpr char nameSeparator = '.';
constexpr std::uint32_t fileCannotBeOpened = 1107;

// The output page of the lines below.
constexpr const char* resolutionLogTitle = "Analysis";

constexpr const char* resolvingStatus = "Resolving class";
constexpr const char* readingStatus = "Reading class file";
constexpr const char* fetchingStatus = "Fetching class file";

constexpr const char* notFoundText = ": ";
constexpr const char* checkFailedText = ": the URL cannot be reached: ";
constexpr const char* fetchFailedText = ": the class file cannot be fetched: ";
constexpr const char* noConnectionText = "no connection.";
constexpr const char* statusLeadText = "the server answered ";
constexpr const char* statusCloseText = ".";
constexpr const char* openFailedText = ": the class file cannot be opened.";
constexpr const char* readFailedText = ": this is not a class file that can be read.";
constexpr const char* fetchedOpenFailedText = ": the fetched class file cannot be opened.";
constexpr const char* fetchedReadFailedText = ": the fetched file is not a class file that can be read.";

bool isUrl(const char* name)
{
    return std::string_view(name).find(urlMark) != std::string_view::npos;
}

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A dotted class name (a.b.C, or a.b.C.class) as the relative path of its class
// file, a/b/C.class; a path or URL stays as it is.
std::string classFilePath(const char* name)
{
    std::string path(name);
    if (path.find(pathMark) != std::string::npos)
        return path;
    const std::string_view extension = JavaImportList::classFileExtension;
    if (endsWith(path, extension))
        path.resize(path.size() - extension.size());
    for (char& c : path)
        if (c == nameSeparator)
            c = pathMark;
    return path.append(extension);
}

// The absolute path of the name along the ';'-separated list, or empty.
std::string foundAlong(const std::string& name, const DynString& list)
{
    const DynString found = findFileOnPath(name.c_str(), list.chars());
    return found.length() == 0 ? std::string() : std::string(absolutePathOf(found).chars());
}

// Along the directory list, then the document folder, or empty.
std::string foundAlongLists(AnalysisDocument& document, const char* name)
{
    const DynString found = locateAlongLists(document, name);
    return found.length() == 0 ? std::string() : std::string(absolutePathOf(found).chars());
}

// The log line of a failed URL check or fetch; the URL without user and password.
std::string urlFailureLine(const std::string& url, const char* what, int status)
{
    std::string line = UrlFetcher::urlForLog(url) + what;
    if (status < 1)
        return line + noConnectionText;
    return line + statusLeadText + std::to_string(status) + statusCloseText;
}

void logResolution(AnalysisDocument& document, const std::string& line)
{
    OutputLogService& log = outputLog();
    const bool inUse = log.isHeld();
    log.open(&document, KitString(resolutionLogTitle));
    log.appendLine(KitString(line));
    // A log that a run holds stays held; one opened for this line alone is let go.
    if (!inUse)
        log.release();
}

void showStatus(AnalysisDocument& document, const char* status)
{
    if (AnalysisProgress* progress = document.progressWindow())
        progress->setStatus(status);
}

std::string_view serverHost()
{
    const KitString& host = urlFetchContext().serverName();
    return std::string_view(host.chars(), host.length());
}

// Asked once in the program run; a failure is logged when it is asked.
bool checkUrlOnce(AnalysisDocument& document, const char* url)
{
    FetchedUrlCache& cache = urlFetchContext().fetchedUrls();
    if (const FetchedUrlEntry* known = cache.find(url))
        return known->reachable;
    const int status = cache.fetcher().checkUrl(url, serverHost(), urlFetchContext().serverPort());
    cache.add(url, status == 200);
    if (status != 200)
        logResolution(document, urlFailureLine(url, checkFailedText, status));
    return status == 200;
}

// Reads the class file at the path, or takes its reading from the run's read-ahead;
// failures are logged under the shown name (the path, or the URL of a fetched file).
bool readClassFileAt(AnalysisDocument& document, const char* path, const std::string& shownName,
                     ClassFileReading& reading, bool fetched)
{
    std::optional<ClassFileReading> readAhead;
    if (ClassFileReadAhead* ahead = document.classFileReadAhead(); ahead && !fetched)
        readAhead = ahead->take(path);
    reading = readAhead ? std::move(*readAhead) : readClassFile(path);
    if (reading.outcome == ClassFileReading::Outcome::notOpened)
        logResolution(document, shownName + (fetched ? fetchedOpenFailedText : openFailedText));
    else if (reading.outcome == ClassFileReading::Outcome::notReadable)
        logResolution(document, shownName + (fetched ? fetchedReadFailedText : readFailedText));
    return reading.analysable();
}

// Among the queued files: a URL exactly, a path as a path.
bool isQueued(AnalysisDocument& document, const std::string& key)
{
    const bool url = isUrl(key.c_str());
    const KitFileEntry path{KitString(key)};
    for (const DynString& entry : document.queuedFiles().entries()) {
        if (std::strcmp(entry.chars(), key.c_str()) == 0)
            return true;
        if (!url && !isUrl(entry.chars()) && path.sameAs(KitFileEntry(entry.toKitString())))
            return true;
    }
    return false;
}

// The module of the source file's path, or a new one excluded from generation.
SourceModule* libraryModuleFor(AnalysisDocument& document, const char* sourceName)
{
    if (SourceModule* module = document.findModuleByPath(sourceName))
        return module;
    SourceModule* module = newModuleForPath(document, sourceName);
    module->setExcludedFromGeneration(1);
    return module;
}

// A class a.b.C fetched from .../a/b/C.class: the classes it names lie below the
// root of its package folders, not below its own folder.
void adoptPackageRoot(AnalysisDocument& document, const ClassFileReading& reading)
{
    std::string folder = reading.className;
    const std::size_t lastDot = folder.rfind(nameSeparator);
    if (lastDot == std::string::npos)
        return;
    folder.resize(lastDot + 1);
    for (char& c : folder)
        if (c == nameSeparator)
            c = pathMark;
    const std::string_view base = document.urlBase().chars();
    if (base.size() > folder.size() && endsWith(base, folder))
        document.urlBase().chars()[base.size() - folder.size()] = '\0';
}

// The classes the class file names, but not the class itself, each at most once
// in the run.
void queueReferencedClasses(AnalysisDocument& document, const ClassFileReading& reading)
{
    const std::string& names = reading.referencedClasses;
    const std::string& self = reading.className;
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find('\n', start);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == self)
            continue;
        const std::string queued = std::string(document.urlBase().chars()) + classFilePath(name.c_str());
        if (document.analysedFiles().contains(queued.c_str()) || document.queuedFiles().contains(queued.c_str()))
            continue;
        document.queuedFiles().addAtHead(queued.c_str());
        if (AnalysisProgress* progress = document.progressWindow())
            progress->addWaiting(queued.c_str());
    }
}

// Reads the class file of a class not analysed before in this run, under its key
// (URL or full path), and analyses its source or its declarations.
void analyseClassFile(AnalysisDocument& document, const char* name, const std::string& path, const std::string& key,
                      bool fetched)
{
    AnalysisProgress* progress = document.progressWindow();
    const std::string savedFile = document.analysedFile().chars;
    document.analysedFile().assign(name);
    const std::int32_t savedDepth = document.depth();
    if (progress) {
        progress->addOpened(name);
        progress->setCurrentFile(key.c_str());
    }
    document.setDepth(1);
    if (progress)
        progress->setCount(1);
    document.analysedFiles().addAtHead(key.c_str());

    ClassFileReading reading;
    const bool read = fetched ? document.readFetchedClassFile(path.c_str(), reading)
                              : document.readLocalClassFile(key.c_str(), reading);
    if (read) {
        if (fetched)
            adoptPackageRoot(document, reading);
        const std::string source = foundAlongLists(document, reading.sourceName.c_str());
        if (!source.empty()) {
            document.analyseSourceFile(source.c_str(), true);
        } else {
            const bool savedLibrary = AnalysisDocument::analysingLibraryClasses();
            AnalysisDocument::setAnalysingLibraryClasses(true);
            document.analyseModuleText(libraryModuleFor(document, reading.sourceName.c_str()),
                                       reading.declarationText.c_str());
            AnalysisDocument::setAnalysingLibraryClasses(savedLibrary);
        }
        if (document.analysisMode() != AnalysisMode::queuedOnly)
            queueReferencedClasses(document, reading);
    }

    document.setDepth(savedDepth);
    document.analysedFile().assign(savedFile.c_str());
    if (progress) {
        progress->markFinished(name);
        progress->setCurrentFile(savedFile.c_str());
        progress->setCount(savedDepth);
    }
}

}  // namespace

void AnalysisDocument::analyseFile(const char* name, bool explicitly)
{
    setUrlBase(name);
    const char* extension = extensionOf(name);
    if (extension && strcasecmp(extension, JavaImportList::classFileExtension) == 0)
        resolveClass(name, explicitly);
    else
        analyseSourceFile(name, explicitly);
    if (progressWindow())
        progressWindow()->markFinished(name);
}

DynString AnalysisDocument::composeClassUrl(const char* name)
{
    const std::size_t baseLength = urlBase().length();
    if (std::strncmp(name, urlBase().chars(), baseLength) == 0)
        return DynString::fromChars(name);
    DynString url = urlBase();
    url.appendChars(name);
    return url;
}

void AnalysisDocument::setUrlBase(const char* name)
{
    if (isUrl(name) && checkUrlOnce(*this, name)) {
        setUrlMode(1);
        const char* slash = std::strrchr(name, '/');
        urlBase().assignChars(name);
        if (slash)
            urlBase().chars()[slash - name + 1] = '\0';
    } else {
        setUrlMode(0);
        urlBase().assignChars("");
    }
}

bool AnalysisDocument::checkClassUrl(const char* name)
{
    if (!urlMode())
        return false;
    return checkUrlOnce(*this, composeClassUrl(name).chars());
}

std::optional<TemporaryFile> AnalysisDocument::fetchClassFile(const char* name)
{
    if (!urlMode())
        return std::nullopt;
    std::optional<TemporaryFile> file = TemporaryFile::create("modelyard-class");
    if (!file)
        return std::nullopt;
    const DynString url = composeClassUrl(name);
    UrlFetchContext& context = urlFetchContext();
    const int status =
        context.fetchedUrls().fetcher().fetchUrl(url.chars(), serverHost(), context.serverPort(), file->path());
    if (status != 200) {
        logResolution(*this, urlFailureLine(url.chars(), fetchFailedText, status));
        return std::nullopt;
    }
    return file;
}

bool AnalysisDocument::readLocalClassFile(const char* path, ClassFileReading& reading)
{
    showStatus(*this, readingStatus);
    return readClassFileAt(*this, path, path, reading, false);
}

bool AnalysisDocument::readFetchedClassFile(const char* name, ClassFileReading& reading)
{
    showStatus(*this, fetchingStatus);
    std::optional<TemporaryFile> file = fetchClassFile(name);
    if (!file)
        return false;
    return readClassFileAt(*this, file->path().c_str(), UrlFetcher::urlForLog(composeClassUrl(name).chars()), reading,
                           true);
}

bool AnalysisDocument::isAnalysed(const char* name)
{
    const KitFileEntry path(KitString(name ? name : ""));
    for (const DynString& entry : analysedFiles().entries())
        if (path.sameAs(KitFileEntry(entry.toKitString())))
            return true;
    return false;
}

std::unique_ptr<FileStream> AnalysisDocument::openFoundFile(const char* name, FileAccess access, FileSharing sharing,
                                                            const DynString& list)
{
    const DynString found = findFileOnPath(name, list.chars());
    if (found.length() == 0)
        return nullptr;
    return openFileShared(found.chars(), access, sharing);
}

void AnalysisDocument::resolveClass(const char* name, bool explicitly)
{
    AnalysisProgress* progress = progressWindow();
    if (progress) {
        progress->setCurrentFile(name);
        progress->setStatus(resolvingStatus);
    }
    // Resolved before in this run (two sources import it): nothing to look for.
    if (analysedFiles().contains(name))
        return;
    const std::string path = classFilePath(name);
    // A class found along the class path is never fetched.
    std::string onClassPath;
    if (!isUrl(name))
        onClassPath = foundAlong(path, classPathFromEnvironment());
    const bool fetchable = onClassPath.empty() && checkClassUrl(path.c_str());
    std::string found;
    if (!fetchable)
        found = foundAlongLists(*this, path.c_str());
    const std::string key = fetchable ? std::string(composeClassUrl(path.c_str()).chars()) : found;
    if (analysisMode() == AnalysisMode::queuedOnly && !explicitly) {
        const std::string full = key.empty() ? onClassPath : key;
        if (full.empty())
            return;
        if (!isQueued(*this, full)) {
            if (progress) {
                progress->setCurrentFile(analysedFile().chars);
                progress->setCount(depth());
            }
            return;
        }
    }
    if (key.empty()) {
        if (explicitly)
            logResolution(*this, std::string(name) + notFoundText + StringCatalog::text(fileCannotBeOpened).chars());
    } else if (!analysedFiles().contains(key.c_str())) {
        analyseClassFile(*this, name, path, key, fetchable);
    }
    if (!analysedFiles().contains(name))
        analysedFiles().addAtHead(name);
}

}  // namespace modelyard
