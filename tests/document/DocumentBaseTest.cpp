/*
 * Checks what a DocumentBase starts with, what it reads from the application's two profiles, how
 * its autosave counts down, and how it keeps its modules, units, chosen names and windows. Profile
 * tests fill the profiles before they build a document, because the constructor reads them.
 * Autosave tests make time pass by calling autosaveTick() and catch the routed command through a
 * delegate set on the application, while a modal runner answers the dialogs. The application, its
 * profiles and the busy indicator outlive each test, so the profile sections, the command route
 * and the busy states are put back afterwards.
 */
#include "analysis/JavaImportList.h"
#include "app/Application.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/FileStream.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "kit/KitStaticControl.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"
#include "model/ValueUnits.h"
#include "model/ClassMember.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

using Entries = std::vector<std::pair<std::string, std::int32_t>>;

// Copies names and values in list order, so that a whole list can be compared at once. The cast is
// unchecked: the list must hold NamedIntEntry objects.
Entries entriesOf(ItemList& list)
{
    Entries entries;
    // The loop has no step of its own, because advance() hands out the current entry and moves on.
    for (ItemListIter it(list); it.valid();) {
        auto* entry = static_cast<NamedIntEntry*>(it.advance());
        entries.emplace_back(entry->name().chars(), entry->value());
    }
    return entries;
}

TEST(DocumentBaseTest, ANewDocumentHasTheDefaultsOfEveryField)
{
    // Set to 0 first, so that the 1 below must come from the constructor and not from a document
    // built earlier in the same run.
    storedSharedWord = 0;
    DocumentBase document;
    EXPECT_EQ(storedSharedWord, 1);
    EXPECT_FALSE(document.isModified() || document.isReadOnly() || document.isMergeOpen() || document.isClosing());
    EXPECT_FALSE(document.isFlavourA() || document.isFlavourB() || document.isFlavourC());
    EXPECT_TRUE(document.grid().isOn());
    EXPECT_EQ(document.grid().size(), (Size16{10, 10}));
    EXPECT_STREQ(document.schemaText().chars(), DocumentBase::initialSchemaText);
    EXPECT_STREQ(document.fileName().chars(), DocumentBase::initialFileName);
    EXPECT_STREQ(document.documentFolder().chars(), std::filesystem::current_path().c_str());
    EXPECT_EQ(document.moduleWindowSetting(), 6);
    EXPECT_EQ(document.newLinkFlag(), 0);
    EXPECT_EQ(document.newLinkAccess(), 1);
    EXPECT_EQ(document.fileMagic(), 0);
    EXPECT_EQ(document.edgeSquareOption(), 1);
    EXPECT_EQ(document.modelFileStream(), nullptr);
    EXPECT_EQ(document.selectedModule(), nullptr);
    EXPECT_EQ(document.chosenNames(), nullptr);

    // Backup and autosave.
    EXPECT_TRUE(document.isBackupOnSave());
    EXPECT_EQ(document.backupCount(), 999);
    EXPECT_TRUE(document.isAutosaveOn());
    EXPECT_TRUE(document.isAutosaveAsking());
    EXPECT_EQ(document.autosaveMinutes(), 10);
    EXPECT_EQ(document.autosaveRetryMinutes(), 3);
    EXPECT_EQ(document.autosaveCountdown(), 10);

    // The option bytes: generation A and B, 753, 784, 763, 8612, emit, and C.
    const std::vector<int> options = {document.genOptionA(),      document.genOptionB(), document.option753(),
                                      document.option784(),       document.option763(),  document.option8612(),
                                      document.emitOptionFlag(),  document.genOptionC(), document.schemaOptionFlag(),
                                      document.schemaQuoteFlag()};
    // Compared as one list in the order above: only generation option A and option 753 start as 1.
    EXPECT_EQ(options, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));

    // Without profile entries: the two built-in kinds, no named types, the fallback typedef.
    EXPECT_EQ(entriesOf(document.namedKinds()),
              (Entries{{StringCatalog::text(11123).chars(), 0}, {StringCatalog::text(11216).chars(), 1}}));
    // at() counts from 1, so this is the first built-in kind. Its flag is 1 although its value is
    // 0: the two are separate.
    EXPECT_EQ(static_cast<NamedValue*>(document.namedKinds().at(1))->flag(), 1);
    EXPECT_EQ(document.firstItem(), document.namedKinds().at(1));
    EXPECT_EQ(document.namedTypes().count(), 0);
    ASSERT_EQ(document.typedefs().count(), 1);
    auto* fallback = static_cast<TypedefItem*>(document.typedefs().at(1));
    EXPECT_TRUE(fallback->definition().equals(StringCatalog::text(11114)));
    EXPECT_EQ(fallback->firstFlag(), 0);
    EXPECT_EQ(fallback->module(), nullptr);

    // The generation paths of the template outputs take the extensions of their kind.
    EXPECT_STREQ(document.fileExtA().chars, ".h");
    EXPECT_STREQ(document.fileExtB().chars, ".cpp");
    EXPECT_STREQ(document.outputPathB().chars(), "project.cpp");
    EXPECT_STREQ(document.outputPathD().chars(), "project.h");
    EXPECT_STREQ(document.outputPathF().chars(), "options.cpp");
}

TEST(DocumentBaseTest, FixedTextsAreCutToTheirBuffers)
{
    DocumentBase document;
    // Thirteen characters go in and nine stay, which with the closing zero fill ten; the title
    // below keeps 99 of 300 in the same way.
    document.fileExtA().assign("0123456789abc");
    EXPECT_STREQ(document.fileExtA().chars, "012345678");
    const std::string longTitle(300, 't');
    document.documentTitle().assign(longTitle.c_str());
    EXPECT_EQ(std::string(document.documentTitle().chars), std::string(99, 't'));
}

// The two profiles of the application, filled for one test and emptied after it.
class DocumentProfileTest : public ::testing::Test {
protected:
    // The section is given by the catalogue number of its name. It has to be selected first, since
    // writeKey() takes only a key and a value.
    static void write(KitProfile& profile, std::uint32_t section,
                      const std::vector<std::pair<const char*, const char*>>& keys)
    {
        profile.selectSection(StringCatalog::kitText(section));
        for (const auto& [key, value] : keys)
            profile.writeKey(KitString(key), KitString(value));
    }

    // The profiles belong to the application, so sections left behind would reach documents built
    // by later tests, among them the one that expects the defaults. This runs even when an ASSERT
    // has ended the test early.
    void TearDown() override
    {
        for (std::uint32_t section : {11128u, 11129u})
            programProfile().deleteSection(StringCatalog::kitText(section));
        secondProfile().deleteSection(StringCatalog::kitText(11132));
    }

    static KitProfile& programProfile() { return *Application::instance().programProfile(); }
    static KitProfile& secondProfile() { return *Application::instance().secondProfile(); }
};

TEST_F(DocumentProfileTest, NamedKindsFollowTheBuiltInOnesFromTheProgramProfile)
{
    write(programProfile(), 11128,
          {{"Count", "5"}, {"Kind0", "Entity:I"}, {"Kind1", "Value:x"}, {"Kind2", "no colon"}, {"Kind3", "Port:i"},
           {"Kind4", "Empty:"}, {"Kind5", "PastTheCount:I"}});
    DocumentBase document;
    EXPECT_EQ(entriesOf(document.namedKinds()), (Entries{{StringCatalog::text(11123).chars(), 0},
                                                         {StringCatalog::text(11216).chars(), 1},
                                                         {"Entity", 1},
                                                         {"Value", 0},
                                                         {"Port", 1},
                                                         {"Empty", 0}}));
    // Entity, the first kind from the profile, has flag 0 although its value is 1.
    EXPECT_EQ(static_cast<NamedValue*>(document.namedKinds().at(3))->flag(), 0);
    EXPECT_EQ(document.findNamedValue("Port"), document.namedKinds().at(5));
}

TEST_F(DocumentProfileTest, NamedTypesComeFromTheProgramProfile)
{
    // Count 7 covers Type0 to Type6. Type6 is absent and is passed over without ending the list,
    // and Type7 lies past the count. Text after a second colon is ignored, so DWORD gets 2. The
    // codes 99 and 18 are refused and their entries dropped, but an empty name with a good code is
    // kept.
    write(programProfile(), 11129,
          {{"Count", "7"},
           {"Type0", "CString:7"},
           {"Type1", "no colon"},
           {"Type2", "DWORD:2:extra"},
           {"Type3", "BadCode:99"},
           {"Type4", "Self:18"},
           {"Type5", ":3"},
           {"Type7", "PastTheCount:1"}});
    DocumentBase document;
    EXPECT_EQ(entriesOf(document.namedTypes()), (Entries{{"CString", 7}, {"DWORD", 2}, {"", 3}}));
    // Names are compared with their case.
    EXPECT_EQ(document.findNamedType("dword"), nullptr);
    ASSERT_NE(document.findNamedType("DWORD"), nullptr);
    EXPECT_EQ(document.findNamedType("DWORD")->flag(), 0);
}

TEST_F(DocumentProfileTest, ALyingCountReadsOnlyTheKeysThatAreThere)
{
    // Looking up a key for each number below the count would take two thousand million steps here,
    // so the keys that exist have to limit the reading.
    write(programProfile(), 11129, {{"Count", "2000000000"}, {"Type0", "Handle:7"}});
    DocumentBase document;
    EXPECT_EQ(entriesOf(document.namedTypes()), (Entries{{"Handle", 7}}));
}

TEST_F(DocumentProfileTest, GenerationFoldersAndExtensionsComeFromTheSecondProfile)
{
    write(secondProfile(), 11132,
          {{"OutputDirectoryA", "include"}, {"OutputDirectoryB", "source"}, {"FileExtensionA", ".hpp"},
           {"FileExtensionB", ""}});
    DocumentBase document;
    EXPECT_STREQ(document.outputDirA().chars(), "include");
    EXPECT_STREQ(document.outputDirB().chars(), "source");
    EXPECT_STREQ(document.fileExtA().chars, ".hpp");
    EXPECT_STREQ(document.fileExtB().chars, ".cpp") << "an empty extension takes the kind's own";
    EXPECT_STREQ(document.profileText(1).chars(), "include");
    // The path is put together with the extension from the profile, so the extensions have to be
    // known before the paths are made.
    EXPECT_STREQ(document.outputPathD().chars(), "project.hpp");
}

// The autosave of one document: the command it routes and the questions it asks.
class AutosaveTest : public ::testing::Test {
protected:
    AutosaveTest()
    {
        // The delegate points to this fixture, which the application outlives, so the former route
        // is kept and the destructor puts it back.
        previousRoute_ = Application::instance().setCommandRoute(Delegate::to<&AutosaveTest::onCommand>(this));
        // An unmodified document does not count down at all.
        document.setModified(true);
    }
    ~AutosaveTest() override { Application::instance().setCommandRoute(previousRoute_); }

    // Only notes the command. No save happens, so the document stays modified and the countdown
    // stays at 0 until a test starts it again.
    long onCommand(std::uint16_t* id)
    {
        routed.push_back(*id);
        return 1;
    }

    // Ticks until the countdown reaches 0.
    void runDown()
    {
        // The loop stops at 1 and the last tick is made once, outside it. That tick may start the
        // countdown again, as a declined question sets it to 3, and a loop waiting for 0 would
        // then ask forever. The document must be modified with autosave on, or the countdown never
        // moves.
        while (document.autosaveCountdown() > 1)
            document.autosaveTick();
        document.autosaveTick();
    }

    DocumentBase document;
    std::vector<std::uint16_t> routed;

private:
    Delegate previousRoute_;
};

TEST_F(AutosaveTest, AnUnmodifiedDocumentNeverCountsDown)
{
    document.setModified(false);
    for (int n = 0; n < 20; ++n)
        document.autosaveTick();
    EXPECT_EQ(document.autosaveCountdown(), 10);
    document.setModified(true);
    document.setAutosaveOn(false);
    // One tick is enough here: the document is modified again, so only the switched-off autosave
    // can keep the countdown from going to 9.
    document.autosaveTick();
    EXPECT_EQ(document.autosaveCountdown(), 10);
    EXPECT_TRUE(routed.empty());
}

TEST_F(AutosaveTest, WithoutAskingTheTenthTickSaves)
{
    document.setAutosaveAsking(false);
    for (int n = 0; n < 9; ++n)
        document.autosaveTick();
    EXPECT_TRUE(routed.empty());
    document.autosaveTick();
    EXPECT_EQ(routed, std::vector<std::uint16_t>{669});
    // The save would start the interval again; a failed one leaves 0, so the next tick tries.
    document.autosaveTick();
    EXPECT_EQ(routed.size(), 2u);
    document.restartAutosaveCountdown();
    EXPECT_EQ(document.autosaveCountdown(), 10);
}

TEST_F(AutosaveTest, EachGuardHoldsTheSaveUntilTheFirstTickAfterIt)
{
    document.setAutosaveAsking(false);
    Application& application = Application::instance();
    BusyIndicator& busy = BusyIndicator::instance();
    struct Guard {
        const char* name;
        std::function<void()> on;
        std::function<void()> off;
    } guards[] = {
        {"diagram mouse operation or analysis run", [&] { application.suspendAutosave(); },
         [&] { application.resumeAutosave(); }},
        {"modal dialog", [] { ModalState::enter(nullptr); }, [] { ModalState::leave(nullptr); }},
        {"wait state", [&] { busy.enterWait(); }, [&] { busy.leaveWait(); }},
        {"long operation", [&] { busy.begin(nullptr, KitString("work"), 0, nullptr); }, [&] { busy.end(); }},
    };
    for (const Guard& guard : guards) {
        // The guards share one document and one log, so both start afresh for each of them.
        routed.clear();
        document.restartAutosaveCountdown();
        guard.on();
        runDown();
        // One tick more after 0: the save that is due must still wait, and the countdown must not
        // go below 0.
        document.autosaveTick();
        EXPECT_TRUE(routed.empty()) << guard.name;
        EXPECT_EQ(document.autosaveCountdown(), 0) << guard.name;
        guard.off();
        document.autosaveTick();
        EXPECT_EQ(routed, std::vector<std::uint16_t>{669}) << guard.name;
    }
}

// The library's own dialogs are modal runs as well: the minute ticks that come while
// one is open (here: while the runner answers it) hold the save until it has closed.
TEST_F(AutosaveTest, TheLibrarysDialogsHoldTheSaveWhileTheyRun)
{
    // Without the question, the dialog under test is the only one that reaches the runner, so runs
    // must end at 1.
    document.setAutosaveAsking(false);
    struct Case {
        const char* name;
        std::function<std::uint16_t()> run;
    } cases[] = {
        {"file dialog", [] { return KitFileDialog(nullptr, KitFileDialog::openStyle).execute(); }},
        {"font dialog", [] { return KitFontDialog(nullptr, 0).execute(); }},
    };
    for (const Case& c : cases) {
        routed.clear();
        document.restartAutosaveCountdown();
        int runs = 0;
        {
            KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
                ++runs;
                // These ticks come while execute() has not yet returned, just as timer ticks would
                // during an open dialog.
                runDown();
                document.autosaveTick();
                return 0;
            });
            EXPECT_EQ(c.run(), 0) << c.name;
        }
        EXPECT_EQ(runs, 1) << c.name;
        EXPECT_TRUE(routed.empty()) << c.name;
        EXPECT_EQ(document.autosaveCountdown(), 0) << c.name;
        document.autosaveTick();
        EXPECT_EQ(routed, std::vector<std::uint16_t>{669}) << c.name;
    }
}

TEST_F(AutosaveTest, TheQuestionDeclinedWaitsTheRetryMinutes)
{
    std::vector<std::int32_t> helpIds;
    // The runner reads this by reference, so changing it later changes the answer to the second
    // question. The first run goes from 10 to 0, is declined and leaves 3; the second needs only
    // those three ticks.
    std::uint16_t answer = resultCancel;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* box = dynamic_cast<QueryBox*>(modal.modalDialog());
        EXPECT_NE(box, nullptr);
        EXPECT_EQ(std::string(box->textControl().text().view()), StringCatalog::text(2043).chars());
        helpIds.push_back(box->helpId());
        return answer;
    });
    runDown();
    EXPECT_EQ(helpIds, std::vector<std::int32_t>{3117});
    EXPECT_TRUE(routed.empty());
    EXPECT_EQ(document.autosaveCountdown(), 3);

    answer = resultOk;
    runDown();
    EXPECT_EQ(helpIds.size(), 2u);
    EXPECT_EQ(routed, std::vector<std::uint16_t>{669});
}

TEST_F(AutosaveTest, NothingIsRoutedWhileTheApplicationIsBusy)
{
    document.setAutosaveAsking(false);
    Application::instance().beginBusy();
    runDown();
    Application::instance().endBusy();
    // Checked after endBusy() to show that the command is dropped and not held back and routed
    // when the busy state ends.
    EXPECT_TRUE(routed.empty());
}

TEST(DocumentBaseTest, ShorterAutosaveMinutesLowerTheCountdown)
{
    // The countdown becomes the smaller of its present value and the new minutes: 8 with 5 gives
    // 5, 2 with 5 stays 2, and 10 with 12 stays 10, since longer minutes do not extend an interval
    // that is already running.
    struct Case {
        std::int32_t countdown;
        std::int32_t minutes;
        std::int32_t countdownAfter;
    } cases[] = {{8, 5, 5}, {2, 5, 2}, {10, 12, 10}};
    for (const Case& c : cases) {
        DocumentBase document;
        document.setModified(true);
        document.setAutosaveAsking(false);
        // A new document starts at 10, so 8 takes two ticks and 2 takes eight. None of the cases
        // gets to 0, so no save is routed.
        while (document.autosaveCountdown() > c.countdown)
            document.autosaveTick();
        document.setAutosaveMinutes(c.minutes);
        EXPECT_EQ(document.autosaveMinutes(), c.minutes);
        EXPECT_EQ(document.autosaveCountdown(), c.countdownAfter) << c.countdown;
        document.restoreAutosaveMinutes(1);
        EXPECT_EQ(document.autosaveCountdown(), c.countdownAfter) << "the window layout leaves the countdown";
    }
}

TEST(DocumentBaseTest, ModulesAreFoundByTheirCurrentName)
{
    DocumentBase document;
    // The constructor enters the module in the document by itself, and deleting a module takes it
    // out again.
    auto* first = new SourceModule(document, "first");
    auto* second = new SourceModule(document, "second");
    EXPECT_EQ(document.modules().count(), 2);
    EXPECT_EQ(document.modules().at(1), first);
    EXPECT_EQ(document.findModule("second"), second);
    EXPECT_EQ(document.findModule("Second"), nullptr);

    second->rename("renamed");
    EXPECT_EQ(document.findModule("second"), nullptr);
    EXPECT_EQ(document.findModule("renamed"), second);
    // The first argument is the name the module must have now; if it differs, nothing changes and
    // the answer is false.
    EXPECT_FALSE(second->renameIfNamed("other", "x"));
    EXPECT_TRUE(second->renameIfNamed("renamed", "again"));
    EXPECT_EQ(document.findModule("again"), second);

    // Two modules of one name: removing one keeps the other found.
    auto* twin = new SourceModule(document, "first");
    // Looking up by name must not lose the name together with the first module that had it, or the
    // twin could no longer be found.
    delete first;
    EXPECT_EQ(document.findModule("first"), twin);
    EXPECT_EQ(document.modules().count(), 2);
    // The callback answers 0 for modules that do not match, and its nonzero answer comes back as
    // the result of the whole walk.
    EXPECT_EQ(document.forEachModule([&](SourceModule* module) { return moduleNamed(module, "again") ? 7L : 0L; }),
              7);
}

// The document's list of units is threaded through the units: it must keep the
// order they joined in through removals at either end and in the middle, and a
// document that closes with units that refer across modules (includes, classes
// and their members) leaves nothing for the sanitizers to find.
TEST(DocumentBaseTest, UnitsAreListedInTheOrderTheyJoinedUntilTheyGo)
{
    // Follows the links in the units themselves. The cast is unchecked, so this is only for
    // documents whose units are all statements.
    const auto listed = [](DocumentBase& document) {
        std::vector<std::string> texts;
        for (ModuleUnit* unit = document.units().first(); unit; unit = unit->nextInDocument())
            texts.push_back(static_cast<StatementUnit*>(unit)->text().chars());
        return texts;
    };
    DocumentBase document;
    auto* first = new SourceModule(document, "first");
    auto* second = new SourceModule(document, "second");
    std::vector<StatementUnit*> units;
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        // size() is read before the new unit is added, so a, c and e go to the first module and b
        // and d to the second. The document's order thus runs across both modules.
        units.push_back(new StatementUnit(units.size() % 2 ? second : first));
        units.back()->setText(text);
    }
    EXPECT_EQ(listed(document), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    struct Removal {
        std::size_t unit;
        std::vector<std::string> left;
    };
    // The numbers index the vector, which keeps its five entries, and not the shrinking list. They
    // take c from the middle, a from the front, e from the back, then b from the front and d as
    // the last one left. Each number comes once, since a removed unit must not be used again.
    for (const Removal& removal : {Removal{2, {"a", "b", "d", "e"}}, Removal{0, {"b", "d", "e"}},
                                   Removal{4, {"b", "d"}}, Removal{1, {"d"}}, Removal{3, {}}}) {
        units[removal.unit]->remove();
        EXPECT_EQ(listed(document), removal.left);
        EXPECT_EQ(document.units().count(), static_cast<std::int32_t>(removal.left.size()));
    }
    EXPECT_EQ(document.units().first(), nullptr);

    // Moving to another module keeps the place in the document's list.
    auto* moved = new StatementUnit(first);
    moved->setText("moved");
    auto* stays = new StatementUnit(second);
    stays->setText("stays");
    // Leaving the list and joining it again would put this unit last, after the one that stays.
    moved->setModule(second);
    EXPECT_EQ(listed(document), (std::vector<std::string>{"moved", "stays"}));
    EXPECT_TRUE(document.units().contains(moved));
    EXPECT_TRUE(document.units().contains(stays));

    // Held by pointer so that the moment of closing can be chosen, after the counts below have
    // been checked.
    auto closing = std::make_unique<DocumentBase>();
    auto* header = new SourceModule(*closing, "header");
    auto* user = new SourceModule(*closing, "user");
    for (SourceModule* module : {header, user}) {
        // The include unit gets only its own module and takes the selected one as its target, so
        // selecting the other module makes the two include each other.
        closing->setSelectedModule(module == header ? user : header);
        new IncludeUnit(module);
        auto* modelClass = new ModelClass(closing.get());
        closing->addItem(modelClass);
        modelClass->setName(module == header ? "InHeader" : "InUser");
        modelClass->declarationUnit().setModule(module);
        auto* member = new ClassMember(modelClass);
        member->setModule(module);
        new StatementUnit(module);
    }
    EXPECT_EQ(header->includedBy().count(), 1);
    // The include, the declaration of the class, its member and the statement.
    EXPECT_EQ(user->units().count(), 4);
    closing.reset();
}

// The empty name is looked for without the index while no module has it: the answer
// must follow the modules that take and leave it.
TEST(DocumentBaseTest, TheModuleWithTheEmptyNameIsFoundWhileOneHasIt)
{
    DocumentBase document;
    auto* named = new SourceModule(document, "named");
    EXPECT_EQ(document.findModule(""), nullptr);
    auto* unnamed = new SourceModule(document, "");
    EXPECT_EQ(document.findModule(""), unnamed);
    // A null name is looked up like the empty one.
    EXPECT_EQ(document.findModule(nullptr), unnamed);
    unnamed->rename("other");
    EXPECT_EQ(document.findModule(""), nullptr);
    named->rename("");
    EXPECT_EQ(document.findModule(""), named);
    // Two modules now have the empty name. Deleting one must leave the other to be found, and only
    // deleting both ends the search with null.
    auto* second = new SourceModule(document, "");
    delete named;
    EXPECT_EQ(document.findModule(""), second);
    delete second;
    EXPECT_EQ(document.findModule(""), nullptr);
    EXPECT_EQ(document.findModule("other"), unnamed);
}

TEST(DocumentBaseTest, AForgottenModuleLeavesTheSelectionAndTheClasses)
{
    DocumentBase document;
    auto* shared = new SourceModule(document, "shared");
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName("Order");
    modelClass->setSecondModule(shared);
    document.setSelectedModule(shared);
    // The module is not deleted here, so it is this call, and not a destructor, that clears the
    // selection and the class's reference.
    document.forgetModule(shared);
    EXPECT_EQ(document.selectedModule(), nullptr);
    EXPECT_EQ(modelClass->secondModule(false), nullptr);
}

TEST(DocumentBaseTest, DefaultModuleAndSelectedModule)
{
    DocumentBase document;
    document.setNewModuleText("new module");
    SourceModule* pattern = document.ensureDefaultModule();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(document.ensureDefaultModule(), pattern);
    EXPECT_TRUE(pattern->isDefaultModule());
    // Text set on the default module becomes the document's text for new modules, in place of the
    // one given above.
    pattern->setText("shared text");
    EXPECT_STREQ(document.newModuleText().chars(), "shared text");

    SourceModule* clone = SourceModule::cloneFrom(*pattern, "copy");
    EXPECT_STREQ(clone->text().chars(), "shared text");
    document.setSelectedModule(clone);
    delete clone;
    EXPECT_EQ(document.selectedModule(), nullptr);
    delete pattern;
    // The document must not keep the deleted module as its default: the next call makes a new one.
    EXPECT_NE(document.ensureDefaultModule(), nullptr);
}

TEST(DocumentBaseTest, ChosenNamesAreKeptNewestFirst)
{
    DocumentBase document;
    document.pushChosenName("Base");
    ChosenName* newest = document.pushChosenName("Other");
    EXPECT_EQ(document.chosenNames(), newest);
    EXPECT_STREQ(newest->text.chars(), "Other");
    ASSERT_NE(newest->next, nullptr);
    EXPECT_STREQ(newest->next->text.chars(), "Base");
    document.clearChosenNames();
    EXPECT_EQ(document.chosenNames(), nullptr);
    // Left in the list on purpose, so that the destructor has an entry to free.
    document.pushChosenName("left for the destructor");
}

TEST(DocumentBaseTest, ChangeTimesAndDefaultTexts)
{
    DocumentBase document;
    document.setNewMemberTextA("member a");
    document.setNewClassTextB("class b");
    document.setFifthDefaultText("type comment");
    EXPECT_STREQ(document.newMemberTextA().chars(), "member a");
    EXPECT_STREQ(document.newClassTextB().chars(), "class b");
    EXPECT_STREQ(document.fifthDefaultText().chars(), "type comment");
    document.stampClassTime();
    document.stampMemberTime();
    // Not strictly greater, because both stamps may fall within the same step of the clock.
    EXPECT_GE(document.memberChangeTime(), document.classChangeTime());
}

TEST(DocumentBaseTest, TheDocumentDeletesTheWindowsItStillOwnsAndClosesItsFile)
{
    struct Window : ObjectBase {
        explicit Window(int& deleted) : deleted(deleted) {}
        ~Window() override { ++deleted; }
        int& deleted;
    };
    int deleted = 0;
    TestFolder folder;
    auto* stream = new FileStream;
    ASSERT_TRUE(stream->open(folder.file("model.mod").c_str(), FileAccess::write));
    {
        DocumentBase document;
        // The document takes over the stream; the test does not delete it.
        document.setModelFileStream(stream);
        document.setModuleWindow(new Window(deleted));
        auto* detached = new Window(deleted);
        document.setClassListWindow(detached);
        // After this the window is the caller's to delete. The block then ends with only the
        // module window left to the document, which brings the count from 1 to 2.
        document.detachClassListWindow();
        delete detached;
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2) << "the detached window is not deleted twice";
}

TEST(DocumentBaseTest, EveryTextOfTheDocumentLayersIsInTheCatalogue)
{
    const std::uint32_t ids[] = {937,   972,   1169,  1195,  1196,  1197,  1198,  1202,  1203,  1227,  1296,
                                 1297,  1307,  1308,  1309,  1310,  1311,  2043,  11052, 11066, 11067, 11077,
                                 11111, 11112, 11113, 11114, 11115, 11116, 11117, 11118, 11119, 11120, 11121,
                                 11123, 11128, 11129, 11132, 11133, 11134, 11135, 11136, 11216, 11287};
    // A missing text shows as length 0. The check does not stop the loop, so one run names each
    // number that is missing.
    for (std::uint32_t id : ids)
        EXPECT_NE(StringCatalog::text(id).length(), 0u) << id;
}

}  // namespace
}  // namespace modelyard
