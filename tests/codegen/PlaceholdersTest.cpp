// The text placeholders: every keyword over a fixed context and a frozen clock, the
// order in which keywords are tried, the wrappers that clear their slots, and the
// menus the editor offers.
#include "codegen/Placeholders.h"

#include "foundation/PathText.h"

#include "foundation/LocalTimeTexts.h"
#include "foundation/TimeClock.h"
#include "kit/KitMenu.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/ModelUser.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"
#include "support/ScopedPathStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Checks the expander that replaces marked keywords in a text with values read from a shared
// context of slots, such as a class, a member or a module. The fixture builds a small shop model,
// freezes the clock and installs its own users and expander for the program. The tests fill slots,
// send a text through the expander and compare the result; the wrappers for a member, a class or a
// relation go to the installed expander instead. Expected dates and times come from the items'
// stamps and the frozen clock, so no fixed date stands in the tests.
std::string kitDate(std::int32_t seconds)
{
    return std::string(localDateText(seconds).view());
}

std::string kitTime(std::int32_t seconds)
{
    return std::string(localTimeText(seconds).view());
}

// The user who stamps the items made while it lives: second name "al".
class StampingUser : public ModelUser {
public:
    // Installs itself for the whole program. The destructor installs null and does not bring back
    // an earlier user, so two of these must not be nested.
    StampingUser() { installModelUser(this); }
    ~StampingUser() override { installModelUser(nullptr); }
    const char* shortName() override { return "al"; }
    const char* groupName() override { return "dev"; }
};

// The users list: alice (second name al, group dev of level 3) is logged in; the
// stamps' "al" is hers, nobody else is listed.
class Users : public PlaceholderUsers {
public:
    PlaceholderUser currentUser() override { return alice(); }
    PlaceholderUser stampUser(const char* name) override
    {
        // The name must not be null, since a std::string is built from it. A name other than "al"
        // gives a default user, whose found flag is not set here.
        return std::string(name) == "al" ? alice() : PlaceholderUser();
    }
    static PlaceholderUser alice()
    {
        PlaceholderUser user;
        user.found = true;
        user.name.assignChars("alice");
        user.secondName.assignChars("al");
        user.groupFound = true;
        user.groupName.assignChars("dev");
        user.level = 3;
        return user;
    }
};

// Works on a copy, because expand changes its text in place. The result is copied into a
// std::string before that copy goes away.
std::string expanded(PlaceholderExpander& expander, const char* text)
{
    DynString value = DynString::fromChars(text);
    expander.expand(value);
    return value.chars();
}

// The order of the fields matters. The stamping user comes first, so it is installed before any
// item is made and stamped. The context comes before the expander that refers to it, and the
// document and classes come before the items built from them.
class PlaceholdersTest : public ::testing::Test {
protected:
    PlaceholdersTest()
    {
        installPlaceholderUsers(&users);
        installPlaceholderExpander(&expander);
        // The items are made before the clock stops, so their creation times may differ from the
        // frozen time. The tests therefore read the stamps from the items.
        freezeClock();
        document.fileName().assignChars("/work/models/shop.mod");
        document.documentTitle().assign("The shop");
        orders->setFilePath("/work/out/orders.h");
        ordersBody->setFilePath("/work/out/orders.cpp");
        // Module names and file names differ on purpose: orders_body is written to orders.cpp. A
        // keyword that gave the one for the other would fail its case.
        order->setModule(orders);
        order->setSecondModule(ordersBody);
        code->setDeclaringModule(orders);
        code->setDefiningModule(ordersBody);
        order->addCodeItem(code);
        // The member lies in the body module while its class has orders as first module, so 1736
        // must give orders_body where 1721 gives orders.
        total->setName("total");
        total->setModule(ordersBody);
        colour.setName("Shop::Paint::Colour");
        view->setName("Overview");
        document.views().append(view);
    }
    ~PlaceholdersTest() override
    {
        // This body runs before the fields are destroyed, so the expander and the users are taken
        // out of the program while they still exist.
        unfreezeClock();
        installPlaceholderExpander(nullptr);
        installPlaceholderUsers(nullptr);
    }

    StampingUser stampingUser;
    Users users;
    PlaceholderContext context;
    PlaceholderExpander expander{context};
    RecordingDocument document;
    SourceModule* orders = new SourceModule(document, "orders");
    SourceModule* ordersBody = new SourceModule(document, "orders_body");
    ModelClass* order = document.makeClass("Order");
    ModelClass* customer = document.makeClass("Customer");
    ClassCodeItem* code = new ClassCodeItem("checks");
    ClassMember* total = new ClassMember(order);
    DataTypeItem colour{&document, orders};
    ViewDefinition* view = new ViewDefinition(&document);
    Relation relation{order, customer, RelationKind::inheritance, nullptr};
};

TEST_F(PlaceholdersTest, EveryKeywordGivesItsValueFromTheContext)
{
    // The document slot is not filled directly. The project keywords 1707 to 1709 must still find
    // the document by way of the items set here.
    context.setDataType(&colour);
    context.setView(view);
    context.setCodeItem(code);
    context.setMember(total);
    context.setRelation(&relation);
    context.setModule(orders);
    // The module is the stamped item; the clock is frozen.
    const std::string today = kitDate(currentTime());
    const std::string now = kitTime(currentTime());
    // Three values are asked of the model itself (1735, 1739 and 1744), so these cases check that
    // the keyword passes on the item's own text, not how that text is formed.
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {1707, "The shop"},
        {1708, "shop.mod"},
        {1709, "/work/models/shop.mod"},
        {1710, "orders"},
        {1711, "orders.h"},
        {1712, "/work/out/orders.h"},
        {1713, "Colour"},
        {1714, "Shop::Paint::Colour"},
        {1715, "orders"},
        {1716, "orders.h"},
        {1717, "/work/out/orders.h"},
        {1718, "Overview"},
        {1719, "Order"},
        {1720, "Order"},
        {1721, "orders"},
        {1722, "orders.h"},
        {1723, "/work/out/orders.h"},
        {1724, "orders_body"},
        {1725, "orders.cpp"},
        {1726, "/work/out/orders.cpp"},
        {1727, "checks"},
        {1728, "orders"},
        {1729, "orders.h"},
        {1730, "/work/out/orders.h"},
        {1731, "orders_body"},
        {1732, "orders.cpp"},
        {1733, "/work/out/orders.cpp"},
        {1734, "total"},
        {1735, total->qualifiedName().chars()},
        {1736, "orders_body"},
        {1737, "orders.cpp"},
        {1738, "/work/out/orders.cpp"},
        {1739, relation.displayName().chars()},
        {1740, "Order"},
        {1741, "Order"},
        {1742, "Customer"},
        {1743, "Customer"},
        {1744, relation.oppositeRoleName().chars()},
        {1745, kitDate(orders->created())},
        {1746, kitTime(orders->created())},
        {1747, kitDate(orders->modified())},
        {1748, kitTime(orders->modified())},
        {1749, today},
        {1750, now},
        {1751, "al"},
        {1752, "al"},
        {1753, "dev"},
        {1754, "3"},
        {1755, "al"},
        {1756, "al"},
        {1757, "dev"},
        {1758, "3"},
        {1759, "alice"},
        {1760, "al"},
        {1761, "dev"},
        {1762, "3"},
    };
    // The rows run from 1707 to 1762, which is 1762 - 1707 + 1 = 56 cases. A keyword added to the
    // range without a row stops the test here.
    ASSERT_EQ(cases.size(), std::size_t(PlaceholderExpander::lastKeyword - PlaceholderExpander::firstKeyword + 1));
    for (const auto& [id, value] : cases) {
        // The brackets show that the text around a keyword survives and that nothing extra is
        // taken. For 1707 the text "<$$ProjectName>" must become "<The shop>".
        std::string text = std::string("<") + PlaceholderExpander::marker + expander.keyword(id).chars() + ">";
        EXPECT_EQ(expanded(expander, text.c_str()), "<" + value + ">") << "keyword " << id;
    }
}

// Styled paths are full paths in the application's path style; the file names stay.
TEST_F(PlaceholdersTest, PathsAreWrittenInThePathStyle)
{
    ScopedPathStyle style(pathStyles::backslashes);
    context.setModule(orders);
    const std::string keyword1709 = std::string(PlaceholderExpander::marker) + expander.keyword(1709).chars();
    const std::string keyword1711 = std::string(PlaceholderExpander::marker) + expander.keyword(1711).chars();
    const std::string keyword1712 = std::string(PlaceholderExpander::marker) + expander.keyword(1712).chars();
    EXPECT_EQ(expanded(expander, keyword1709.c_str()), "\\work\\models\\shop.mod");
    EXPECT_EQ(expanded(expander, keyword1711.c_str()), "orders.h");
    EXPECT_EQ(expanded(expander, keyword1712.c_str()), "\\work\\out\\orders.h");
    // A module without a file path gives an empty text, not the question mark used for an unknown
    // keyword or user.
    orders->setFilePath("");
    EXPECT_EQ(expanded(expander, keyword1712.c_str()), "");
}

TEST_F(PlaceholdersTest, MarkersWithoutAKnownKeywordAndKeywordsTriedFirst)
{
    context.setClass(order);
    // An unknown keyword keeps its marker and gets a question mark after it, and the search goes
    // on right behind the marker. In "$$$$ClassName" the first marker thus becomes "$$?" and the
    // second one is still expanded to Order. A keyword needs no word end, so "$$ClassNameX" gives
    // OrderX.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"plain text, no marker", "plain text, no marker"},
        {"", ""},
        {"$$Nonsense here", "$$?Nonsense here"},
        {"ends with $$", "ends with $$?"},
        {"$$$$ClassName", "$$?Order"},
        // CreatedByShort is tried before CreatedBy, which begins it.
        {"$$CreatedByShort|$$CreatedBy|$$CreatedBySomething", "al|al|alSomething"},
        {"$$ClassNameX", "OrderX"},
        // Keywords of an empty slot are not known.
        {"$$MemberName", "$$?MemberName"},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(expanded(expander, text), value) << text;

    // Without any item, the stamp keywords are unknown but the clock and user ones are not.
    context.setClass(nullptr);
    // The project name is known even without a document and gives an empty text, which leaves just
    // the space and the full stop.
    EXPECT_EQ(expanded(expander, "$$CreatedDate $$UserName $$ProjectName."), "$$?CreatedDate alice .");
    // Users that the list does not hold write the fallback.
    installPlaceholderUsers(nullptr);
    // The module makes the stamp keywords known again. Without it they would come back as "$$?"
    // and the missing user would not be tested.
    context.setModule(orders);
    // A known keyword whose user is not found loses its marker and leaves a bare question mark,
    // unlike an unknown keyword.
    EXPECT_EQ(expanded(expander, "$$CreatedByShort $$CreatorGroup $$CreatorLevel $$UserName $$UserGroup"),
              "? ? ? ? ?");
}

TEST_F(PlaceholdersTest, AMemberSpeaksOfItsOwnerClassAndTheWrappersClearTheirSlots)
{
    // The member's text gives the class's stamp.
    const std::int32_t classTime = order->created();
    DynString text = DynString::fromChars("$$ClassName $$MemberName $$CreatedDate $$ProjectFile");
    // The wrapper reaches the fixture's expander through the installed one, so the fixture's own
    // context shows afterwards which slots were cleared.
    expandForMember(text, total);
    EXPECT_EQ(std::string(text.chars()), "Order total " + kitDate(classTime) + " shop.mod");
    EXPECT_EQ(context.member(), nullptr);
    EXPECT_EQ(context.modelClass(), nullptr);
    EXPECT_EQ(context.document(), nullptr);

    // A member slot without its class gets the class before the class keywords.
    context.setMember(total);
    context.setClass(nullptr);
    EXPECT_EQ(expanded(expander, "$$ClassFullName"), "Order");
    // Expanding has a lasting effect here: the class taken from the member stays in its slot after
    // the call.
    EXPECT_EQ(context.modelClass(), order);

    context.setCodeItem(code);
    // Clearing the code item clears the class and the document with it, not just its own slot.
    context.setCodeItem(nullptr);
    EXPECT_EQ(context.codeItem(), nullptr);
    EXPECT_EQ(context.modelClass(), nullptr);
    EXPECT_EQ(context.document(), nullptr);

    // The relation touches its slot only.
    context.setMember(nullptr);
    context.setDocument(&document);
    text.assignChars("$$RelationSecondClassName of $$ProjectName");
    expandForRelation(text, &relation);
    EXPECT_STREQ(text.chars(), "Customer of The shop");
    EXPECT_EQ(context.relation(), nullptr);
    EXPECT_EQ(context.document(), &document);

    // A class of the relation that is missing gives nothing.
    Relation loose(order, nullptr, RelationKind::inheritance, nullptr);
    text.assignChars("[$$RelationSecondClassFullName]");
    expandForRelation(text, &loose);
    EXPECT_STREQ(text.chars(), "[]");

    // Without the program's expander texts stay as they are.
    installPlaceholderExpander(nullptr);
    text.assignChars("$$ClassName");
    expandForClass(text, order);
    expandPlaceholders(text);
    EXPECT_STREQ(text.chars(), "$$ClassName");
}

TEST_F(PlaceholdersTest, TheMenusOfferTheKeywordsThatFitTheItem)
{
    auto commandsOf = [this](std::int32_t type) {
        std::vector<std::uint16_t> ids;
        std::unique_ptr<KitPopupMenu> menu = expander.menuFor(type);
        // A type without a menu gives an empty list, as the types 0 and 9 do below.
        if (!menu)
            return ids;
        for (std::uint16_t at = 0; at < menu->itemCount(); ++at) {
            ids.push_back(menu->itemId(at));
            // A command id is the keyword id plus 2254, so 3961 stands for keyword 1707 and 4016
            // for 1762. The item's text is the keyword without its marker.
            EXPECT_EQ(menu->itemText(ids.back()), expander.keyword(ids.back() - 2254u).toKitString());
        }
        return ids;
    };
    EXPECT_EQ(commandsOf(1), (std::vector<std::uint16_t>{3961, 3962, 3963, 4003, 4004, 4013, 4014, 4015, 4016}));
    // The type's own keyword comes first: 3972 is 1718, the view name. The project keywords
    // follow, then 3999 to 4002, the stamp dates and times 1745 to 1748.
    EXPECT_EQ(commandsOf(4), (std::vector<std::uint16_t>{3972, 3961, 3962, 3963, 3999, 4000, 4001, 4002, 4003, 4004,
                                                         4005, 4006, 4007, 4008, 4009, 4010, 4011, 4012, 4013, 4014,
                                                         4015, 4016}));
    std::vector<std::uint16_t> member = commandsOf(7);
    // The comparison below reads thirteen items, so a shorter menu must stop the test before it
    // reads past the end.
    ASSERT_GE(member.size(), 13u);
    // The class keywords 1719 to 1726 are followed at once by the member's 1734 to 1738; the code
    // item's 1727 to 1733 are left out.
    EXPECT_EQ(std::vector<std::uint16_t>(member.begin(), member.begin() + 13),
              (std::vector<std::uint16_t>{3973, 3974, 3975, 3976, 3977, 3978, 3979, 3980, 3988, 3989, 3990, 3991,
                                          3992}));
    EXPECT_TRUE(commandsOf(0).empty());
    EXPECT_TRUE(commandsOf(9).empty());

    EXPECT_EQ(expander.textFor(3961), KitString("$$ProjectName"));
    EXPECT_EQ(expander.textFor(4016), KitString("$$UserLevel"));
    // The ids just outside the range, 4017 and 3960, give an empty text, not a marker without a
    // keyword.
    EXPECT_EQ(expander.textFor(4017), KitString());
    EXPECT_EQ(expander.textFor(3960), KitString());
}

}  // namespace
}  // namespace modelyard
