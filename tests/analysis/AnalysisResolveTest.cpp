// Class resolution in an analysis run: classes found along the folder lists or
// the class path, class files fetched by URL through a stand-in server, what is
// analysed (the source, or the declarations as library code), what is queued,
// and what is logged.
#include "analysis/AnalysisDocument.h"

#include "AnalysisFixture.h"
#include "ClassFileBytes.h"
#include "ClassPathSetting.h"
#include "analysis/AnalysisProgress.h"
#include "analysis/FetchedUrlCache.h"
#include "analysis/JavaClassFile.h"
#include "analysis/JavaImportList.h"
#include "app/Application.h"
#include "app/OutputLog.h"
#include "model/SourceModule.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "support/TestFolder.h"
#include "ui/PaneHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

namespace fs = std::filesystem;
using testing::be16;
using testing::ClassBuilder;
using testing::ClassPathSetting;

// Serves the files it holds; every other URL answers 404. Records what it is asked.
class FakeServer : public UrlFetchService {
public:
    // Answers from the statuses first, so that a test can make a URL fail in a chosen way. Without
    // an entry there, a file held for the URL gives 200 and anything else 404.
    int checkUrl(std::string_view url, std::string_view serverHost, int serverPort) override
    {
        checked.emplace_back(url);
        // Joined as host:port, the form in which a test compares it with the server name and port
        // of the application.
        hosts.emplace_back(std::string(serverHost) + ":" + std::to_string(serverPort));
        const auto status = statuses.find(std::string(url));
        if (status != statuses.end())
            return status->second;
        return files.count(std::string(url)) ? 200 : 404;
    }
    // Records the request before deciding, so failed fetches are counted too. A fetchStatus other
    // than 200 fails the fetch even for a file that is held; otherwise the held bytes are written
    // over the local file.
    int fetchUrl(std::string_view url, std::string_view, int, const std::string& localFileName) override
    {
        fetched.emplace_back(url);
        localFiles.push_back(localFileName);
        EXPECT_TRUE(fs::exists(localFileName)) << "the temporary file is made before the fetch";
        if (fetchStatus != 200)
            return fetchStatus;
        const auto file = files.find(std::string(url));
        if (file == files.end())
            return 404;
        writeTextFile(localFileName, file->second);
        return 200;
    }

    std::map<std::string, std::string> files;
    std::map<std::string, int> statuses;
    // Applies to fetches only: with 503 here a held file still passes checkUrl with 200, and the
    // failure shows up in the fetch itself.
    int fetchStatus = 200;
    std::vector<std::string> checked;
    std::vector<std::string> hosts;
    std::vector<std::string> fetched;
    // The names stay here after the files are gone, which lets a test check that each temporary
    // file was removed.
    std::vector<std::string> localFiles;
};

// Counts whole lines only: "opened p.Q" does not match "opened p.Q2".
int count(const RecordingProgress& progress, const std::string& line)
{
    return static_cast<int>(std::count(progress.calls.begin(), progress.calls.end(), line));
}

// Source files are recorded, not read, so that the resolution is seen on its own.
class ResolveDocument : public ProjectDocument {
public:
    void analyseSourceFile(const char* name, bool explicitly) override
    {
        sources.push_back(std::string(name) + (explicitly ? " (explicit)" : ""));
    }
    std::vector<std::string> sources;
};

// Copies the entries in list order, head first, so a name put in with addAtHead comes before those
// already there.
std::vector<std::string> entriesOf(AnalysisFileList& list)
{
    std::vector<std::string> entries;
    for (const DynString& entry : list.entries())
        entries.emplace_back(entry.chars());
    return entries;
}

// A class file of the class (internal name) that names its source file and, in a
// field and a method, the other classes.
std::string classFileBytes(const std::string& internalName, const std::string& sourceFile,
                           const std::vector<std::string>& fieldTypes = {})
{
    // The SourceFile attribute holds the two-byte index of a text in the constant pool, hence be16
    // around utf8. An empty source name leaves the attribute out. Each field type is used twice:
    // "p/R" gives field f0 of type "Lp/R;" and method m0 with "()Lp/R;", so a reader meets the
    // class more than once.
    ClassBuilder builder;
    if (!sourceFile.empty())
        builder.attribute("SourceFile", be16(builder.utf8(sourceFile)));
    for (std::size_t i = 0; i < fieldTypes.size(); ++i) {
        builder.field(0x0001, "f" + std::to_string(i), "L" + fieldTypes[i] + ";");
        builder.method(0x0001, "m" + std::to_string(i), "()L" + fieldTypes[i] + ";");
    }
    return builder.bytes(0x0021, internalName, "java/lang/Object");
}

class AnalysisResolveTest : public ::testing::Test {
protected:
    // Gives each test its own folders: class files go below "sources", the one folder in the list,
    // and sources go into "document". The fake server replaces the application's fetcher until the
    // destructor puts the old one back.
    AnalysisResolveTest() : classPath("")
    {
        initScannerTables();
        OutputLog::setPaneHost(&host);
        auto fake = std::make_unique<FakeServer>();
        // The pointer is taken before the move. Afterwards the application's URL cache owns the
        // fake, and the pointer holds until the destructor sets the previous fetcher.
        server = fake.get();
        previousFetcher = Application::instance().fetchedUrls().setFetcher(std::move(fake));
        document.ensureDefaultModule();
        document.documentFolder().assignChars(folder.file("document").c_str());
        fs::create_directories(folder.file("document"));
        document.directoryList().assignChars((folder.file("sources") + ";").c_str());
        fs::create_directories(folder.file("sources"));
        document.setProgressWindow(&progress);
        // The cache keeps every URL for the program run: each test asks its own.
        base = std::string("http://") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".test/lib/";
    }
    // The order matters. The progress object is declared after the document and so dies before it,
    // which is why the document must let go of it here. The log is closed and the pending events
    // are worked off while the pane host is still set; only then is the host taken away.
    ~AnalysisResolveTest() override
    {
        document.setProgressWindow(nullptr);
        Application::instance().fetchedUrls().setFetcher(std::move(previousFetcher));
        OutputLog::closeInstance();
        KitApplication::instance()->processPendingEvents();
        OutputLog::setPaneHost(nullptr);
    }

    // Without a log the answer is an empty text, so comparing with "" also covers the case where
    // no log was opened at all.
    static std::string logText()
    {
        return OutputLog::instance() ? readTextFile(OutputLog::instance()->filePath()) : std::string();
    }
    // Writes the bytes under the folder, making its folders.
    std::string place(const std::string& relative, const std::string& bytes)
    {
        const std::string path = folder.file(relative);
        fs::create_directories(fs::path(path).parent_path());
        writeTextFile(path, bytes);
        return path;
    }
    // Searches by file path, not by module name: the two differ for a library module, whose path
    // is "Q.java" while its name may be "Q_1".
    SourceModule* moduleWithPath(const char* path) { return document.findModuleByPath(path); }
    int moduleCount()
    {
        int count = 0;
        document.forEachModule([&](SourceModule*) -> long {
            ++count;
            return 0;
        });
        return count;
    }

    TestFolder folder;
    ClassPathSetting classPath;
    PaneHost host{nullptr, 0};
    ResolveDocument document;
    RecordingProgress progress;
    // Not owned; it points at the fake held by the application's URL cache.
    FakeServer* server = nullptr;
    // The fetcher the application had before the test, kept alive here until it is handed back.
    std::unique_ptr<UrlFetchService> previousFetcher;
    std::string base;
};

// The base goes before the name unless the name already begins with that very text. A name that is
// a full URL under another folder still gets the base put before it, as the third row shows, and
// an empty base leaves the name as it is.
TEST_F(AnalysisResolveTest, ClassUrlsAreTheBaseAndTheNameUnlessTheNameStartsWithTheBase)
{
    struct Case {
        const char* base;
        const char* name;
        const char* url;
    };
    const Case cases[] = {
        {"http://h/lib/", "a/B.class", "http://h/lib/a/B.class"},
        {"http://h/lib/", "http://h/lib/a/B.class", "http://h/lib/a/B.class"},
        {"http://h/lib/", "http://h/other/B.class", "http://h/lib/http://h/other/B.class"},
        {"", "a/B.class", "a/B.class"},
    };
    for (const Case& c : cases) {
        // Writes the base directly instead of calling setUrlBase, which would ask the server about
        // it.
        document.urlBase().assignChars(c.base);
        EXPECT_STREQ(document.composeClassUrl(c.name).chars(), c.url) << c.base << " + " << c.name;
    }
}

// The base is the URL up to its last slash: ".../lib/a/b/C.class" gives ".../lib/a/b/".
TEST_F(AnalysisResolveTest, AUrlThatAnswersSetsUrlModeAndItsFolderAsTheBase)
{
    const std::string url = base + "a/b/C.class";
    // Empty contents are enough, because checkUrl looks only at whether the URL is held.
    server->files[url] = "";
    document.setUrlBase(url.c_str());
    EXPECT_EQ(document.urlMode(), 1);
    EXPECT_EQ(document.urlBase().chars(), base + "a/b/");
    // The answer comes from the cache the second time, so the server's record stays at one entry.
    document.setUrlBase(url.c_str());
    EXPECT_EQ(server->checked.size(), 1u) << "asked once in the program run";
    EXPECT_EQ(server->hosts.front(), std::string(Application::instance().serverName().chars()) + ":" +
                                         std::to_string(Application::instance().serverPort()));

    // A path on the disk is no URL: it switches URL mode off again and empties the base without a
    // word in the log.
    document.setUrlBase(folder.file("sources/C.class").c_str());
    EXPECT_EQ(document.urlMode(), 0);
    EXPECT_STREQ(document.urlBase().chars(), "");
    EXPECT_EQ(logText(), "") << "nothing failed";
}

TEST_F(AnalysisResolveTest, AFailedUrlIsAskedOnceAndLoggedWithoutItsPassword)
{
    const std::string secret = "http://user:secret@" + base.substr(7);
    server->statuses[secret + "Gone.class"] = 404;
    // Status 0 stands for no answer at all; the log must then say "no connection" instead of
    // giving a number.
    server->statuses[base + "Off.class"] = 0;
    // The second round shows that a failure is remembered like a success: the mode and the base
    // come out the same, yet the server is asked just once.
    for (int round = 0; round < 2; ++round) {
        document.setUrlBase((secret + "Gone.class").c_str());
        EXPECT_EQ(document.urlMode(), 0);
        EXPECT_STREQ(document.urlBase().chars(), "");
    }
    EXPECT_EQ(server->checked.size(), 1u);

    // Mode and base are set by hand, so that checkClassUrl has a base to put before "Off.class"
    // although no URL has answered.
    document.setUrlMode(1);
    document.urlBase().assignChars(base.c_str());
    EXPECT_FALSE(document.checkClassUrl("Off.class"));
    EXPECT_FALSE(document.checkClassUrl("Off.class"));
    EXPECT_EQ(server->checked.size(), 2u);
    document.setUrlMode(0);
    EXPECT_FALSE(document.checkClassUrl("Off.class")) << "no URL outside URL mode";

    const std::string log = logText();
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
    // The search starts at the host name, after the place where the user and password stood, so it
    // does not depend on what the log puts there instead.
    EXPECT_NE(log.find(base.substr(7) + "Gone.class: the URL cannot be reached: the server answered 404."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(base + "Off.class: the URL cannot be reached: no connection."), std::string::npos) << log;
}

TEST_F(AnalysisResolveTest, AClassOnlyOnTheClassPathIsNeitherFetchedNorAnalysed)
{
    // The folder "classes" is not in the directory list, so this class can be found along the
    // class path alone.
    place("classes/p/Q.class", classFileBytes("p/Q", "Q.java"));
    ClassPathSetting onlyThere(folder.file("classes"));
    // The server could deliver the class. That it is not even asked shows that a hit on the class
    // path ends the search before any URL is tried.
    server->files[base + "p/Q.class"] = classFileBytes("p/Q", "Q.java");
    document.setUrlMode(1);
    document.urlBase().assignChars(base.c_str());
    document.setAnalysisMode(AnalysisMode::everything);
    const int modules = moduleCount();

    document.resolveClass("p.Q", false);
    EXPECT_TRUE(server->checked.empty());
    EXPECT_TRUE(server->fetched.empty());
    EXPECT_EQ(moduleCount(), modules);
    EXPECT_TRUE(document.sources.empty());
    EXPECT_EQ(logText(), "") << "an import that cannot be analysed is dropped silently";
    // The name is recorded as analysed although nothing was read, so the next import of it would
    // end at once. The list is therefore cleared before the explicit request below.
    EXPECT_EQ(entriesOf(document.analysedFiles()), std::vector<std::string>{"p.Q"});

    document.analysedFiles().clear();
    // Asked for explicitly, the same class does leave a line in the log.
    document.resolveClass("p.Q", true);
    EXPECT_EQ(logText(), std::string("p.Q: ") + StringCatalog::text(1107).chars() + "\r\n");
}

// The class file names "Q.java", and that name is found in the document folder, so the source is
// analysed in place of the declarations and no library module is made.
TEST_F(AnalysisResolveTest, AClassWhoseSourceIsFoundAnalysesTheSource)
{
    const std::string classFile = place("sources/p/Q.class", classFileBytes("p/Q", "Q.java"));
    place("document/Q.java", "class Q {}\n");
    document.setAnalysisMode(AnalysisMode::everything);
    document.resolveClass("p.Q", false);
    EXPECT_EQ(document.sources, std::vector<std::string>{folder.file("document/Q.java") + " (explicit)"});
    EXPECT_EQ(moduleWithPath("Q.java"), nullptr) << "no library module";
    // Both the name asked for and the path of the class file are recorded, so a later request
    // under either one is recognised.
    EXPECT_EQ(entriesOf(document.analysedFiles()), (std::vector<std::string>{"p.Q", classFile}));
    EXPECT_EQ(count(progress, "opened p.Q"), 1);
    EXPECT_EQ(count(progress, "finished p.Q"), 1);
    // The depth counts nested analyses and must return to 0 once the outermost is done.
    EXPECT_EQ(document.depth(), 0);
}

TEST_F(AnalysisResolveTest, AClassWithoutItsSourceBecomesALibraryModuleOfItsDeclarations)
{
    place("sources/p/Q.class", classFileBytes("p/Q", "Q.java"));
    // Takes the name Q in advance, which forces the library module to become "Q_1".
    auto* taken = new SourceModule(document, "Q");
    ASSERT_NE(taken, nullptr);
    document.resolveClass("p.Q", true);
    EXPECT_TRUE(document.sources.empty());
    // The module carries the source's file name as its path although no such file exists here;
    // this path is what a later run finds the module by.
    SourceModule* library = moduleWithPath("Q.java");
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(library->name().chars(), "Q_1");
    EXPECT_TRUE(library->isExcludedFromGeneration());
    EXPECT_FALSE(AnalysisDocument::analysingLibraryClasses()) << "restored after the declarations";
    ModelClass* declared = document.findClass("p.Q");
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(classModule(declared, false), library);
    EXPECT_TRUE(declared->isNotGenerated());

    // Read again in a later run, the class's declarations go to the same module.
    document.analysedFiles().clear();
    // With the analysed list cleared, the class file is read a second time. An unchanged count
    // shows that the module was found by its path and no "Q_2" was made.
    const int modules = moduleCount();
    document.resolveClass("p.Q", true);
    EXPECT_EQ(moduleCount(), modules);
}

TEST_F(AnalysisResolveTest, ASourceNameWithFoldersIsCutToItsFileName)
{
    place("sources/p/Q.class", classFileBytes("p/Q", "../../secret/Q.java"));
    // From "sources/p" the name "../../secret/Q.java" leads to exactly this file, so it would be
    // found if the folders in the name were kept.
    place("secret/Q.java", "class Q {}\n");
    // Along the second folder the name as given would reach the file above.
    document.directoryList().assignChars((folder.file("sources") + ";" + folder.file("sources/p")).c_str());
    document.resolveClass("p.Q", true);
    EXPECT_TRUE(document.sources.empty());
    // Only "Q.java" is left of the name. No such file lies along the folders, so the class becomes
    // a library module under the short name.
    EXPECT_NE(moduleWithPath("Q.java"), nullptr);
    EXPECT_EQ(moduleWithPath("../../secret/Q.java"), nullptr);
}

TEST_F(AnalysisResolveTest, ClassFilesThatCannotBeReadAddNothing)
{
    // Begins with the four bytes that open every class file and breaks off there, so reading must
    // fail after the first check and be logged.
    const std::string damaged = place("sources/p/Bad.class", "\xCA\xFE\xBA\xBE\x00");
    // An empty source name makes a readable class file without a SourceFile attribute.
    place("sources/p/NoSource.class", classFileBytes("p/NoSource", ""));
    // A folder with the name of a class file: the path exists, but there is no file in it to read.
    fs::create_directories(folder.file("sources/p/Folder.class"));
    const int modules = moduleCount();
    document.resolveClass("p.Bad", true);
    document.resolveClass("p.NoSource", true);
    document.resolveClass("p.Folder", true);
    EXPECT_EQ(moduleCount(), modules);
    EXPECT_TRUE(document.sources.empty());
    const std::string log = logText();
    EXPECT_NE(log.find(damaged + ": this is not a class file that can be read."), std::string::npos) << log;
    EXPECT_EQ(log.find("NoSource"), std::string::npos) << "a class without its source line is skipped silently";
}

// The class calls itself p/Q, so "p/Q.class" is taken off the end of its URL and the rest becomes
// the base. The class p/R is then queued as that base plus "p/R.class", although field f0 and
// method m0 both name it.
TEST_F(AnalysisResolveTest, AFetchedClassFileIsReadFromATemporaryFileThatGoesAfterwards)
{
    const std::string url = base + "p/Q.class";
    server->files[url] = classFileBytes("p/Q", "Q.java", {"p/R"});
    document.setAnalysisMode(AnalysisMode::everything);
    document.analyseFile(url.c_str(), true);
    EXPECT_EQ(server->fetched, std::vector<std::string>{url});
    ASSERT_EQ(server->localFiles.size(), 1u);
    // The temporary file existed when the fetch began, as the fake server checks, and must be gone
    // once the class has been read.
    EXPECT_FALSE(fs::exists(server->localFiles.front()));
    ASSERT_NE(moduleWithPath("Q.java"), nullptr);
    // The package's root is the base of the classes it names.
    EXPECT_EQ(entriesOf(document.queuedFiles()),
              (std::vector<std::string>{base + "p/R.class", base + "java/lang/Object.class"}));
    EXPECT_EQ(count(progress, "finished " + url), 2) << "the class, then the chosen file";

    // A fetch that fails is logged and its temporary file removed too.
    const std::string other = base + "p/S.class";
    // The file is held, so the check of the URL passes with 200 and the 503 can only come from the
    // fetch.
    server->files[other] = classFileBytes("p/S", "S.java");
    server->fetchStatus = 503;
    const int modules = moduleCount();
    document.analyseFile(other.c_str(), true);
    ASSERT_EQ(server->localFiles.size(), 2u);
    EXPECT_FALSE(fs::exists(server->localFiles.back()));
    EXPECT_EQ(moduleCount(), modules);
    EXPECT_NE(logText().find(other + ": the class file cannot be fetched: the server answered 503."),
              std::string::npos)
        << logText();
}

// Of the five references, a/b/D comes twice and is queued once, p/Q is the class itself and
// a/b/Done is already analysed, which leaves D and E; the superclass java/lang/Object joins them.
// In the mode queuedOnly nothing is added.
TEST_F(AnalysisResolveTest, ReferencedClassesAreQueuedOnceEachOutsideMode626)
{
    struct Case {
        AnalysisMode mode;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {AnalysisMode::everythingWithCompanions, {"a/b/D.class", "E.class", "java/lang/Object.class"}},
        {AnalysisMode::everything, {"a/b/D.class", "E.class", "java/lang/Object.class"}},
        {AnalysisMode::queuedOnly, {}},
    };
    const std::string classFile =
        place("sources/p/Q.class", classFileBytes("p/Q", "Q.java", {"E", "a/b/D", "a/b/D", "p/Q", "a/b/Done"}));
    for (const Case& c : cases) {
        // Without clearing, the class file would count as analysed after the first case and the
        // later cases would read nothing.
        document.analysedFiles().clear();
        document.queuedFiles().clear();
        document.analysedFiles().addAtHead("a/b/Done.class");
        // As in a real run, the class file itself waits in the queue while it is read. New names
        // go in at the head, so it stays last and is taken off before the comparison.
        document.queuedFiles().addAtHead(classFile.c_str());
        document.setAnalysisMode(c.mode);
        document.resolveClass(classFile.c_str(), true);
        std::vector<std::string> queued = entriesOf(document.queuedFiles());
        ASSERT_FALSE(queued.empty());
        queued.pop_back();
        EXPECT_EQ(queued, c.queued) << static_cast<int>(c.mode);
    }
}

// Covers both ways to a class: p.Q is found along the folders, p.R only through the server.
TEST_F(AnalysisResolveTest, TheSameClassImportedTwiceIsResolvedOnce)
{
    place("sources/p/Q.class", classFileBytes("p/Q", "Q.java"));
    const std::string url = base + "p/R.class";
    server->files[url] = classFileBytes("p/R", "R.java");
    document.setAnalysisMode(AnalysisMode::everything);
    document.setUrlMode(1);
    document.urlBase().assignChars(base.c_str());
    // Two rounds stand for two sources with the same imports; the second must end at the list of
    // analysed names, with nothing opened or fetched again.
    for (int source = 0; source < 2; ++source) {
        document.resolveClass("p.Q", false);
        document.resolveClass("p.R", false);
    }
    EXPECT_EQ(count(progress, "opened p.Q"), 1);
    EXPECT_EQ(count(progress, "opened p.R"), 1);
    EXPECT_EQ(server->fetched.size(), 1u);
    // Queued later under its URL, the fetched class is not read again either.
    document.resolveClass(url.c_str(), true);
    EXPECT_EQ(server->fetched.size(), 1u);
}

TEST_F(AnalysisResolveTest, InMode626AnImportIsAnalysedOnlyWhenItsFileIsQueued)
{
    const std::string classFile = place("sources/p/Q.class", classFileBytes("p/Q", "Q.java"));
    document.setAnalysisMode(AnalysisMode::queuedOnly);
    // The file exists but is not queued, so the import is passed over. It must not be recorded as
    // analysed either, or the same import further down would be skipped once the file is queued.
    document.resolveClass("p.Q", false);
    EXPECT_EQ(count(progress, "opened p.Q"), 0);
    EXPECT_TRUE(document.analysedFiles().isEmpty());

    document.resolveClass("p.Missing", false);
    EXPECT_TRUE(document.analysedFiles().isEmpty());

    // The "/./" makes the queued text differ from the path the search finds, so the import matches
    // only if the two are compared as paths and not letter by letter.
    document.queuedFiles().addAtHead((folder.file("sources") + "/./p/Q.class").c_str());
    document.resolveClass("p.Q", false);
    EXPECT_EQ(count(progress, "opened p.Q"), 1);
    EXPECT_NE(moduleWithPath("Q.java"), nullptr);
}

TEST_F(AnalysisResolveTest, ImportsWithAnalysisResolveEachClassInListingOrder)
{
    // Written in the order B, A, C, so that the order A, B, C expected below cannot come from the
    // order of writing.
    for (const char* name : {"B", "A", "C"})
        place(std::string("sources/p/") + name + ".class", classFileBytes(std::string("p/") + name, "X.java"));
    place("sources/q/D.class", classFileBytes("q/D", "X.java"));
    document.setAnalysisMode(AnalysisMode::everything);
    JavaImportList imports(&document);
    imports.addImport("p.*", true);
    // The class q.D is added with the flag off and then on; it must be opened once, after the
    // classes of p.
    imports.addImport("q.D", false);
    imports.addImport("q.D", true);
    std::vector<std::string> opened;
    for (const std::string& line : progress.calls)
        if (line.starts_with("opened "))
            opened.push_back(line.substr(7));
    EXPECT_EQ(opened, (std::vector<std::string>{"p.A", "p.B", "p.C", "q.D"}));
}

TEST_F(AnalysisResolveTest, AnalyseFileTellsClassFilesFromSources)
{
    // The ending is in capitals and must still be taken for that of a class file.
    const std::string classFile = place("sources/p/Q.CLASS", classFileBytes("p/Q", "Q.java"));
    document.analyseFile(classFile.c_str(), true);
    // No such file exists, which does no harm here: the document only records the name of a
    // source.
    document.analyseFile("Main.java", true);
    EXPECT_EQ(document.sources, std::vector<std::string>{"Main.java (explicit)"});
    EXPECT_NE(moduleWithPath("Q.java"), nullptr);
    EXPECT_EQ(count(progress, "finished Main.java"), 1);
    // The path makes a detour through ".." and must still be recognised as the file analysed
    // above.
    EXPECT_TRUE(document.isAnalysed((folder.file("sources") + "/../sources/p/Q.CLASS").c_str()));
    EXPECT_FALSE(document.isAnalysed(folder.file("sources/p/R.class").c_str()));
}

// The whole road, without a stand-in for the source reader: an import in a
// source brings in the class file it names, with the members the file declares.
TEST_F(AnalysisResolveTest, AnImportInASourceReadsTheClassFileItNames)
{
    ProjectDocument project;
    project.ensureDefaultModule();
    project.documentFolder().assignChars(folder.file("document").c_str());
    project.directoryList().assignChars((folder.file("sources") + ";").c_str());
    project.setAnalysisMode(AnalysisMode::everything);
    project.setProgressWindow(&progress);
    // The field type gives the class a field named f0, which is looked up below to show that the
    // members came in too.
    place("sources/p/Q.class", classFileBytes("p/Q", "Q.java", {"java/lang/String"}));
    const std::string source =
        place("sources/Main.java", "import p.Q;\n\npublic class Main {\n    private Q q;\n}\n");
    project.analyseFile(source.c_str(), true);
    project.setProgressWindow(nullptr);

    // The import is the only mention of the package, so finding the class under its full name
    // shows that the class file was read and not just a class made up for the type of the field q.
    ModelClass* imported = project.findClass("p.Q");
    ASSERT_NE(imported, nullptr);
    EXPECT_NE(imported->findAttribute("f0"), nullptr);
    EXPECT_NE(project.findClass("Main"), nullptr);
    EXPECT_EQ(count(progress, "opened p.Q"), 1);
}

// The relative name is tried below the folders of the list; a name that none of them holds gives a
// null pointer.
TEST_F(AnalysisResolveTest, OpenFoundFileOpensWhatTheListHolds)
{
    place("sources/a/x.txt", "x");
    EXPECT_NE(document.openFoundFile("a/x.txt", FileAccess::read, FileSharing::denyWrite, document.directoryList()),
              nullptr);
    EXPECT_EQ(document.openFoundFile("a/y.txt", FileAccess::read, FileSharing::denyWrite, document.directoryList()),
              nullptr);
}

}  // namespace
}  // namespace modelyard
