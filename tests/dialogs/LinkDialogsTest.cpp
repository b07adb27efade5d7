// The editors of a base-class link: what OK writes (through a saved and read model
// file) and what Cancel leaves, the read-only editor, the edges that open none, one
// editor per link and an editor whose link goes while it is open.

#include "diagram/DiagramGraph.h"
#include "dialogs/BaseClassLinkDialogs.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitApplication.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "views/ViewTestRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// Opens the editors of a base-class link from a diagram edge, works their controls and checks what
// reaches the link. The fixture builds two classes, one link and the edge between their boxes;
// openEditor goes from that edge to the editor the document chose, and readBack saves the document
// and reads the link from a second one. A link is reached from both of its classes, so both sides
// are compared. A closed editor leaves its link at once but is deleted when the pending events
// run.
ModelClass* addClass(ProjectDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    // The owner "mine" leaves the class open to the user's changes; the read-only test gives
    // Derived to "high" instead.
    Rights::own(modelClass, "mine");
    return modelClass;
}

// The values of a link that the tests compare. The text is copied into a std::string, so they
// outlast the document they came from, as readBack needs.
struct LinkValues {
    bool flagged;
    std::int32_t access;
    std::string nameText;
    std::int32_t option;
    bool operator==(const LinkValues&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LinkValues& values)
{
    return out << "{" << values.flagged << ", " << values.access << ", \"" << values.nameText << "\", "
               << values.option << "}";
}

LinkValues valuesOf(const BaseClassRef& link)
{
    return {link.isFlagged(), link.access(), link.nameText().chars(), link.option()};
}

// Base and Derived with one link; the edge of a graph between their boxes.
class LinkDialogsTest : public ::testing::Test {
protected:
    LinkDialogsTest()
    {
        base = addClass(document, "Base");
        derived = addClass(document, "Derived");
        document.addBaseLink(base, derived, 0, 1, "T", 0);
        baseNode = new GraphNode(1, base, GraphItemKind::box);
        derivedNode = new GraphNode(2, derived, GraphItemKind::box);
        graph.addNode(baseNode);
        graph.addNode(derivedNode);
        graph.addEdge(baseNode, derivedNode);
        // Rewinding puts the cursor on the first entry, which is the edge just added, as the graph
        // has no other yet.
        graph.edges().rewind();
        edge = static_cast<GraphEdge*>(graph.edges().currentItem());
    }
    // The body runs before the members are destroyed, so editors that a test closed are deleted
    // while the document and the graph still exist.
    ~LinkDialogsTest() override { KitApplication::instance()->processPendingEvents(); }

    // Looks the link up on each call and so finds a new link after the old one was removed.
    // Derived and the link must exist, as the result is dereferenced.
    BaseClassRef& link() { return *derived->findBaseRef(base); }
    // The cast gives null for an editor of another type, so asking for BaseClassLinkOptionDialog
    // also checks which editor the document chose.
    template <class Editor>
    Editor* openEditor()
    {
        EXPECT_TRUE(document.editBaseClassLink(nullptr, edge));
        return dynamic_cast<Editor*>(link().editor());
    }
    // The link as a saved model file gives it back, from both of its sides.
    LinkValues readBack(LinkValues* mirror)
    {
        // The classes are found by name in the fresh document, since base and derived point into
        // the live one. The values are returned as copies because the fresh document ends with the
        // call.
        const std::string path = folder.file("links.mod");
        EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        ProjectDocument read;
        EXPECT_TRUE(openModelFile(read, path.c_str(), nullptr));
        ModelClass* readBase = read.findClass("Base");
        ModelClass* readDerived = read.findClass("Derived");
        if (!readBase || !readDerived || !readDerived->findBaseRef(readBase) ||
            !readBase->findDerivedRef(readDerived)) {
            ADD_FAILURE() << "the link was not read back";
            return {};
        }
        *mirror = valuesOf(*readBase->findDerivedRef(readDerived));
        return valuesOf(*readDerived->findBaseRef(readBase));
    }

    Rights rights;
    TestFolder folder;
    ProjectDocument document;
    DiagramGraph graph;
    ModelClass* base;
    ModelClass* derived;
    GraphNode* baseNode;
    GraphNode* derivedNode;
    GraphEdge* edge;
};

TEST_F(LinkDialogsTest, OkWritesTheEditsIntoBothSidesOfTheLinkAndCancelNothing)
{
    using Edit = std::function<void(BaseClassRefEditor&)>;
    struct Case {
        const char* what;
        // With a template base the editor starts with the link's stored text in editField433; with
        // a plain base the field starts empty.
        bool templateBase;
        Edit edit;
        bool ok;
        LinkValues expected;
    } cases[] = {
        {"flag and access", false,
         [](BaseClassRefEditor& e) {
             e.checkBox494.click();
             e.radioButton8817.click();
         },
         true, {true, 2, "T", 0}},
        {"the same edits cancelled", false,
         [](BaseClassRefEditor& e) {
             e.checkBox494.click();
             e.radioButton641.click();
         },
         false, {false, 1, "T", 0}},
        // A plain base shows no arguments; the stored text stays unless one is typed.
        {"a plain base's untouched name", false, [](BaseClassRefEditor& e) { e.radioButton641.click(); }, true,
         {false, 0, "T", 0}},
        {"arguments typed for a plain base", false,
         [](BaseClassRefEditor& e) { e.editField433.enterText(KitString("int")); }, true, {false, 1, "int", 0}},
        {"a template's arguments", true,
         [](BaseClassRefEditor& e) {
             EXPECT_EQ(std::string(e.editField433.text().chars()), "T");
             e.editField433.enterText(KitString("int, 4"));
         },
         true, {false, 1, "int, 4", 0}},
        {"a template's arguments cancelled", true,
         [](BaseClassRefEditor& e) { e.editField433.enterText(KitString("long")); }, false, {false, 1, "T", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one link, so what an earlier OK wrote is put back first, on both sides.
        for (BaseClassRef* ref : {&link(), base->findDerivedRef(derived)}) {
            ref->setFlagged(false);
            ref->setAccess(1);
            ref->setNameText("T");
        }
        base->setTemplate(c.templateBase);
        // Cleared after the setters above, so that the mark checked below can only come from the
        // editor.
        document.setModified(false);
        auto* editor = openEditor<BaseClassRefEditor>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(std::string(editor->fixedText595.text().chars()), "Base");
        EXPECT_EQ(std::string(editor->fixedText594.text().chars()), "Derived");
        if (!c.templateBase) {
            EXPECT_TRUE(editor->editField433.text().isEmpty());
        }
        // OK is disabled until something changes, so the edit of each case must alter a control,
        // in the cancelled cases too.
        EXPECT_FALSE(editor->okButton1.isEnabled());
        c.edit(*editor);
        EXPECT_TRUE(editor->okButton1.isEnabled());
        (c.ok ? static_cast<KitButton&>(editor->okButton1) : editor->cancelButton2).click();
        EXPECT_EQ(link().editor(), nullptr);
        EXPECT_FALSE(editor->isShown());
        // The mark is expected when OK left the link different from its start. "flag and access"
        // goes from {false, 1, "T", 0} to {true, 2, "T", 0}, so it is set; a cancelled case leaves
        // it clear.
        EXPECT_EQ(document.isModified(), c.ok && !(valuesOf(link()) == LinkValues{false, 1, "T", 0}));
        LinkValues mirror;
        EXPECT_EQ(readBack(&mirror), c.expected);
        EXPECT_EQ(mirror, c.expected);
        KitApplication::instance()->processPendingEvents();
    }
}

TEST_F(LinkDialogsTest, TheOptionEditorOfATableClassWritesTheChosenOption)
{
    // Flavour C and an option word on Derived together select the option editor. The cases build
    // on each other without a reset: the option becomes 2, stays 2 when the choice of 1 is
    // cancelled, then becomes 1.
    document.restoreFlavourC(true);
    derived->setOptionWord(1);
    const std::int32_t memberTime = document.memberChangeTime();
    struct Case {
        const char* what;
        std::uint16_t chosen;
        bool ok;
        std::int32_t option;
    } cases[] = {
        {"copied columns", 2, true, 2},
        {"foreign key cancelled", 1, false, 2},
        {"foreign key", 1, true, 1},
    };
    bool shot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* editor = openEditor<BaseClassLinkOptionDialog>();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->listBox9009.entryCount(), 3);
        // The list position is the option itself, so the second case opens at 2, the value the
        // first one wrote.
        EXPECT_EQ(editor->listBox9009.selectedPos(), std::uint16_t(link().option()));
        editor->listBox9009.control().chooseEntry(c.chosen);
        EXPECT_TRUE(editor->okButton1.isEnabled());
        if (!shot) {
            EXPECT_TRUE(writeScreenshot(*editor, "9008-base-class-link-option"));
            shot = true;
        }
        (c.ok ? static_cast<KitButton&>(editor->okButton1) : editor->cancelButton2).click();
        LinkValues mirror;
        EXPECT_EQ(readBack(&mirror).option, c.option);
        EXPECT_EQ(mirror.option, c.option);
        KitApplication::instance()->processPendingEvents();
    }
    EXPECT_GE(document.memberChangeTime(), memberTime);
    // Without an option word the plain editor opens, in flavour C too.
    derived->setOptionWord(0);
    EXPECT_NE(openEditor<BaseClassRefEditor>(), nullptr);
}

TEST_F(LinkDialogsTest, ALinkOfAClassTheUserMayNotChangeIsShownReadOnly)
{
    // Base stays with "mine": the rights on the deriving class alone are enough to make the editor
    // read-only.
    Rights::own(derived, "high");
    auto* editor = openEditor<BaseClassRefEditor>();
    ASSERT_NE(editor, nullptr);
    for (KitWindow* control : std::initializer_list<KitWindow*>{&editor->checkBox494, &editor->radioButton640,
                                                                &editor->radioButton8817, &editor->radioButton641,
                                                                &editor->editField433})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(editor->cancelButton2.isEnabled());
    // Even an edit that reaches it is not written.
    editor->checkBox494.setChecked(true);
    // Calling apply() directly goes past the buttons, so this checks that the writing itself
    // refuses, which it reports with false.
    EXPECT_FALSE(editor->apply());
    EXPECT_FALSE(link().isFlagged());
    EXPECT_TRUE(writeScreenshot(*editor, "301-base-class-link-read-only"));
}

TEST_F(LinkDialogsTest, EdgesThatStandForNoLinkOpenNoEditor)
{
    ModelClass* other = addClass(document, "Other");
    auto* otherNode = new GraphNode(3, other, GraphItemKind::box);
    auto* item = new ClassCodeItem("helpers");
    item->setOwnerClass(base);
    base->addCodeItem(item);
    auto* itemNode = new GraphNode(4, item, GraphItemKind::codeItem);
    graph.addNode(otherNode);
    graph.addNode(itemNode);
    graph.addEdge(otherNode, derivedNode);
    graph.addEdge(baseNode, itemNode);
    struct Case {
        const char* what;
        GraphNode* from;
        GraphNode* to;
    } cases[] = {
        {"two boxes without a link", otherNode, derivedNode},
        {"into a code item", baseNode, itemNode},
    };
    for (const Case& c : cases) {
        GraphEdge* found = nullptr;
        // The loop has no step of its own because advance() hands out an entry and moves on. The
        // search is needed as the graph also holds the fixture's edge.
        for (ItemListIter it(graph.edges()); it.valid();)
            if (auto* e = static_cast<GraphEdge*>(it.advance()); e->from() == c.from && e->to() == c.to)
                found = e;
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_FALSE(document.editBaseClassLink(nullptr, found)) << c.what;
    }
    EXPECT_FALSE(document.editBaseClassLink(nullptr, nullptr));
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);
}

TEST_F(LinkDialogsTest, OneEditorPerLinkThatGoesWithTheLink)
{
    auto* first = openEditor<BaseClassRefEditor>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(writeScreenshot(*first, "301-base-class-link"));
    // Hiding is not closing: the link keeps its editor, so the next opening must show the same
    // object instead of making a second one.
    first->hide();
    EXPECT_EQ(openEditor<BaseClassRefEditor>(), first);
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(AppDialog::openDialogs().count(), 1);

    // The link goes while its editor is open: the editor goes with it.
    document.removeBaseLink(base, derived, true);
    // No events are processed in between: an open editor is deleted together with its link, and
    // first must not be used from here on.
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);

    // Closed and waiting for its deletion when the class goes: it is deleted once.
    document.addBaseLink(base, derived, 0, 1, "", 0);
    auto* second = openEditor<BaseClassRefEditor>();
    ASSERT_NE(second, nullptr);
    second->cancelButton2.click();
    // The link has let go of the closed editor, so deleting the class does not reach it and the
    // pending events are left to delete it. After the class is deleted, link() must not be called.
    EXPECT_EQ(link().editor(), nullptr);
    delete derived;
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);
}

}  // namespace
}  // namespace modelyard
