/*
 * Saves model files into a temporary folder, opens them again and checks the bytes on disk, the
 * state of the document and the message boxes. Most tests start from the fixture's source document
 * with its two classes, write it to one path, and then cut, flip, lock or overwrite that file
 * before opening or saving again. The scripted user takes the place of the person at the screen:
 * answers and chosen paths have to be set before the call that asks for them, and its boxes pile
 * up until a test clears them. Later tests make a save fail or die half way and check that the old
 * file survives.
 */
#include "document/DocumentFile.h"

#include "model/SourceModule.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "document/ProjectDocument.h"
#include "support/ScriptedUser.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitProfile.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "support/TestFolder.h"
#include "ui/MainWindowScope.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace modelyard {
namespace {

constexpr std::int32_t helpOpen = 3156;
constexpr std::int32_t helpNoModelFile = 3157;
constexpr std::int32_t helpCannotWrite = 3131;

std::string catalogue(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

// Searches for the two parts separately, so their order and the words between them do not matter,
// but the catalogue text has to appear in the box unchanged.
bool mentions(const ShownBox& box, const std::string& path, std::uint32_t textId)
{
    return box.text.find(path) != std::string::npos && box.text.find(catalogue(textId)) != std::string::npos;
}

// The document takes the class in through addItem, and no test deletes it; the pointer is returned
// only for further setting up, such as a comment.
ModelClass* addClass(ProjectDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

std::vector<std::string> classNames(ProjectDocument& document)
{
    std::vector<std::string> names;
    // advance() returns the current item and moves on, which is why the loop header has no step of
    // its own.
    for (ItemListIter it(document.classes()); it.valid();)
        names.push_back(static_cast<ModelClass*>(it.advance())->fullName().chars());
    return names;
}

// A model file written part by part, with any magic.
void writeFile(const std::string& path, std::int32_t magic, bool relationPart, ProjectDocument& document)
{
    // A failed ASSERT in this helper leaves only the helper; the calling test goes on.
    FileStream stream;
    ASSERT_TRUE(stream.open(path.c_str(), FileAccess::write));
    writeModelFileMagic(stream, magic);
    // The numbers come from the same document that is written next, and the table must exist
    // before the main part, which takes it as an argument.
    ClassNumberTable ids = makeClassIdTable(document);
    writeModelFile(document, stream, ids);
    // Nothing here compares the magic with this flag. The caller must pass a matching pair, such
    // as 4713 with true, because the magic tells the reader whether this part follows.
    if (relationPart)
        document.saveDocument(stream);
    ASSERT_TRUE(stream.close());
}

bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

class DocumentFileTest : public ::testing::Test {
protected:
    DocumentFileTest() : path(folder.file("orders.mod"))
    {
        addClass(source, "Order");
        addClass(source, "Item");
    }

    // The source document saved at the path.
    void saveSource()
    {
        // Afterwards source keeps a stream on the saved file, so it stays connected to the path
        // while a test opens the same file in a second document.
        ASSERT_TRUE(saveProjectFile(source, nullptr, path.c_str()));
    }

    // Must stay above path, which the constructor builds from it; members are initialised in the
    // order of their declaration.
    TestFolder folder;
    std::string path;
    ProjectDocument source;
    ScriptedUser user;
};

TEST_F(DocumentFileTest, EachMagicSetsTheFlavoursAndSaysWhetherARelationPartFollows)
{
    struct Case {
        std::int32_t magic;
        bool flavourA, flavourB, relationPart;
    };
    // The magics pair up by flavour: 4711 and 4713 have none, 4712 and 4714 have A, 4715 and 4716
    // have B, and the second of each pair adds the relation part. No row has A and B together.
    const Case cases[] = {
        {4711, false, false, false}, {4712, true, false, false}, {4713, false, false, true},
        {4714, true, false, true},   {4715, false, true, false}, {4716, false, true, true},
    };
    for (const Case& c : cases) {
        // The main part depends on the flavour: the writing document has the file's.
        ProjectDocument writer;
        addClass(writer, "Order");
        addClass(writer, "Item");
        writer.setFlavourA(c.flavourA);
        writer.setFlavourB(c.flavourB);
        writeFile(path, c.magic, c.relationPart, writer);
        auto* document = new ProjectDocument;
        ASSERT_TRUE(openModelFile(*document, path.c_str(), nullptr)) << c.magic;
        EXPECT_EQ(document->fileMagic(), c.magic);
        EXPECT_EQ(document->isFlavourA(), c.flavourA) << c.magic;
        EXPECT_EQ(document->isFlavourB(), c.flavourB) << c.magic;
        EXPECT_FALSE(document->isReadOnly()) << c.magic;
        // Setting the flavours while reading must not count as a change by the user.
        EXPECT_FALSE(document->isModified());
        EXPECT_EQ(classNames(*document), (std::vector<std::string>{"Order", "Item"}));
        EXPECT_STREQ(document->fileName().chars(), "orders.mod");
        EXPECT_EQ(std::string(document->documentFolder().chars()), folder.path());
        // This version belongs to no document but to the whole program, so after a load it has to
        // be the current one again for whatever is read or written next.
        EXPECT_EQ(modelFileVersion(), currentModelFileVersion);
        delete document;
    }
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(DocumentFileTest, AFileOfFlavourAWithoutRelationsIsSavedWithTheRelationPart)
{
    writeFile(path, ModelFileMagic::flavourA, false, source);
    ProjectDocument document;
    ASSERT_TRUE(openModelFile(document, path.c_str(), nullptr));
    ASSERT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
    FileStream stream;
    ASSERT_TRUE(stream.open(path.c_str(), FileAccess::read));
    std::uint8_t magic[2] = {};
    // Here 0 means success, not the number of bytes read.
    ASSERT_EQ(stream.read(magic, 2), 0);
    // The magic is stored with its low byte first: 4714 is 0x126A, so the file begins with 6A 12,
    // and 0x6A | 0x12 << 8 gives 4714 again. The shift binds tighter than the or, so no
    // parentheses are needed.
    EXPECT_EQ(magic[0] | magic[1] << 8, ModelFileMagic::flavourAWithRelations);
}

TEST_F(DocumentFileTest, MissingFilesAndFilesThatAreNoModelFilesAreRefused)
{
    {
        ProjectDocument document;
        EXPECT_FALSE(openModelFile(document, folder.file("none.mod").c_str(), nullptr));
        EXPECT_EQ(document.modelFileStream(), nullptr);
    }
    // An empty file, half a magic, the two neighbours of the valid range and the start of a ZIP
    // archive. The bytes 66 12 give 0x1266 = 4710, one below the lowest magic, and 6D 12 give
    // 0x126D = 4717, one above the highest.
    for (const std::string& bytes : {std::string(), std::string("\x66", 1), std::string("\x66\x12rest", 6),
                                    std::string("\x6d\x12", 2), std::string("PK\x03\x04", 4)}) {
        writeTextFile(path, bytes);
        ProjectDocument document;
        EXPECT_FALSE(openModelFile(document, path.c_str(), nullptr));
        EXPECT_EQ(document.modelFileStream(), nullptr);
    }
    // One box for the missing file and one for each of the five contents; a missing file and a
    // file of the wrong kind have different texts and help ids.
    ASSERT_EQ(user.boxes.size(), 6u);
    EXPECT_TRUE(mentions(user.boxes[0], folder.file("none.mod"), 1107));
    EXPECT_EQ(user.boxes[0].helpId, helpOpen);
    for (std::size_t i = 1; i < user.boxes.size(); ++i) {
        EXPECT_TRUE(mentions(user.boxes[i], path, 964)) << i;
        EXPECT_EQ(user.boxes[i].helpId, helpNoModelFile);
    }
}

// Every message about the file is an error box, or a warning for a damaged file, under
// the main window's title as the program's other messages are.
TEST_F(DocumentFileTest, TheFileMessagesAreErrorAndWarningBoxesWithTheProgramsTitle)
{
    MainWindowScope main;
    main.window.setTitle(KitString("Modelyard - orders"));
    saveSource();
    std::string whole = readTextFile(path);
    std::string damaged = folder.file("damaged.mod");
    // Half the file still has its magic, so it is opened as a damaged model file instead of being
    // refused as no model file.
    writeTextFile(damaged, whole.substr(0, whole.size() / 2));
    std::string notAModel = folder.file("notes.mod");
    writeTextFile(notAModel, "PK\x03\x04");
    std::string readOnly = folder.file("readonly.mod");
    writeTextFile(readOnly, whole);
    chmod(readOnly.c_str(), 0444);

    struct Case {
        std::string path;
        std::function<void(const std::string&)> run;
        std::uint32_t textId;
        MessageBoxKind kind;
    };
    // The result and the document are dropped on purpose: these cases are only about the box that
    // was shown.
    auto open = [](const std::string& file) {
        ProjectDocument document;
        openModelFile(document, file.c_str(), nullptr);
    };
    std::vector<Case> cases = {
        {folder.file("none.mod"), open, 1107, MessageBoxKind::error},
        {notAModel, open, 964, MessageBoxKind::error},
        {damaged, open, 11246, MessageBoxKind::warning},
        {folder.file("no-folder/orders.mod"), [this](const std::string& file) { saveProjectFile(source, nullptr, file.c_str()); },
         1409, MessageBoxKind::error},
    };
    // Permission bits do not stop the superuser from writing, so for that user the file would not
    // count as read-only and no box would come up.
    if (geteuid() != 0)
        cases.push_back({readOnly, open, 11245, MessageBoxKind::error});
    for (const Case& c : cases) {
        user.boxes.clear();
        c.run(c.path);
        ASSERT_EQ(user.boxes.size(), 1u) << c.textId;
        EXPECT_TRUE(mentions(user.boxes[0], c.path, c.textId)) << user.boxes[0].text;
        EXPECT_EQ(user.boxes[0].kind, c.kind) << c.textId;
        EXPECT_EQ(user.boxes[0].title, "Modelyard - orders") << c.textId;
    }
}

TEST_F(DocumentFileTest, AReadOnlyFileOpensWithAMessageAndIsNeverWrittenInPlace)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    saveSource();
    chmod(path.c_str(), 0444);
    ProjectDocument document;
    ASSERT_TRUE(openModelFile(document, path.c_str(), nullptr));
    EXPECT_TRUE(document.isReadOnly());
    // Opening succeeds and still shows a box: the message tells the user about the state and
    // refuses nothing.
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_TRUE(mentions(user.boxes[0], path, 11245));
}

TEST_F(DocumentFileTest, AMergeSourceIsReadWithItsOwnFlavourAndNotHeldForWriting)
{
    // The reading document starts without flavour B, so finding it there afterwards shows that it
    // came from the file.
    source.setFlavourB(true);
    saveSource();
    ProjectDocument document;
    document.setMergeOpen(true);
    ASSERT_TRUE(openModelFile(document, path.c_str(), nullptr));
    // The flag holds for one open only; openModelFile clears it, and a later open of the same
    // document is an ordinary one.
    EXPECT_FALSE(document.isMergeOpen());
    EXPECT_TRUE(document.isFlavourB());
    EXPECT_TRUE(user.boxes.empty());
}

// Every length short of the whole file: the part that was read is shown read-only
// with a warning, and saving asks for another file, so the original stays as it was.
TEST_F(DocumentFileTest, ATruncatedFileOpensReadOnlyAndSaveTurnsIntoSaveAs)
{
    addClass(source, "Customer")->setComment("a longer comment, so that the classes take some bytes");
    saveSource();
    std::string whole = readTextFile(path);
    std::string damaged = folder.file("damaged.mod");
    // Starts at 2 because the magic takes two bytes; anything shorter is refused as no model file
    // and would not open at all.
    for (std::size_t length = 2; length < whole.size(); ++length) {
        writeTextFile(damaged, whole.substr(0, length));
        auto* document = new ProjectDocument;
        user.boxes.clear();
        ASSERT_TRUE(openModelFile(*document, damaged.c_str(), nullptr)) << length;
        EXPECT_TRUE(document->isReadOnly()) << length;
        ASSERT_EQ(user.boxes.size(), 1u) << length;
        EXPECT_TRUE(mentions(user.boxes[0], damaged, 11246)) << length;
        // One length is enough for the rescue. The path is set before the save, since the save
        // command itself brings up the file dialog, and the document is writable again once it
        // belongs to the new file.
        if (length == whole.size() / 2) {
            user.choosePath(folder.file("rescued.mod"));
            EXPECT_TRUE(document->saveCommand(nullptr));
            EXPECT_EQ(user.fileDialogs.size(), 1u);
            EXPECT_EQ(readTextFile(damaged), whole.substr(0, length));
            EXPECT_STREQ(document->fileName().chars(), "rescued.mod");
            EXPECT_FALSE(document->isReadOnly());
        }
        delete document;
    }
}

// Bit flips anywhere give a clear refusal or a read-only document, never a crash.
TEST_F(DocumentFileTest, AFlippedBitGivesAnErrorOrAReadOnlyDocument)
{
    saveSource();
    std::string whole = readTextFile(path);
    std::string damaged = folder.file("flipped.mod");
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // The lowest and the highest bit of each byte: a small step in a number or letter, and a
        // large jump or a change of sign.
        for (unsigned char bit : {0x01, 0x80}) {
            std::string bytes = whole;
            bytes[at] = static_cast<char>(bytes[at] ^ bit);
            writeTextFile(damaged, bytes);
            auto* document = new ProjectDocument;
            // A flip can empty a module; deleting it needs no question here.
            document->setOption753(0);
            user.boxes.clear();
            bool opened = openModelFile(*document, damaged.c_str(), nullptr);
            // The document may open or be refused, but a refusal without a message fails the test.
            EXPECT_TRUE(opened || !user.boxes.empty()) << at;
            // Checked even for a refused file, because a load that breaks off in the middle must
            // not leave the program at the version of the damaged file.
            EXPECT_EQ(modelFileVersion(), currentModelFileVersion);
            delete document;
        }
    }
}

TEST_F(DocumentFileTest, EmptyModulesGoBeforeASaveUnlessTheQuestionIsCancelled)
{
    // The constructor enters the module in the document, which is why the pointer is not kept;
    // later it is looked up by name.
    new SourceModule(source, "unused");
    source.setOption753(1);
    user.answer(MessageBoxButton::cancel);
    // Cancel gives up the whole save, not just the removal of the module, so the question must
    // come before the file is created.
    EXPECT_FALSE(saveProjectFile(source, nullptr, path.c_str()));
    EXPECT_FALSE(exists(path)) << "a cancelled question writes nothing";
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].helpId, 3160);

    user.answer(MessageBoxButton::yes);
    ASSERT_TRUE(saveProjectFile(source, nullptr, path.c_str()));
    // Yes removes the module from the open document as well, not only from the saved file.
    EXPECT_EQ(source.findModule("unused"), nullptr);
    ProjectDocument reopened;
    ASSERT_TRUE(openModelFile(reopened, path.c_str(), nullptr));
    EXPECT_EQ(reopened.findModule("unused"), nullptr);
}

TEST_F(DocumentFileTest, SaveWritesTheWholeFileAndReadingItBackGivesTheSameBytes)
{
    saveSource();
    EXPECT_FALSE(source.isModified());
    EXPECT_NE(source.modelFileStream(), nullptr);
    ProjectDocument document;
    ASSERT_TRUE(openModelFile(document, path.c_str(), nullptr));
    EXPECT_EQ(classNames(document), classNames(source));
    std::string first = readTextFile(path);
    std::string again = folder.file("again.mod");
    ASSERT_TRUE(saveProjectFile(document, nullptr, again.c_str()));
    // Equal bytes after a round trip show that loading neither loses nor reorders anything that is
    // saved.
    EXPECT_EQ(readTextFile(again), first);
    EXPECT_STREQ(document.fileName().chars(), "again.mod");
}

// Count 2: the backups go round 0, 1, 2, 0; the number after the newest is missing.
TEST_F(DocumentFileTest, BackupsCycleWithAGapAfterTheNewest)
{
    source.setBackupOnSave(true);
    source.setBackupCount(2);
    saveSource();
    std::string backup[3] = {folder.file("orders.000"), folder.file("orders.001"), folder.file("orders.002")};
    // The first save finds no older file at the path, so there is nothing to back up.
    EXPECT_FALSE(exists(backup[0]));
    std::vector<std::string> before;
    for (int save = 0; save < 4; ++save) {
        before.push_back(readTextFile(path));
        addClass(source, ("Class" + std::to_string(save)).c_str());
        saveSource();
        int newest = save % 3;
        EXPECT_EQ(readTextFile(backup[newest]), before.back()) << save;
        // With count 2 there are three numbers but at most two files. After save 2, orders.002 is
        // the newest, orders.000 is gone and orders.001 remains; save 3 writes orders.000 again
        // and removes orders.001. The gap marks where the next backup goes.
        EXPECT_FALSE(exists(backup[(newest + 1) % 3])) << save;
    }
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(DocumentFileTest, SaveAsBacksUpTheChosenFileBeforeAnythingReplacesIt)
{
    source.setBackupOnSave(true);
    std::string chosen = folder.file("other.mod");
    writeTextFile(chosen, "what was there");
    user.choosePath(chosen);
    ASSERT_TRUE(source.saveAsCommand(nullptr));
    // The backup is of the file that was chosen, although this document was never stored in it
    // before.
    EXPECT_EQ(readTextFile(folder.file("other.000")), "what was there");
    EXPECT_STREQ(source.fileName().chars(), "other.mod");
    EXPECT_STREQ(source.documentTitle().chars, "other");

    // With an empty path from the file dialog the command gives up and returns false.
    user.choosePath("");
    EXPECT_FALSE(source.saveAsCommand(nullptr));
}

// The file size limit makes every write past it fail, as a full disk would.
TEST_F(DocumentFileTest, AWriteErrorKeepsTheOldFileAndTheModifiedFlagAndSaysSo)
{
    saveSource();
    std::string old = readTextFile(path);
    // Enough classes to make the new file larger than the old one, whose size becomes the limit
    // below.
    for (int i = 0; i < 200; ++i)
        addClass(source, ("Class" + std::to_string(i)).c_str());
    source.setModified(true);

    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error, which is what the save has to handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = old.size();
    setrlimit(RLIMIT_FSIZE, &small);
    bool saved_ok = saveProjectFile(source, nullptr, path.c_str());
    // Restored before the first check, since the limit holds for the whole process and would also
    // hit the test's own output files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(source.isModified());
    EXPECT_EQ(readTextFile(path), old);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_TRUE(mentions(user.boxes[0], path, 1409));
    EXPECT_EQ(user.boxes[0].helpId, helpCannotWrite);
}

void endProcess()
{
    // Ends at once, without destructors or exit handlers, so nothing gets a chance to tidy up. The
    // code 3 tells this end from the 0 of a save that ran through.
    _exit(3);
}

// A child process saves and ends as a crash would, after the new file is on disk
// and before it replaces the old one; the old file is still whole.
TEST_F(DocumentFileTest, ASaveThatDiesHalfWayLeavesTheOldFileWhole)
{
    saveSource();
    std::string old = readTextFile(path);
    addClass(source, "Late");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, so the hook exists only in the child's memory and the parent's later
        // saves are not affected.
        KitFileReplacer::setBeforeRenameHook(endProcess);
        saveProjectFile(source, nullptr, path.c_str());
        // Reached only if the hook did not run; the parent then sees 0 instead of 3. It also keeps
        // the child from going on with the rest of the tests.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(readTextFile(path), old);
    ProjectDocument document;
    ASSERT_TRUE(openModelFile(document, path.c_str(), nullptr));
    EXPECT_FALSE(document.isReadOnly());
    // The class "Late" was in memory and in the unfinished save only, so it must not turn up here.
    EXPECT_EQ(classNames(document), (std::vector<std::string>{"Order", "Item"}));
}

TEST_F(DocumentFileTest, ASaveIntoTheTemplateFolderListsTheTemplateUnderItsTitle)
{
    KitFileEntry templates = KitApplication::instance()->dataFile(StringCatalog::kitText(11093));
    std::filesystem::create_directories(templates.nativePath());
    source.documentTitle().assign("Order entry");
    std::string target = templates.nativePath() + "/orders.mod";
    ASSERT_TRUE(saveProjectFile(source, nullptr, target.c_str()));
    KitProfile index(KitFileEntry::join(templates.text(), KitString("templates.ini")));
    index.selectSection(StringCatalog::kitText(11094));
    // The entry's key is the file name and its value the document title, which is why the title is
    // set before the save.
    EXPECT_EQ(index.readKey(KitString("orders.mod")), KitString("Order entry"));
    // This folder lies in the program's data folder, not in the test's temporary one, so it has to
    // be removed by hand.
    std::filesystem::remove_all(templates.nativePath());
}

}  // namespace
}  // namespace modelyard
