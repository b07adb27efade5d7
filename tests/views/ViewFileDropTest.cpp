// Files dropped on a diagram view, as a user drags them from a file manager: each
// model file among them is merged into the view's document through the choice
// dialog, and a damaged model file merges nothing; the other files then come up
// in the source collection dialog.

#include "EntityViewScene.h"
#include "GraphViewScene.h"
#include "app/Application.h"
#include "dialogs/FileCollectDialog.h"
#include "dialogs/ListChoiceDialog.h"
#include "document/DocumentFile.h"
#include "kit/KitDrag.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitTransferData.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A model file of its own holding the named classes.
std::string writeModel(const TestFolder& folder, const std::string& file, const std::vector<const char*>& classes)
{
    // Goes through the program's own save, so the view reads a file as the program writes it. A
    // failed save is recorded as a test failure, but the path is still returned.
    ProjectDocument other;
    for (const char* name : classes)
        addGraphClass(other, name);
    const std::string path = folder.file(file);
    EXPECT_TRUE(saveProjectFile(other, nullptr, path.c_str()));
    return path;
}

// Plays the user's part: the runner answers the modal runs that a drop starts and keeps the score
// in choices, boxes and collected. The runner is declared last, so it is built after the fields
// its callback touches and destroyed before them.
class ViewFileDropTest : public ::testing::Test {
protected:
    ViewFileDropTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              if (dynamic_cast<MessageBox*>(modal.modalDialog())) {
                  ++boxes;  // the reader's word on the damaged file
                  return 1;
              }
              if (auto* collect = dynamic_cast<FileCollectDialog*>(modal.modalDialog())) {
                  // The rows are copied out before the click that cancels the dialog.
                  for (ItemListControl::Index row = 0; row < collect->editableList7892.rowCount(); ++row)
                      collected.emplace_back(collect->editableList7892.textAt(row).chars());
                  collect->cancelButton2.click();
                  return 0;
              }
              auto* dialog = dynamic_cast<ListChoiceDialog*>(modal.modalDialog());
              // A dialog of another type fails the test instead of being answered blindly.
              if (!dialog) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              ++choices;
              dialog->pushButton557.click();  // every row
              dialog->okButton1.click();
              return dialog->endCode();
          })
    {
        // The application provides the collection dialog, as at the program's start.
        Application::instance();
        // The class names differ between the two files, so a missing class shows which merge went
        // wrong.
        invoices = writeModel(folder, "invoices.mod", {"Invoice"});
        stock = writeModel(folder, "stock.mod", {"Stock", "Shelf"});
        writeTextFile(folder.file("notes.txt"), "not a model");
        writeTextFile(folder.file("broken.mod"), "not a model either");
    }

    KitTransferData files(const std::vector<std::string>& names) const
    {
        std::vector<KitFileEntry> entries;
        for (const std::string& name : names)
            entries.emplace_back(KitString(name.c_str()));
        KitTransferData data;
        data.putFileList(entries);
        return data;
    }
    // The event gets the address of the data, so the data has to outlive it. In the test the
    // temporary made by files() lasts until the whole call of drop has ended.
    static KitDropEvent dropOf(const KitTransferData& data)
    {
        KitDropAction action;
        action.action = KitDropAction::copy;
        action.position = Point16(20, 20);
        return KitDropEvent(action, &data);
    }

    TestFolder folder;
    std::string invoices;
    std::string stock;
    // The score for one view. Both views run in one fixture, so the test sets these back before
    // each case.
    int choices = 0;
    int boxes = 0;
    std::vector<std::string> collected;

private:
    KitScopedModalRunner runner_;
};

TEST_F(ViewFileDropTest, ModelFilesDroppedOnEitherViewAreMergedAndTheOthersCollected)
{
    // Puts the two scenes, which have different types, behind one signature; the results come back
    // through the reference parameters.
    struct Case {
        const char* view;
        std::function<void(const KitTransferData&, bool&, bool&, ProjectDocument*&)> drop;
    };
    EntityViewScene entity;
    GraphViewScene graph;
    entity.open();
    graph.open();
    const Case cases[] = {
        {"entity view",
         [&](const KitTransferData& data, bool& asked, bool& taken, ProjectDocument*& document) {
             // The query and the drop get the same event, in the order of a real drag: first the
             // question, then the drop.
             KitDropEvent event = dropOf(data);
             asked = entity.view->onQueryDrop(event);
             taken = entity.view->onDrop(event);
             document = entity.document.get();
         }},
        {"graph view",
         [&](const KitTransferData& data, bool& asked, bool& taken, ProjectDocument*& document) {
             KitDropEvent event = dropOf(data);
             asked = graph.view->onQueryDrop(event);
             taken = graph.view->onDrop(event);
             document = graph.document.get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        choices = 0;
        boxes = 0;
        collected.clear();
        bool asked = false;
        bool taken = false;
        ProjectDocument* document = nullptr;
        // The damaged file stands between the two good ones, so the test also shows that it does
        // not stop the files after it. Of the four files, two bring a choice dialog, one a message
        // box and one a row in the collection.
        c.drop(files({folder.file("notes.txt"), invoices, folder.file("broken.mod"), stock}), asked, taken, document);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(taken);
        EXPECT_EQ(choices, 2) << "one choice per readable model file";
        EXPECT_EQ(boxes, 1) << "the damaged model file is reported";
        // Comparing the whole list also shows that no model file, good or damaged, was offered
        // here.
        EXPECT_EQ(collected, std::vector<std::string>{folder.file("notes.txt")}) << "offered for an analysis";
        // Invoice comes from the first model, Stock and Shelf from the second, so both merges must
        // have reached this view's document.
        for (const char* name : {"Invoice", "Stock", "Shelf"})
            EXPECT_NE(document->findClass(name), nullptr) << name;
        EXPECT_TRUE(document->isModified());
    }
}

}  // namespace
}  // namespace modelyard
