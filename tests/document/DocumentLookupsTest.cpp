/*
 * Checks how a document finds classes, operations and typedefs, along with free functions that
 * visit classes, compare texts, match module paths and recognise graph nodes. There is no fixture:
 * a test builds the few objects it needs and asks for them by pointer, so a wrong item with the
 * right name fails too. Class lookup depends on state, because an import list set on the document
 * changes which name is searched for until it is cleared. The visitor tests rely on one rule: a
 * visitor that returns zero lets the walk go on, and another value ends it.
 */
#include "analysis/JavaImportList.h"
#include "model/SourceModule.h"
#include "diagram/ClassGraphEdits.h"
#include "diagram/GraphItem.h"
#include "model/ClassCodeItem.h"
#include "model/DocumentBase.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/TypedefItem.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(DocumentLookupsTest, AJavaImportListDecidesWhichNameIsLookedFor)
{
    RecordingDocument document;
    ModelClass* qualified = document.makeClass("java.util.List");
    ModelClass* simple = document.makeClass("List");
    ModelClass* local = document.makeClass("shop.Order");
    // A second candidate under the simple name, so that finding shop.Order below shows the package
    // was applied first.
    document.makeClass("Order");
    EXPECT_EQ(document.findClass("List"), simple);

    JavaImportList imports;
    imports.setPackage("shop");
    imports.addImport("java.util.List");
    document.setImportList(&imports);
    EXPECT_EQ(document.findClass("List"), qualified);
    EXPECT_EQ(document.findClass("Order"), local) << "the file's package";
    EXPECT_EQ(document.findClass("java.util.List"), qualified) << "an import equal to the name";
    imports.addImport("java.awt.Shape");
    document.makeClass("Shape");
    // The name is turned into a qualified one for which no class was made. The class "Shape"
    // exists but is not taken in its place.
    EXPECT_EQ(document.findClass("Shape"), nullptr) << "no fall back to the simple name";
    // Without a list the name is searched as given again. Clearing it here also matters for
    // lifetime: imports is declared after the document and so is destroyed before it.
    document.setImportList(nullptr);
    EXPECT_NE(document.findClass("Shape"), nullptr);
}

TEST(DocumentLookupsTest, ImportsResolveByTheirLastComponent)
{
    JavaImportList imports;
    // Ends in "List" as well, but its last component is "bList". It is added first, so a plain
    // comparison of endings would pick it.
    imports.addImport("a.bList");
    imports.addImport("a.b.List");
    EXPECT_STREQ(imports.resolve("List").chars(), "a.b.List");
    EXPECT_STREQ(imports.resolve("Map").chars(), "Map") << "no package";
}

TEST(DocumentLookupsTest, QualifiedOperationsAndTypedefsByDefinition)
{
    RecordingDocument document;
    ModelClass* order = document.makeClass("Order");
    ClassMember* total = makeMember(order, "total", MemberTypeCode::operation);
    makeMember(order, "count", 1);
    EXPECT_EQ(document.findQualifiedOperation("Order::total"), total);
    // "count" is a member of Order but not an operation, and the bare "total" below lacks its
    // class; both give nullptr.
    EXPECT_EQ(document.findQualifiedOperation("Order::count"), nullptr);
    EXPECT_EQ(document.findQualifiedOperation("total"), nullptr);
    // List positions start at 1, and a new document already holds a typedef before a test adds
    // one.
    auto* fallback = static_cast<TypedefItem*>(document.typedefs().at(1));
    EXPECT_EQ(document.findTypedefByDefinition(fallback->definition().chars()), fallback);
    EXPECT_EQ(document.findTypedefByDefinition("nothing"), nullptr);
}

TEST(DocumentLookupsTest, VisitorsStopAtTheFirstAnswer)
{
    RecordingDocument document;
    document.makeClass("A");
    ModelClass* b = document.makeClass("B");
    document.makeClass("C");
    int visited = 0;
    // A gives 0 and the walk goes on, B gives 5 and ends it, so C is not visited: two calls, and 5
    // is handed back.
    const long answer = document.forEachClassFrom([&](ModelClass* modelClass) {
        ++visited;
        return modelClass == b ? 5L : 0L;
    });
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(visited, 2);
    std::int32_t counter = 0;
    // The form with a function and a pointer for its data. countItem returns 0, so all three
    // classes are counted and the whole walk returns 0.
    EXPECT_EQ(document.forEachClass([](ModelClass* modelClass, void* count) {
        return countItem(modelClass, static_cast<std::int32_t*>(count));
    }, &counter), 0);
    EXPECT_EQ(counter, 3);

    // collectItem puts the class at the place given by stored and then raises stored, so the array
    // needs a place for each class and ends up in list order, with B at index 1.
    ObjectBase* items[3] = {};
    std::int32_t stored = 0;
    document.forEachClassFrom([&](ModelClass* modelClass) { return collectItem(modelClass, items, &stored); });
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(items[1], b);

    std::int32_t members = 0, codeItems = 0, derived = 0;
    inherit(b, static_cast<ModelClass*>(document.classes().at(1)));
    makeMember(b, "x", 1);
    document.forEachClassFrom([&](ModelClass* modelClass) {
        // Adds to the counters and does not set them, so they end as sums over the three classes:
        // one member in B and the single link between A and B.
        countClassParts(modelClass, &members, &codeItems, &derived);
        return 0L;
    });
    EXPECT_EQ(members, 1);
    EXPECT_EQ(codeItems, 0);
    EXPECT_EQ(derived, 1);
}

TEST(DocumentLookupsTest, SmallHelpers)
{
    // The value 7 stands here twice, and the first position is the answer.
    const std::int32_t values[] = {4, 7, 7};
    EXPECT_EQ(indexOfInt(7, values, 3), 1);
    EXPECT_EQ(indexOfInt(9, values, 3), -1);
    // The numbers are the index of the first differing character, or -1 for none. The comparison
    // ends with the first text: "Ord" against "Order" gives -1, while "Order" against "Ord" gives
    // 3, where the second text has run out.
    struct Case {
        const char* a;
        const char* b;
        std::int32_t exact;
        std::int32_t noCase;
    } cases[] = {
        {"Order", "Order", -1, -1}, {"Ord", "Order", -1, -1}, {"Order", "Ord", 3, 3},
        {"Order", "order", 0, -1},  {"OrdEr", "Ordxr", 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstDifference(c.a, c.b), c.exact) << c.a << " " << c.b;
        EXPECT_EQ(firstDifferenceNoCase(c.a, c.b), c.noCase) << c.a << " " << c.b;
    }
}

TEST(DocumentLookupsTest, ModulesByPathTail)
{
    DocumentBase document;
    auto* module = new SourceModule(document, "order");
    module->setFilePath("src/shop/order.cpp");
    // A match may run either way, with the asked path shorter or longer than the module's, but it
    // must begin at a whole path component: "shop/order.cpp" fits and "hop/order.cpp" does not.
    struct Case {
        const char* path;
        bool matches;
    } cases[] = {
        {"src/shop/order.cpp", true}, {"shop/order.cpp", true},         {"order.cpp", true},
        {"/home/x/src/shop/order.cpp", true}, {"hop/order.cpp", false}, {"other/order.cpp", false},
        {"rder.cpp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moduleWithPathTail(module, c.path), c.matches) << c.path;
    // The second argument is a module to leave out. With nullptr the module itself counts as a
    // holder of the path; with the module given there is no other.
    EXPECT_TRUE(otherModuleWithPath(module, nullptr, "src/shop/order.cpp"));
    EXPECT_FALSE(otherModuleWithPath(module, module, "src/shop/order.cpp"));
}

TEST(DocumentLookupsTest, GraphNodesOfCodeItemsAndObjects)
{
    ClassCodeItem item("key");
    GraphItem codeNode(GraphItemKind::codeItem, &item);
    // Holds the same item as the node above, so only the node's kind can explain why the key
    // lookup refuses it.
    GraphItem boxNode(GraphItemKind::box, &item);
    EXPECT_EQ(nodeCodeItemWithKey(&codeNode, "key"), &item);
    EXPECT_EQ(nodeCodeItemWithKey(&codeNode, "other"), nullptr);
    EXPECT_EQ(nodeCodeItemWithKey(&boxNode, "key"), nullptr) << "only code-item nodes";
    // This check goes by the object alone, whatever the kind of the node.
    EXPECT_TRUE(nodeOfObject(&boxNode, &item));
    EXPECT_FALSE(nodeOfObject(&boxNode, &codeNode));
}

}  // namespace
}  // namespace modelyard
