// The help window over a small folder of pages of its own: a page at its help id,
// the contents for the search id and for an id without a page, links, the back
// step, the search, and where the program's pages are found.
#include "kit/KitApplication.h"
#include "kit/KitHelpWindow.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The title goes into the heading as well as the title element, so it is part of the visible text
// of the page.
std::string page(const std::string& title, const std::string& body)
{
    return "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

// Turns the text into a std::string, which gtest compares and prints as readable text.
std::string chars(const KitString& text)
{
    return text.chars();
}

class KitHelpWindowTest : public testing::Test {
protected:
    KitHelpWindowTest()
    {
        writeTextFile(folder.file("contents.html"),
                      page("Contents", "<a href=\"1.html\">Main</a> <a href=\"12.html\">Printing</a>"));
        writeTextFile(folder.file("1.html"), page("Main", "<p>The main window holds the menus.</p>"
                                                          "<a href=\"12.html\">Printing</a> <a href=\"contents.html\">Contents</a>"));
        writeTextFile(folder.file("12.html"),
                      page("Printing", "<p>Chooses the PRINTER and its paper.</p>"
                                       "<a href=\"http://example.org/\">outside</a> <a href=\"../1.html\">up</a>"));
        KitHelpWindow::setFolder(KitFileEntry(KitString(folder.path().c_str())));
    }
    // The folder is set for the class and not for one window, so it would stay set for later
    // tests. The destructor's body runs before the members go, so the setting is cleared while the
    // folder still exists.
    ~KitHelpWindowTest() override { KitHelpWindow::setFolder(KitFileEntry()); }

    TestFolder folder;
};

TEST_F(KitHelpWindowTest, AHelpIdOpensItsPageAndAnyOtherTheContents)
{
    struct Case {
        std::int32_t helpId;
        std::int32_t shown;
        const char* title;
    };
    // An id with a page shows that page. The search id, the unknown 999 and 0 all end at the
    // contents, which reports the page id 0.
    const Case cases[] = {
        {12, 12, "Printing"},
        {1, 1, "Main"},
        {KitHelpWindow::searchId, 0, "Contents"},
        {999, 0, "Contents"},
        {0, 0, "Contents"},
    };
    KitHelpWindow* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helpId);
        KitHelpWindow* window = KitHelpWindow::showHelp(c.helpId);
        ASSERT_NE(window, nullptr);
        if (!first)
            first = window;
        EXPECT_EQ(window, first) << "one help window for every request";
        EXPECT_TRUE(window->isShown());
        EXPECT_EQ(window->pageId(), c.shown);
        EXPECT_EQ(chars(window->pageTitle()), c.title);
        EXPECT_EQ(chars(window->title()), std::string("Help - ") + c.title);
    }
}

TEST_F(KitHelpWindowTest, RequestsOpenTheWindowOnlyOnceTheProgramNamedItsPages)
{
    KitApplication& application = *KitApplication::instance();
    // The application outlives the single tests, so requests left by earlier ones are dropped
    // before counting.
    application.clearHelpRequests();
    KitHelpWindow::setFolder(KitFileEntry());
    application.requestHelp(12);
    EXPECT_EQ(KitHelpWindow::instance(), nullptr);
    KitHelpWindow::setFolder(KitFileEntry(KitString(folder.path().c_str())));
    application.requestHelp(12);
    ASSERT_NE(KitHelpWindow::instance(), nullptr);
    EXPECT_EQ(KitHelpWindow::instance()->pageId(), 12);
    // Both requests are recorded, also the first one, which opened no window because no folder was
    // set.
    EXPECT_EQ(application.helpRequests(), (std::vector<std::int32_t>{12, 12}));
    application.clearHelpRequests();
}

TEST_F(KitHelpWindowTest, LinksLeadToTheFolderPagesOnlyAndBackReturns)
{
    KitHelpWindow& window = *KitHelpWindow::showHelp(1);
    EXPECT_EQ(window.pageLinks(), (std::vector<KitString>{KitString("12.html"), KitString("contents.html")}));
    EXPECT_TRUE(window.followLink(KitString("12.html")));
    EXPECT_EQ(window.pageId(), 12);
    // A web address, a path leading out of the folder, a page that is not there and a name that is
    // no page are all refused, and page 12 stays open.
    for (const char* nowhere : {"http://example.org/", "../1.html", "missing.html", "12.txt"}) {
        EXPECT_FALSE(window.followLink(KitString(nowhere))) << nowhere;
        EXPECT_EQ(window.pageId(), 12) << nowhere;
    }
    // One step back leads straight to page 1, so the refused links have left no steps of their
    // own.
    window.goBack();
    EXPECT_EQ(window.pageId(), 1);
    window.showContents();
    EXPECT_EQ(chars(window.pageTitle()), "Contents");
}

// A page is found only if it holds all the words, in any order of case. "printer" and "menus" are
// each on a page, but on different ones, so together they find nothing. The doubled space in "the
// MENUS" adds no empty word, and a search without words finds no page instead of all of them.
TEST_F(KitHelpWindowTest, ASearchFindsThePagesHoldingEveryWordWhateverTheirCase)
{
    KitHelpWindow& window = *KitHelpWindow::showHelp(KitHelpWindow::searchId);
    struct Case {
        const char* words;
        std::vector<std::int32_t> found;
    };
    const Case cases[] = {
        {"printer", {12}},
        {"Printing", {0, 1, 12}},  // a link's text and a title count
        {"the  MENUS", {1}},
        {"printer menus", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window.search(KitString(c.words)), c.found) << c.words;
    // The search fills the result list that openResult counts into from 0. "paper" is on page 12
    // alone, so 0 opens it and 1 is past the end.
    window.search(KitString("paper"));
    EXPECT_TRUE(window.openResult(0));
    EXPECT_EQ(window.pageId(), 12);
    EXPECT_FALSE(window.openResult(1));
    window.search(KitString("nothing like it"));
    EXPECT_FALSE(window.openResult(0)) << "the note that nothing was found is no page";
}

// The same lookup is repeated after each change on disk. First neither place exists, then the
// share folder exists without and later with a contents page, and at last both places have one and
// the data folder wins.
TEST(KitHelpFolderTest, TheDataFolderComesFirstThenTheInstalledShareFolder)
{
    TestFolder root;
    const std::string data = root.file("data");
    const std::string bin = root.file("prefix/bin");
    // The installed pages are found from the program's folder: next to prefix/bin lies
    // prefix/share.
    const std::string share = root.file("prefix/share/modelyard/help");
    std::filesystem::create_directories(bin);
    // Captures by reference and looks at the disk anew on each call, so it can be asked between
    // the steps.
    auto found = [&] {
        return chars(KitHelpWindow::findFolder(KitFileEntry(KitString(data.c_str())), KitFileEntry(KitString(bin.c_str())))
                         .text());
    };
    EXPECT_EQ(found(), "");
    std::filesystem::create_directories(share);
    EXPECT_EQ(found(), "") << "a folder without the contents page holds no help";
    writeTextFile(share + "/contents.html", page("Contents", ""));
    EXPECT_EQ(found(), share);
    std::filesystem::create_directories(data + "/help");
    writeTextFile(data + "/help/contents.html", page("Contents", ""));
    EXPECT_EQ(found(), data + "/help");
}

}  // namespace
}  // namespace modelyard
