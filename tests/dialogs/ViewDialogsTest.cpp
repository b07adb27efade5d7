// The view manager, the view's dialog and the find-views question, driven as a user
// would: new, open, delete and find in the manager, the class lists of a view moved
// by buttons and by drags, the checks of OK, and views the user may not change.

#include "dialogs/ViewChoiceDialog.h"
#include "dialogs/ViewDefinitionDialog.h"
#include "dialogs/ViewListDialog.h"
#include "dialogs/ViewManagerWindow.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitDrag.h"
#include "kit/KitModalRunner.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "support/GroupRights.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using Names = std::vector<std::string>;

// Deletes what closed windows left for later.
void settle()
{
    KitApplication::instance()->processPendingEvents();
}

// The find question answered with a name ("" cancels) on top of the scripted user,
// who answers the message boxes.
class FindAnswer {
public:
    explicit FindAnswer(std::string name)
        : previous_(KitModalRunner::installed()), runner_([this, name](KitModal& modal) -> std::uint16_t {
              auto* dialog = dynamic_cast<ViewChoiceDialog*>(modal.modalDialog());
              if (!dialog)
                  return previous_ ? previous_->runModal(modal) : 0;
              ++runs;
              if (name.empty())
                  return 0;
              dialog->editField484.enterText(name.c_str());
              dialog->okButton1.click();
              return dialog->isEnded() ? dialog->endCode() : 0;
          })
    {
    }
    int runs = 0;

private:
    KitModalRunner* previous_;
    KitScopedModalRunner runner_;
};

struct Scene {
    Scene() : document(std::make_unique<ProjectDocument>())
    {
        for (const char* name : {"Shape", "Circle", "Square", "Canvas"}) {
            auto* modelClass = new ModelClass(document.get());
            document->addItem(modelClass);
            modelClass->setName(name);
        }
    }
    ~Scene()
    {
        document.reset();
        settle();
    }

    ModelClass* cls(const char* name) { return document->findClass(name); }
    ViewDefinition* addView(const char* name, std::vector<const char*> classes = {})
    {
        auto* view = new ViewDefinition(document.get());
        view->setName(name);
        document->views().append(view);
        for (const char* name : classes)
            view->addClass(cls(name), true);
        return view;
    }
    ViewManagerWindow& manager() { return *showViewManagerWindow(nullptr, *document); }

    GroupRights rights;
    ScriptedUser user;
    std::unique_ptr<ProjectDocument> document;
};

Names rowTexts(EditableItemList& list)
{
    Names texts;
    for (ItemListControl::Index row = 0; row < list.rowCount(); ++row)
        texts.emplace_back(list.textAt(row).chars());
    return texts;
}

Names selectedTexts(EditableItemList& list)
{
    Names texts;
    for (ItemListControl::Index n = 0; n < list.selectedCount(); ++n)
        texts.emplace_back(list.selectedText(n).chars());
    return texts;
}

Names classNames(ViewDefinition& view)
{
    Names names;
    for (ItemListIter it(view.classList()); it.valid();)
        names.emplace_back(static_cast<ModelClass*>(it.advance())->fullName().chars());
    return names;
}

Names viewNames(ProjectDocument& document)
{
    Names names;
    for (ItemListIter it(document.views()); it.valid();)
        names.emplace_back(static_cast<ViewDefinition*>(it.advance())->nameRef().chars());
    return names;
}

Point16 rowPoint(EditableItemList& list, ItemListControl::Index row)
{
    const Rect16 rect = list.rowRect(list.rowObjectAt(row));
    return list.logicToPixel(Point16(10, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2)));
}

// The selection modes of a plain click and of a click with Ctrl held.
constexpr std::uint16_t plainClick = 0;
constexpr std::uint16_t toggleClick = 6;

void clickRow(EditableItemList& list, ItemListControl::Index row, std::uint16_t mode, std::uint16_t clicks = 1)
{
    const Point16 at = rowPoint(list, row);
    list.onMouseDown(MouseInput(at, MouseInput::leftButton, 0, clicks, mode));
    if (clicks == 1)
        list.onMouseUp(MouseInput(at, MouseInput::leftButton, 0, 1, mode));
}

// The rows selected by the user's clicks: the first plainly, the others with Ctrl.
void select(EditableItemList& list, std::vector<ItemListControl::Index> rows)
{
    clickRow(list, rows[0], plainClick);
    for (std::size_t n = 1; n < rows.size(); ++n)
        clickRow(list, rows[n], toggleClick);
}

void doubleClick(EditableItemList& list, ItemListControl::Index row)
{
    clickRow(list, row, plainClick);
    clickRow(list, row, plainClick, 2);
}

// Presses on the first selected row and moves past the drag distance with the button held.
void dragSelected(EditableItemList& list)
{
    const Point16 at = rowPoint(list, list.selectedRow(0));
    list.onMouseDown(MouseInput(at, MouseInput::leftButton, 0));
    list.onMouseMove(
        MouseInput(Point16(at.getX(), static_cast<std::int16_t>(at.getY() + 10)), MouseInput::leftButton, 0, 1, 2));
    list.onMouseUp(MouseInput(at, MouseInput::leftButton, 0));
}

// The drag, whatever it carries, dropped below the rows of the list with the action.
std::uint16_t dropBelow(KitModal& modal, EditableItemList& list, std::int32_t action)
{
    auto* drag = dynamic_cast<KitDrag*>(&modal);
    return drag ? drag->dropOn(list, Point16(10, static_cast<std::int16_t>(list.totalHeight() + 5)), action) : 0;
}

// Class names dragged from another window and dropped on the list as a copy.
std::uint16_t dropClassNames(KitWindow& source, EditableItemList& list, std::vector<const char*> names)
{
    MemoryArchive archive;
    archive.beginWrite();
    archive.writeInt(static_cast<std::int32_t>(names.size()));
    for (const char* name : names)
        archive.writeKitString(KitString(name));
    registerTransferFormats();
    KitDrag::clearData();
    EXPECT_TRUE(archive.setDragData(TransferFormat::id(ItemTransferFormat::classNames)));
    KitScopedModalRunner runner([&](KitModal& modal) { return dropBelow(modal, list, KitDrag::copyAction); });
    const KitPointer pointer(KitPointer::dragCopyOne);
    return KitDrag::start(source, pointer, pointer, KitDrag::everyAction);
}

ViewDefinitionDialog& dialogOf(ViewDefinition& view)
{
    auto* dialog = dynamic_cast<ViewDefinitionDialog*>(view.dialog());
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

std::string text(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

// New twice gives the bare default name, then the name with 1, each with its dialog
// open; the buttons follow the selection; Open raises the one dialog of a view.
TEST(ViewManagerWindow, NewAndOpenMakeAndShowTheViewsDialogs)
{
    Scene scene;
    ViewManagerWindow& manager = scene.manager();
    EXPECT_EQ(&scene.manager(), &manager);
    EXPECT_FALSE(manager.pushButton514.isEnabled());
    EXPECT_FALSE(manager.pushButton525.isEnabled());
    manager.pushButton604.click();
    manager.pushButton604.click();
    const std::string base = text(ViewManagerWindow::newNameText);
    EXPECT_EQ(viewNames(*scene.document), (Names{base, base + "1"}));
    EXPECT_EQ(rowTexts(manager.list()), (Names{base, base + "1"}));
    EXPECT_TRUE(scene.document->isModified());
    for (ItemListIter it(scene.document->views()); it.valid();)
        EXPECT_NE(static_cast<ViewDefinition*>(it.advance())->dialog(), nullptr);

    select(manager.list(), {0, 1});
    EXPECT_TRUE(manager.pushButton514.isEnabled());
    EXPECT_FALSE(manager.pushButton525.isEnabled());
    select(manager.list(), {1});
    EXPECT_TRUE(manager.pushButton525.isEnabled());
    auto* second = static_cast<ViewDefinition*>(manager.list().dataAt(1));
    AppDialog* dialog = second->dialog();
    dialog->hide();
    manager.pushButton525.click();
    EXPECT_EQ(second->dialog(), dialog);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_TRUE(scene.user.boxes.empty());
}

// Delete asks (one or several); No keeps the views, Yes deletes them with their
// dialogs. A view the
// user may not change is not deleted, nor any selected with it.
TEST(ViewManagerWindow, DeleteAsksAndSparesViewsTheUserMayNotChange)
{
    Scene scene;
    scene.addView("Alpha", {"Shape"});
    ViewDefinition* beta = scene.addView("Beta");
    scene.addView("Gamma");
    beta->openDialog(nullptr);
    ViewManagerWindow& manager = scene.manager();
    EXPECT_EQ(rowTexts(manager.list()), (Names{"Alpha", "Beta", "Gamma"}));
    const int openDialogs = AppDialog::openDialogs().count();

    select(manager.list(), {0, 1});
    scene.user.answer(MessageBoxButton::no);
    manager.pushButton514.click();
    EXPECT_EQ(viewNames(*scene.document), (Names{"Alpha", "Beta", "Gamma"}));
    scene.user.answer(MessageBoxButton::yes);
    manager.pushButton514.click();
    EXPECT_EQ(viewNames(*scene.document), (Names{"Gamma"}));
    EXPECT_EQ(rowTexts(manager.list()), (Names{"Gamma"}));
    EXPECT_EQ(AppDialog::openDialogs().count(), openDialogs - 1);

    GroupRights::own(*scene.document->findViewByName("Gamma"), "high");
    select(manager.list(), {0});
    manager.pushButton514.click();
    EXPECT_EQ(viewNames(*scene.document), (Names{"Gamma"}));
    ASSERT_EQ(scene.user.boxes.size(), 3u);
    EXPECT_EQ(scene.user.boxes[0].text, text(ViewManagerWindow::deleteSeveralText));
    EXPECT_EQ(scene.user.boxes[0].helpId, ViewManagerWindow::deleteHelp);
    EXPECT_EQ(scene.user.boxes[2].text, text(ViewManagerWindow::mayNotChangeText));
    EXPECT_EQ(scene.user.boxes[2].kind, MessageBoxKind::error);
}

// Find selects every view that shows the class; a class in no view, a name without a
// class and a cancelled question change nothing, the first two with a notice.
TEST(ViewManagerWindow, FindSelectsTheViewsOfAClass)
{
    Scene scene;
    scene.addView("Alpha", {"Shape", "Circle"});
    scene.addView("Beta", {"Circle"});
    scene.addView("Gamma", {"Square"});
    ViewManagerWindow& manager = scene.manager();
    {
        FindAnswer answer("Circle");
        manager.pushButton1.click();
        EXPECT_EQ(answer.runs, 1);
    }
    EXPECT_EQ(selectedTexts(manager.list()), (Names{"Alpha", "Beta"}));
    EXPECT_FALSE(manager.pushButton525.isEnabled());
    for (const char* name : {"Canvas", "Nothing", ""}) {
        SCOPED_TRACE(name);
        FindAnswer answer(name);
        manager.pushButton1.click();
        EXPECT_EQ(selectedTexts(manager.list()), (Names{"Alpha", "Beta"}));
    }
    ASSERT_EQ(scene.user.boxes.size(), 2u);
    for (const ShownBox& box : scene.user.boxes) {
        EXPECT_EQ(box.text, text(ViewManagerWindow::noViewsText));
        EXPECT_EQ(box.helpId, ViewManagerWindow::noViewsHelp);
        EXPECT_EQ(box.kind, MessageBoxKind::notice);
    }
}

// The question's OK with an empty field does nothing; with a name it keeps the name.
TEST(ViewChoiceDialog, OkNeedsAName)
{
    ViewChoiceDialog dialog(nullptr);
    dialog.okButton1.click();
    EXPECT_FALSE(dialog.isEnded());
    dialog.editField484.enterText("Shape");
    dialog.okButton1.click();
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(dialog.endCode(), 1);
    EXPECT_STREQ(dialog.text().chars(), "Shape");
}

// One selected row drags as the view's name in the view-name format.
TEST(ViewManagerWindow, OneRowDragsAsTheViewsName)
{
    Scene scene;
    scene.addView("Alpha");
    scene.addView("Beta");
    ViewManagerWindow& manager = scene.manager();
    std::string dragged;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (modal.modalKind() != KitModalKind::drag)
            return 0;
        const std::string* bytes = KitDrag::data().find(TransferFormat::id(ItemTransferFormat::viewName));
        MemoryArchive archive;
        if (bytes && archive.loadTransfer(bytes->data(), std::uint32_t(bytes->size())))
            dragged = archive.readKitString().chars();
        return KitDrag::none;
    });
    select(manager.list(), {0, 1});
    dragSelected(manager.list());
    EXPECT_EQ(dragged, "");
    select(manager.list(), {1});
    dragSelected(manager.list());
    EXPECT_EQ(dragged, "Beta");
}

// The class lists follow the buttons; OK writes the view: its name, description, flag
// and classes, which are added with force even when the view takes no classes.
TEST(ViewDefinitionDialog, TheButtonsMoveClassesAndOkWritesTheView)
{
    Scene scene;
    ViewDefinition* view = scene.addView("Shapes", {"Shape", "Circle"});
    view->openDialog(nullptr);
    ViewDefinitionDialog& dialog = dialogOf(*view);
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Circle", "Shape"}));
    EXPECT_EQ(rowTexts(dialog.otherClasses()), (Names{"Canvas", "Square"}));
    EXPECT_FALSE(dialog.okButton1.isEnabled());
    EXPECT_FALSE(dialog.pushButton513.isEnabled());
    EXPECT_FALSE(dialog.pushButton7891.isEnabled());

    select(dialog.otherClasses(), {1});
    EXPECT_TRUE(dialog.pushButton513.isEnabled());
    dialog.pushButton513.click();
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Circle", "Shape", "Square"}));
    select(dialog.viewClasses(), {0, 1});
    dialog.pushButton7891.click();
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Square"}));
    EXPECT_EQ(rowTexts(dialog.otherClasses()), (Names{"Canvas", "Circle", "Shape"}));
    dialog.pushButton8970.click();
    EXPECT_TRUE(dialog.otherClasses().rowCount() == 0);
    dialog.pushButton8971.click();
    EXPECT_TRUE(dialog.viewClasses().rowCount() == 0);
    doubleClick(dialog.otherClasses(), 0);
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Canvas"}));
    EXPECT_EQ(classNames(*view), (Names{"Shape", "Circle"})) << "nothing before OK";

    dialog.editField508.enterText("Drawing");
    dialog.checkBox608.click();
    EXPECT_FALSE(dialog.checkBox608.isChecked());
    dialog.okButton1.click();
    EXPECT_STREQ(view->nameRef().chars(), "Drawing");
    EXPECT_FALSE(view->acceptsClasses());
    EXPECT_EQ(classNames(*view), (Names{"Canvas"}));
    EXPECT_NE(scene.cls("Canvas")->placementIn(view), nullptr);
    EXPECT_EQ(scene.cls("Shape")->placementIn(view), nullptr);
    EXPECT_EQ(view->dialog(), nullptr);
    EXPECT_TRUE(scene.document->isModified());
    EXPECT_TRUE(scene.user.boxes.empty());
}

// A name another view has is refused and the dialog stays; the view's own name is no
// change.
TEST(ViewDefinitionDialog, ANameAnotherViewHasIsRefused)
{
    Scene scene;
    ViewDefinition* view = scene.addView("Shapes");
    scene.addView("Other");
    view->openDialog(nullptr);
    ViewDefinitionDialog& dialog = dialogOf(*view);
    dialog.editField508.enterText("Other");
    dialog.okButton1.click();
    EXPECT_STREQ(view->nameRef().chars(), "Shapes");
    EXPECT_EQ(view->dialog(), &dialog);
    ASSERT_EQ(scene.user.boxes.size(), 1u);
    EXPECT_EQ(scene.user.boxes[0].text, text(ViewDefinitionDialog::nameTakenText));
    EXPECT_EQ(scene.user.boxes[0].helpId, ViewDefinitionDialog::nameTakenHelp);
    dialog.editField508.enterText("Shapes");
    dialog.okButton1.click();
    EXPECT_EQ(view->dialog(), nullptr);
    EXPECT_EQ(scene.user.boxes.size(), 1u);
}

// Class names dropped on the view's list join it when the document has such a class;
// a drag out of the view's list that another list took moves the rows back.
TEST(ViewDefinitionDialog, DroppedClassNamesJoinTheView)
{
    Scene scene;
    ViewDefinition* view = scene.addView("Shapes", {"Shape"});
    view->openDialog(nullptr);
    ViewDefinitionDialog& dialog = dialogOf(*view);
    ViewManagerWindow& elsewhere = scene.manager();
    EXPECT_EQ(dropClassNames(elsewhere, dialog.viewClasses(), {"Square", "Nothing", "Shape"}), KitDrag::copied);
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Shape", "Square"}));
    EXPECT_EQ(rowTexts(dialog.otherClasses()), (Names{"Canvas", "Circle"}));
    EXPECT_TRUE(dialog.okButton1.isEnabled());

    select(dialog.viewClasses(), {1});
    {
        KitScopedModalRunner runner(
            [&](KitModal& modal) { return dropBelow(modal, dialog.otherClasses(), KitDrag::moveAction); });
        dragSelected(dialog.viewClasses());
    }
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Shape"}));
    EXPECT_EQ(rowTexts(dialog.otherClasses()), (Names{"Canvas", "Circle", "Square"}));
}

// A view the user may not change opens with every input disabled; nothing the user
// does reaches it.
TEST(ViewDefinitionDialog, AViewTheUserMayNotChangeIsOnlyShown)
{
    Scene scene;
    ViewDefinition* view = scene.addView("Shapes", {"Shape"});
    GroupRights::own(*view, "high");
    view->openDialog(nullptr);
    ViewDefinitionDialog& dialog = dialogOf(*view);
    EXPECT_FALSE(dialog.editField508.isEnabled());
    EXPECT_FALSE(dialog.checkBox608.isEnabled());
    EXPECT_TRUE(dialog.editorField481.isReadOnly());
    for (KitPushButton* button : {&dialog.pushButton8970, &dialog.pushButton513, &dialog.pushButton7891,
                                  &dialog.pushButton8971, static_cast<KitPushButton*>(&dialog.okButton1)})
        EXPECT_FALSE(button->isEnabled());
    doubleClick(dialog.otherClasses(), 0);
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Shape"}));
    EXPECT_EQ(dropClassNames(scene.manager(), dialog.viewClasses(), {"Circle"}), KitDrag::none);
    EXPECT_EQ(rowTexts(dialog.viewClasses()), (Names{"Shape"}));
    EXPECT_FALSE(dialog.apply());
    EXPECT_EQ(classNames(*view), (Names{"Shape"}));
}

// The view list's button shows the document's view manager.
TEST(ViewListDialog, ItsButtonShowsTheViewManager)
{
    Scene scene;
    scene.addView("Alpha");
    ViewListDialog dialog(nullptr, *scene.document);
    EXPECT_TRUE(dialog.pushButton525.isEnabled());
    dialog.pushButton525.click();
    auto* manager = dynamic_cast<ViewManagerWindow*>(scene.document->viewManagerWindow());
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isShown());
}

TEST(ViewDialogs, Screenshots)
{
    Scene scene;
    ViewDefinition* view = scene.addView("Shapes", {"Shape", "Circle"});
    view->setDescription("The shapes a canvas draws.");
    ViewManagerWindow& manager = scene.manager();
    EXPECT_TRUE(writeScreenshot(manager, "view-manager-window"));
    view->openDialog(nullptr);
    EXPECT_TRUE(writeScreenshot(dialogOf(*view), "view-definition-dialog"));
    ViewChoiceDialog choice(nullptr);
    choice.editField484.enterText("Circle");
    choice.show();
    EXPECT_TRUE(writeScreenshot(choice, "view-choice-dialog"));
}

}  // namespace
}  // namespace modelyard
