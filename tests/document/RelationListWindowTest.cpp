#include "document/RelationListWindow.h"

#include "app/Application.h"
#include "document/ProjectDocument.h"
#include "kit/KitApplication.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "support/Screenshots.h"
#include "ui/TableControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

ModelClass* addClass(ProjectDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

Relation* addRelation(ProjectDocument& document, ModelClass* first, ModelClass* second, RelationKind kind,
                      const char* name)
{
    auto* relation = new Relation(first, second, kind, nullptr);
    relation->setName(name);
    document.appendRelation(relation);
    return relation;
}

// Every row of the window's table, the cells joined by '|'.
std::vector<std::string> rows(const RelationListWindow& window)
{
    std::vector<std::string> out;
    const TableControl& table = window.table();
    for (ItemListControl::Index row = 0; row < table.rowCount(); ++row) {
        std::string line;
        for (std::uint16_t column = 0; column < 3; ++column) {
            if (column)
                line += '|';
            line += table.cellText(row, column).chars();
        }
        out.push_back(line);
    }
    return out;
}

const std::string captions = "Relation|From class|To class";

TEST(RelationListWindow, IsMadeOnceAndShownAgainUntilTheUserClosesIt)
{
    // The program's shell deletes a closed window later, as from the program's start.
    Application::instance();
    ProjectDocument document;
    EXPECT_EQ(document.relationWindow(), nullptr);
    document.showRelationWindow(nullptr);
    RelationListWindow* first = document.relationWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isShown());
    first->hide();
    document.showRelationWindow(nullptr);
    EXPECT_EQ(document.relationWindow(), first);
    EXPECT_TRUE(first->isShown());

    // Closed by the user: it leaves the document at once and is deleted only after
    // the close request, so a show in between makes a second window beside it.
    EXPECT_TRUE(first->close());
    EXPECT_FALSE(first->isShown());
    EXPECT_EQ(document.relationWindow(), nullptr);
    EXPECT_TRUE(first->close());  // asked again before the deletion: still one deletion
    document.showRelationWindow(nullptr);
    RelationListWindow* second = document.relationWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(document.relationWindow(), second);
    EXPECT_TRUE(second->isShown());
}

TEST(RelationListWindow, TheDocumentDeletesAnOpenWindowAndLeavesAClosedOneToItsDeletion)
{
    Application::instance();
    // Open when the document closes: the document deletes it.
    auto* document = new ProjectDocument;
    addRelation(*document, addClass(*document, "A"), addClass(*document, "B"), RelationKind::classMember, "");
    document->showRelationWindow(nullptr);
    delete document;

    // Closed, the document gone before the deferred deletion: the window goes
    // without the document.
    document = new ProjectDocument;
    document->showRelationWindow(nullptr);
    document->relationWindow()->close();
    delete document;
    KitApplication::instance()->processPendingEvents();
}

TEST(RelationListWindow, ListsTheRelationsAndFollowsTheDocument)
{
    ProjectDocument document;
    ModelClass* customer = addClass(document, "Customer");
    ModelClass* order = addClass(document, "Order");
    ModelClass* person = addClass(document, "Person");
    addRelation(document, customer, order, RelationKind::classMember, "places");
    document.showRelationWindow(nullptr);
    RelationListWindow& window = *document.relationWindow();
    EXPECT_EQ(rows(window), (std::vector<std::string>{captions, "places|Customer|Order"}));

    // A relation the document tells its views of shows at once; a relation without a
    // name shows the text of its kind.
    addRelation(document, person, customer, RelationKind::inheritance, "");
    addRelation(document, order, person, RelationKind::classReference, "");
    const std::vector<std::string> three{captions, "places|Customer|Order", "inherits from|Person|Customer",
                                         "refers to|Order|Person"};
    EXPECT_EQ(rows(window), three);

    // A deletion the views hear nothing of shows when the window is next activated.
    ASSERT_TRUE(document.relations().rewind());
    document.deleteRelation(static_cast<Relation*>(document.relations().currentItem()));
    EXPECT_EQ(rows(window), three);
    window.onActivate();
    EXPECT_EQ(rows(window),
              (std::vector<std::string>{captions, "inherits from|Person|Customer", "refers to|Order|Person"}));

    // Views switched off: no refresh until they are on again.
    document.setViewUpdates(false);
    addRelation(document, customer, person, RelationKind::classReference, "pays");
    EXPECT_EQ(rows(window).size(), 3u);
    document.setViewUpdates(true);
    EXPECT_EQ(rows(window).back(), "pays|Customer|Person");
}

TEST(RelationListWindow, Screenshot)
{
    ProjectDocument document;
    ModelClass* customer = addClass(document, "Customer");
    ModelClass* order = addClass(document, "Order");
    ModelClass* person = addClass(document, "Person");
    ModelClass* line = addClass(document, "OrderLine");
    addRelation(document, customer, order, RelationKind::classMember, "places");
    addRelation(document, order, line, RelationKind::classMember, "");
    addRelation(document, person, customer, RelationKind::inheritance, "");
    addRelation(document, line, person, RelationKind::classReference, "approved by");
    EXPECT_TRUE(runRelationWindowCommand(&document, nullptr));
    EXPECT_FALSE(runRelationWindowCommand(nullptr, nullptr));
    RelationListWindow& window = *document.relationWindow();
    KitApplication::instance()->processPendingEvents();
    EXPECT_TRUE(writeScreenshot(window, "relation-list-window"));
}

}  // namespace
}  // namespace modelyard
