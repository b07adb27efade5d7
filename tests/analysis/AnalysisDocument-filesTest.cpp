// Source files read into modules: which files a run reads, and the modules they get.

#include "AnalysisFixture.h"

#include "foundation/UserNotice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace modelyard {
namespace {

// Runs the reading of source files on real files in a temporary folder. write() puts a file there,
// the document finds it by its bare name through its directory list, and the tests look at the
// modules, the file lists and the progress calls that result. Whether a file is read depends on
// the second argument, the analysis mode, the queue and whether it was read before. Notices to the
// user land in this vector, which lies outside the fixture because the handler that fills it
// receives no pointer to one.
std::vector<std::string> notices;

void recordNotice(UserNoticeKind, const KitString& text, std::int32_t helpId)
{
    notices.push_back(std::string(text.chars()) + " #" + std::to_string(helpId));
}

class SourceFileTest : public AnalysisTest {
protected:
    SourceFileTest()
    {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/analysis-files-XXXXXX";
        folder = mkdtemp(pattern);
        document.directoryList().assignChars(folder.c_str());
        document.setProgressWindow(&progress);
        notices.clear();
        // The handler is not part of the document and would outlast the test, so the one it
        // replaces is kept for the destructor to put back.
        previous = setUserNoticeHandler(recordNotice);
    }
    ~SourceFileTest() override
    {
        setUserNoticeHandler(previous);
        // rmdir removes only an empty folder, so the files go first.
        for (const std::string& name : written)
            std::remove(name.c_str());
        rmdir(folder.c_str());
    }

    std::string write(const char* name, const char* text)
    {
        const std::string path = folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the caller analyses the file.
        std::ofstream(path) << text;
        written.push_back(path);
        return path;
    }

    std::string folder;
    std::vector<std::string> written;
    RecordingProgress progress;
    UserNoticeHandler previous;
};

TEST_F(SourceFileTest, AFileAskedForTwiceIsReadOnce)
{
    const std::string path = write("shape.h", "class Shape {\n};\nint x;\n");
    document.analyseSourceFile("shape.h", true);
    SourceModule* shape = document.findModule("shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(std::string(shape->filePath().chars()), path);
    EXPECT_EQ(units(shape), (std::vector<std::string>{"class", "statement:int x;"}));
    document.analyseSourceFile(path.c_str(), true);
    EXPECT_EQ(units(shape), (std::vector<std::string>{"class", "statement:int x;"}));
    // The first call opens and reads the file; the second, given the whole path, finds it already
    // analysed and reports nothing but "finished".
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"opened shape.h", "current " + path, "finished shape.h",
                                                        "current ", "finished " + path}));
    EXPECT_EQ(document.analysedFiles().size(), 1u);
    // The file's name is the document's again.
    EXPECT_STREQ(document.analysedFile().chars, "");
}

TEST_F(SourceFileTest, OnlyQueuedFilesAreReadWhenNotAskedFor)
{
    const std::string path = write("extra.h", "int e;\n");
    document.analyseSourceFile("extra.h", false);
    EXPECT_EQ(document.findModule("extra"), nullptr);
    document.setAnalysisMode(AnalysisMode::everything);
    document.analyseSourceFile("extra.h", false);
    EXPECT_NE(document.findModule("extra"), nullptr);

    // Without this, extra.h would count as read already and the queued entry would have no effect.
    document.analysedFiles().clear();
    document.setAnalysisMode(AnalysisMode::queuedOnly);
    // With the name changed, the new text can reach this module only if the file is matched to it
    // by something other than the module's name.
    document.findModule("extra")->rename("old");
    document.queuedFiles().addAtHead(path.c_str());
    std::ofstream(path) << "int f;\n";
    document.analyseSourceFile("extra.h", false);
    EXPECT_EQ(units(document.findModule("old")), (std::vector<std::string>{"statement:int f;"}));
}

TEST_F(SourceFileTest, AHeaderQueuesItsImplementationInTheWidestMode)
{
    write("pair.h", "int p;\n");
    const std::string implementation = write("pair.cpp", "int q;\n");
    document.analyseSourceFile("pair.h", true);
    EXPECT_TRUE(document.queuedFiles().isEmpty());
    document.analysedFiles().clear();
    document.setAnalysisMode(AnalysisMode::everythingWithCompanions);
    document.analyseSourceFile("pair.h", true);
    EXPECT_TRUE(document.queuedFiles().contains(implementation.c_str()));
}

TEST_F(SourceFileTest, AMissingFileIsReportedOnlyWhenAskedFor)
{
    document.analyseSourceFile("missing.h", false);
    EXPECT_TRUE(notices.empty());
    document.analyseSourceFile("missing.h", true);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("missing.h"), std::string::npos);
    // recordNotice appends the help number after a #, so 3128 is the helpId passed with the
    // notice.
    EXPECT_NE(notices[0].find("#3128"), std::string::npos);
}

TEST_F(SourceFileTest, AnIncludedHeaderIsGeneratedOnceItIsAnalysedItself)
{
    write("used.h", "#ifndef USED_H\n#define USED_H\nint u;\n#endif\n");
    write("user.cpp", "#include \"used.h\"\n");
    document.analyseSourceFile("user.cpp", true);
    SourceModule* used = document.findModule("used");
    ASSERT_NE(used, nullptr);
    // The module was made for the include line in user.cpp and stays excluded until used.h is
    // itself analysed.
    EXPECT_TRUE(used->isExcludedFromGeneration());
    document.analyseSourceFile("used.h", true);
    EXPECT_FALSE(used->isExcludedFromGeneration());
    // Its own guard gives the guard symbol and stays: generation writes only the units.
    EXPECT_EQ(units(used),
              (std::vector<std::string>{"text:#ifndef USED_H", "text:#define USED_H", "statement:int u;", "text:#endif"}));
    EXPECT_EQ(std::string(used->guardSymbolText().chars()), "USED_H");
    EXPECT_NE(std::string(document.includeDirectories().chars()).find(folder), std::string::npos);
}

TEST_F(SourceFileTest, ACancelRequestEndsTheReadingOfAFile)
{
    write("stopped.h", "class Stopped {\n  int a;\n};\nint b;\n");
    // analyseSourceFile leaves a standing request alone, unlike analyseModuleText. The module is
    // still made, but it gets no units.
    document.setCancelRequested(true);
    document.analyseSourceFile("stopped.h", true);
    SourceModule* stopped = document.findModule("stopped");
    ASSERT_NE(stopped, nullptr);
    EXPECT_TRUE(units(stopped).empty());
    EXPECT_EQ(document.findClass("Stopped"), nullptr);
    // The request stands until a run clears it.
    EXPECT_TRUE(document.cancelRequested());
}

TEST_F(SourceFileTest, LibraryClassesMakeExcludedModules)
{
    write("lib.h", "int l;\n");
    // A static switch that outlives this document; the AnalysisTest destructor turns it off again
    // for the next test.
    AnalysisDocument::setAnalysingLibraryClasses(true);
    document.analyseSourceFile("lib.h", true);
    ASSERT_NE(document.findModule("lib"), nullptr);
    EXPECT_TRUE(document.findModule("lib")->isExcludedFromGeneration());
}

}  // namespace
}  // namespace modelyard
