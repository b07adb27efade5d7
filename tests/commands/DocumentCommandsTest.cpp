// The document's commands: the table with the state of every id, the option
// toggles, the busy refusal, and the flavour switches with the options menu's items.
#include "commands/DocumentCommands.h"

#include "app/Application.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitMenu.h"
#include "model/ViewDefinition.h"

#include <gtest/gtest.h>

#include <sstream>

namespace modelyard {
namespace {

constexpr std::uint16_t optionsEntry = 368;

// Every command of the table has its work.
TEST(DocumentCommandsTest, EveryCommandIdIsHandled)
{
    // Collects each id as text, so a command added to or dropped from the table shows up as a
    // difference in the list below.
    std::ostringstream handled;
    std::uint16_t previous = 0;
    for (const DocumentCommandEntry& entry : documentCommandTable()) {
        EXPECT_LE(entry.first, entry.last);
        // Since previous starts at 0, this also rules out an entry that begins with id 0.
        EXPECT_GT(entry.first, previous) << "the table is in id order without overlaps";
        previous = entry.last;
        // The counter is wider than the 16-bit ids. With a 16-bit one, a range ending at 65535
        // would never finish, because the counter would wrap to 0.
        for (std::uint32_t id = entry.first; id <= entry.last; ++id) {
            EXPECT_EQ(documentCommandState(static_cast<std::uint16_t>(id)), entry.state) << id;
            EXPECT_EQ(entry.state, DocumentCommandState::handled) << id;
            handled << id << ' ';
        }
    }
    EXPECT_EQ(handled.str(), "668 669 671 683 686 690 695 696 697 699 705 706 707 714 740 742 746 750 751 752 753 763 764 "
                              "765 767 769 775 779 784 7900 8610 8611 8612 8721 8814 8843 8961 8967 9004 9005 9031 "
                              "9040 9041 9042 9043 9044 9045 9046 9047 9048 9049 9050 9051 9052 9053 9054 "
                              "9055 9056 9057 9058 9059 9060 9070 9071 9072 9073 9074 9075 9076 9077 9078 9079 "
                              "9080 9081 9082 9083 9084 9085 9086 9087 9088 9089 9090 9111 9153 9209 9210 9211 ");
    // This id lies in the gap between 690 and 695.
    EXPECT_EQ(documentCommandState(693), DocumentCommandState::unknown);
}

TEST(DocumentCommandsTest, BusyRefusesEveryIdAndUnknownIdsGoOn)
{
    ProjectDocument document;
    const std::uint8_t confirm = document.option753();
    const bool flavourB = document.isFlavourB();
    // The busy state belongs to the one Application of the process, so it must be ended again or
    // later tests would be refused too. The checks in between are EXPECTs, which do not return
    // early.
    Application::instance().beginBusy();
    for (std::uint16_t id : {669, 753, 763, 784, 8610, 8611, 8612, 9004, 7900})
        EXPECT_FALSE(onDocumentCommand(document, id)) << id;
    Application::instance().endBusy();
    // The refused ids include 753 and 8611. The unchanged option and flavour show that no work was
    // done behind the false result.
    EXPECT_EQ(document.option753(), confirm);
    EXPECT_EQ(document.isFlavourB(), flavourB);
    // No longer busy, yet an unknown id gives false as well. The result alone does not tell a
    // refusal from an id that belongs to someone else.
    for (std::uint16_t id : {693, 361, 9171})
        EXPECT_FALSE(onDocumentCommand(document, id)) << id;
}

TEST(DocumentCommandsTest, TheThreeListOptionsExcludeEachOther)
{
    ProjectDocument document;
    document.setOption763(0);
    document.setOption784(0);
    document.setOption8612(0);
    struct Step {
        std::uint16_t command;
        std::uint8_t o763, o784, o8612;
    };
    // Each step starts from the state the one before left, so the order matters. 784 joins 763,
    // giving 1, 1, 0, whereas 8612 clears both and either of them clears 8612. A repeated 784
    // switches itself off, and 753 touches none of the three.
    const Step steps[] = {
        {763, 1, 0, 0}, {784, 1, 1, 0}, {8612, 0, 0, 1}, {763, 1, 0, 0},
        {8612, 0, 0, 1}, {784, 0, 1, 0}, {784, 0, 0, 0}, {753, 0, 0, 0},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(onDocumentCommand(document, step.command));
        EXPECT_EQ(document.option763(), step.o763) << step.command;
        EXPECT_EQ(document.option784(), step.o784) << step.command;
        EXPECT_EQ(document.option8612(), step.o8612) << step.command;
    }
}

// Pairs a real menu bar with a document, so that the flavours and the menu items can be compared
// after each switch.
class FlavourSwitchTest : public testing::Test {
protected:
    KitMenu& options() { return *bar.popupMenu(optionsEntry); }
    // Where 779 and 9005 stand, each with a separator before it.
    void expectItems(bool classText, bool schema)
    {
        KitMenu& menu = options();
        // Each flavour that is on adds an item and its separator. The two bools add up as 0 or 1,
        // so both together give four more entries.
        EXPECT_EQ(menu.itemCount(), baseCount + 2 * (classText + schema));
        for (auto [id, present] : {std::pair<std::uint16_t, bool>{779, classText}, {9005, schema}}) {
            const std::uint16_t position = menu.itemPosition(id);
            EXPECT_EQ(position != KitMenu::npos, present) << id;
            if (present && position != KitMenu::npos) {
                // Guards the position - 1 below, which would wrap to a huge position for an item
                // at the very top.
                ASSERT_GT(position, 0);
                EXPECT_EQ(menu.itemKind(static_cast<std::uint16_t>(position - 1)), KitMenuItemKind::separator);
            }
        }
    }

    KitMenuBar bar{ResId(378)};
    // Taken before any flavour item is added, and only valid because bar is declared above it.
    const std::uint16_t baseCount = bar.popupMenu(optionsEntry)->itemCount();
    ProjectDocument document;
};

TEST_F(FlavourSwitchTest, EachSwitchSetsTheFlavoursAndTheirMenuItems)
{
    struct Case {
        const char* start;  // the flavours on before: letters of A, B, C
        std::uint16_t command;
        const char* after;
    };
    // 8610 toggles A, clears B and leaves C alone, so "C" becomes "AC". 8611 and 9004 toggle their
    // own flavour and clear the other two.
    const Case cases[] = {
        {"A", 8610, ""},   {"", 8610, "A"},  {"B", 8610, "A"}, {"C", 8610, "AC"},
        {"B", 8611, ""},   {"", 8611, "B"},  {"A", 8611, "B"}, {"C", 8611, "B"},
        {"C", 9004, ""},   {"", 9004, "C"},  {"A", 9004, "C"}, {"B", 9004, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " then " + std::to_string(c.command));
        const std::string start = c.start;
        // One document serves all cases. Each flavour is set again here, so nothing left over from
        // the previous case decides the result.
        document.setFlavourC(false);
        document.setFlavourA(start.find('A') != std::string::npos);
        document.setFlavourB(start.find('B') != std::string::npos);
        document.setFlavourC(start.find('C') != std::string::npos);
        // The setters above were called without a menu, so the items have to be brought in line
        // before the switch is tried.
        showFlavourItems(options(), document);
        expectItems(document.isFlavourB(), document.isFlavourC());

        switchFlavour(document, c.command, &options());
        std::string after;
        after += document.isFlavourA() ? "A" : "";
        after += document.isFlavourB() ? "B" : "";
        after += document.isFlavourC() ? "C" : "";
        EXPECT_EQ(after, c.after);
        // Switching A leaves the schema item of C as it was.
        expectItems(document.isFlavourB(), document.isFlavourC());
    }
}

TEST_F(FlavourSwitchTest, TheItemsAreTheirOwnAndSwitchingTwiceTogglesBack)
{
    document.setFlavourA(false);
    document.setFlavourB(false);
    switchFlavour(document, 8611, &options());
    EXPECT_EQ(options().itemText(779), StringCatalog::kitText(1301));
    switchFlavour(document, 8611, &options());
    EXPECT_FALSE(document.isFlavourB());
    // Switching back must take the separators along with the items, or the count would stay above
    // baseCount.
    expectItems(false, false);
    switchFlavour(document, 9004, &options());
    // The added item has to match the one in its own popup resource, in its text and also in its
    // help text.
    KitPopupMenu resource(ResId(9005));
    EXPECT_EQ(options().itemText(9005), resource.itemText(9005));
    EXPECT_EQ(options().helpText(9005), resource.helpText(9005));
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

TEST(DocumentCommandsTest, TheViewCommandsPickTheViewsInNameOrder)
{
    ProjectDocument document;
    // Byte order of the names; past the twentieth view no command picks one.
    std::vector<std::string> names = {"b", "A", "c", "a"};
    // Makes 4 + 18 = 22 views. In byte order they are A, a, b, c and then z10 to z27, so the
    // twentieth is z25, and z26 and z27 have no command.
    for (int k = 0; k < 18; ++k)
        names.push_back("z" + std::to_string(10 + k));
    // The names go in unsorted, so a lookup by list position instead of by name would fail.
    for (const std::string& name : names) {
        auto* view = new ViewDefinition(&document);
        view->setName(name.c_str());
        document.views().append(view);
    }
    struct Case {
        std::uint16_t id;
        const char* view;
    } cases[] = {
        {9041, "A"}, {9042, "a"}, {9043, "b"}, {9044, "c"}, {9045, "z10"}, {9060, "z25"}, {9040, nullptr},
        {9061, nullptr}, {9071, "A"}, {9072, "a"}, {9090, "z25"}, {9070, nullptr}, {9091, nullptr},
    };
    for (const Case& c : cases) {
        // The ids form two ranges that pick from the same sorted names. 9041 and 9071 both give
        // the first view, 9060 and 9090 the twentieth, and the ids just outside give none.
        const std::uint16_t first = c.id < 9070 ? firstEntityViewCommand : firstGraphViewCommand;
        ViewDefinition* view = namedViewOfCommand(document, c.id, first);
        // A dash stands for no view on both sides, so a mismatch prints names instead of pointers.
        EXPECT_EQ(view ? std::string(view->name().chars()) : "-", c.view ? c.view : "-") << c.id;
    }
}

}  // namespace
}  // namespace modelyard
