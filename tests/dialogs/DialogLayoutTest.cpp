// The dialog layouts: every layout builds and goes without a display, holds exactly
// the controls of its row in its template's places, derives from its row's base and is
// shown or hidden as its row says; members are built in order and destroyed in
// reverse; every layout is written as a screenshot for a reviewer.
#include "LayoutCatalogue.h"
#include "ObservedControl.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "dialogs/layouts/DocumentOptionsDialogLayout.h"
#include "dialogs/layouts/ReportOptionSetDialogLayout.h"
#include "editor/EditorButton.h"
#include "editor/EditorControl.h"
#include "foundation/ItemList.h"
#include "kit/KitButton.h"
#include "kit/KitFileEntry.h"
#include "kit/KitListBox.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "reports/WeightedPanel.h"
#include "support/KitPrinters.h"
#include "support/Screenshots.h"
#include "ui/AppDialog.h"
#include "ui/EditableItemList.h"
#include "ui/ItemDataList.h"
#include "ui/ItemListControl.h"
#include "ui/ModalDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace modelyard {
namespace {

// Checks the dialog layouts against two descriptions: the rows of layoutCatalogue(), which give a
// resource's base, visibility and controls, and the templates that KitDialogTemplate::load()
// reads. A row also supplies make(), which builds the dialog, and members(), which lists its
// controls in row order, so most tests loop over the rows and compare member n with control n. The
// fixture registers a main window of fixed geometry before a test body runs, and the dialogs take
// it as parent. Construction order is read from observedLog(), a log shared between dialogs that
// must be cleared before each phase.
class DialogLayoutTest : public testing::Test {
protected:
    DialogLayoutTest() : main(nullptr, ResId(MainWindow::resourceId))
    {
        // The centring test computes its expected position from these four numbers, so change them
        // there as well.
        main.setPosSize(Point16(40, 30), Size16(900, 700));
        Application::instance().setMainWindow(&main);
    }
    // The application holds a plain pointer to the member. This body runs before the members are
    // destroyed, so the pointer is gone before the window is.
    ~DialogLayoutTest() override { Application::instance().setMainWindow(nullptr); }

    // The number must be one the catalogue has, as 309, 9107 and 256 in the tests below are.
    static const CataloguedLayout& layout(std::uint16_t resource)
    {
        const std::vector<CataloguedLayout>& all = layoutCatalogue();
        auto found = std::find_if(all.begin(), all.end(), [&](const CataloguedLayout& l) { return l.resource == resource; });
        EXPECT_NE(found, all.end()) << resource;
        return *found;
    }

    // Looks at the kind alone, so a button with an unusual id still counts as present.
    static bool holds(const CataloguedLayout& layout, KitControlKind kind)
    {
        return std::any_of(layout.controls.begin(), layout.controls.end(),
                           [&](const CataloguedControl& c) { return c.kind == kind; });
    }

    MainWindow main;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Returning a
// set makes the order of the catalogue irrelevant to the comparisons.
std::set<std::uint16_t> resourcesWhere(bool (*test)(const CataloguedLayout&))
{
    std::set<std::uint16_t> resources;
    for (const CataloguedLayout& layout : layoutCatalogue())
        if (test(layout))
            resources.insert(layout.resource);
    return resources;
}

TEST_F(DialogLayoutTest, TheTableHoldsEveryResourceWithItsBaseAndTheStandardButtons)
{
    const std::vector<CataloguedLayout>& all = layoutCatalogue();
    ASSERT_EQ(all.size(), 110u);
    std::map<std::string, int> bases;
    std::size_t controls = 0;
    for (const CataloguedLayout& layout : all) {
        ++bases[layout.base];
        controls += layout.controls.size();
    }
    // 64, 45 and 1 add up to the 110 rows, so a row with any other base name would make one of
    // these counts fall short.
    EXPECT_EQ(bases["ModalDialog"], 64);
    EXPECT_EQ(bases["AppDialog"], 45);
    EXPECT_EQ(bases["KitModalDialog"], 1);
    EXPECT_EQ(layout(309).base, std::string("KitModalDialog"));
    // The resources' 1362, ten labels that name fields which had no caption, and the
    // fifth answer of the name-clash dialog.
    EXPECT_EQ(controls, 1397u);

    EXPECT_EQ(resourcesWhere([](const CataloguedLayout& l) { return l.hidden; }),
              (std::set<std::uint16_t>{293, 8010, 8968, 8972, 9018, 9019, 9020, 9189}));
    EXPECT_EQ(resourcesWhere([](const CataloguedLayout& l) { return !holds(l, KitControlKind::okButton); }),
              (std::set<std::uint16_t>{276, 281, 293, 308, 311, 315, 1388, 1390, 8720, 9102, 9103, 9189}));
    EXPECT_EQ(resourcesWhere([](const CataloguedLayout& l) { return !holds(l, KitControlKind::cancelButton); }),
              (std::set<std::uint16_t>{257, 262, 276, 281, 284, 293, 303, 887, 1388, 8968, 9025, 9189}));
    // 9189 is the one resource in all three lists: it has no OK, Cancel or Help button.
    EXPECT_EQ(resourcesWhere([](const CataloguedLayout& l) { return !holds(l, KitControlKind::helpButton); }),
              (std::set<std::uint16_t>{308, 311, 315, 886, 888, 889, 890, 1390, 9189}));

    // OK is 1 everywhere; Cancel is 2 and Help 324 but in one resource each.
    for (const CataloguedLayout& layout : all)
        for (const CataloguedControl& control : layout.controls) {
            if (control.kind == KitControlKind::okButton) {
                EXPECT_EQ(control.id, 1) << layout.resource;
            }
            if (control.kind == KitControlKind::cancelButton) {
                // Resource 8905 is in neither the list without OK nor the one without Cancel, so
                // its OK and Cancel buttons both have id 1. An id alone therefore does not
                // identify a control; the kind has to go with it.
                EXPECT_EQ(control.id, layout.resource == 8905 ? 1 : 2) << layout.resource;
            }
            if (control.kind == KitControlKind::helpButton) {
                // In 887 the Help button shares id 1 with OK in the same way.
                EXPECT_EQ(control.id, layout.resource == 887 ? 1 : 324) << layout.resource;
            }
        }
}

// Whether two rectangles share a pixel.
bool overlap(Point16 a, Size16 as, Point16 b, Size16 bs)
{
    // The right and bottom edges are exclusive, so controls that merely touch do not overlap: with
    // a at x 0 and 10 wide and b at x 10, the test 10 < 10 fails.
    return a.getX() < b.getX() + bs.getWidth() && b.getX() < a.getX() + as.getWidth() &&
           a.getY() < b.getY() + bs.getHeight() && b.getY() < a.getY() + as.getHeight();
}

TEST_F(DialogLayoutTest, EveryLayoutHoldsExactlyTheControlsOfItsRowInItsTemplatesPlaces)
{
    for (const CataloguedLayout& row : layoutCatalogue()) {
        SCOPED_TRACE(row.name);
        std::optional<KitDialogTemplate> resource = KitDialogTemplate::load(ResId(row.resource));
        // A fatal check, because the rest of the loop dereferences the template.
        ASSERT_TRUE(resource);
        EXPECT_EQ(resource->controls().size(), row.controls.size());

        std::unique_ptr<KitWindow> dialog = row.make(&main);
        auto* top = dynamic_cast<KitTopWindow*>(dialog.get());
        ASSERT_NE(top, nullptr);
        // After make() the dialog must have let go of its resource; the layout built with false
        // further down shows the opposite case.
        EXPECT_FALSE(top->holdsResource());
        std::vector<KitWindow*> members = row.members(*dialog);
        ASSERT_EQ(members.size(), row.controls.size());
        // A set drops duplicates, so equal sizes prove that no control is listed twice in place of
        // a missing one.
        EXPECT_EQ(std::set<KitWindow*>(members.begin(), members.end()).size(), members.size());

        for (std::size_t n = 0; n < members.size(); ++n) {
            // Pairs by index, which holds only while members() returns the controls in the order
            // of the row.
            const CataloguedControl& control = row.controls[n];
            SCOPED_TRACE(std::string(kitControlKindName(control.kind)) + " " + std::to_string(control.id));
            KitWindow* member = members[n];
            EXPECT_EQ(member->parent(), dialog.get());
            const KitControlTemplate* entry = resource->find(control.kind, control.id);
            ASSERT_NE(entry, nullptr);
            // At its entry's place, within its entry's size (the item lists keep room for
            // their scroll bars).
            EXPECT_EQ(member->position(), entry->position);
            EXPECT_LE(member->size().getWidth(), entry->size.getWidth());
            EXPECT_LE(member->size().getHeight(), entry->size.getHeight());
            // Keeps the smaller size within reason: an entry 100 wide accepts a member from 51 to
            // 100.
            EXPECT_GT(member->size().getWidth(), entry->size.getWidth() / 2);
            // The Kit's own controls are found by kind and id.
            if (auto* kitControl = dynamic_cast<KitControl*>(member)) {
                EXPECT_EQ(dialog->findControl(control.kind, control.id), kitControl);
                EXPECT_TRUE(kitControl->isFromResource());
            }

            // Inside the dialog, and over no other control but the group box around it.
            Size16 area = resource->size();
            // The bounds and overlap checks use the template's entries, not the built members,
            // since a member may be smaller than its entry and would hide a collision.
            EXPECT_GE(entry->position.getX(), 0);
            EXPECT_GE(entry->position.getY(), 0);
            EXPECT_LE(entry->position.getX() + entry->size.getWidth(), area.getWidth());
            EXPECT_LE(entry->position.getY() + entry->size.getHeight(), area.getHeight());
            // A group box surrounds other controls, so it is left out here as the subject and
            // below as the other side.
            if (control.kind == KitControlKind::groupBox)
                continue;
            for (const KitControlTemplate& other : resource->controls()) {
                // Entries are told apart by address. This relies on find() returning a pointer
                // into the same list that controls() gives; otherwise an entry would be compared
                // with itself and overlap.
                if (&other != entry && other.kind != KitControlKind::groupBox) {
                    EXPECT_FALSE(overlap(entry->position, entry->size, other.position, other.size))
                        << "over " << kitControlKindName(other.kind) << " " << other.id;
                }
            }
        }
    }
}

TEST_F(DialogLayoutTest, EachLayoutDerivesFromItsBaseAndIsShownUnlessModalOrHidden)
{
    for (const CataloguedLayout& row : layoutCatalogue()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<KitWindow> dialog = row.make(&main);
        const std::string base = row.base;
        auto* modeless = dynamic_cast<AppDialog*>(dialog.get());
        EXPECT_EQ(modeless != nullptr, base == "AppDialog");
        EXPECT_EQ(dynamic_cast<ModalDialog*>(dialog.get()) != nullptr, base == "ModalDialog");
        // ModalDialog rows must pass this too, so ModalDialog has to remain a kind of
        // KitModalDialog; only the AppDialog rows are outside it.
        EXPECT_EQ(dynamic_cast<KitModalDialog*>(dialog.get()) != nullptr, base != "AppDialog");
        // Building alone shows a dialog only if it is modeless and not marked hidden. A modal one
        // stays unseen until it is run or shown.
        EXPECT_EQ(dialog->isShown(), modeless && !row.hidden);
        if (modeless) {
            // A modeless dialog always belongs to the main window and is listed while it lives.
            EXPECT_EQ(dialog->parent(), &main);
            EXPECT_TRUE(AppDialog::openDialogs().find(modeless));
            dialog.reset();
            // The dialog is destroyed by now, so the old address serves as nothing but a key for
            // the lookup.
            EXPECT_FALSE(AppDialog::openDialogs().find(modeless));
        }
    }
}

TEST_F(DialogLayoutTest, DocumentOptionsHoldFourDistinctControlsNumberedOne)
{
    DocumentOptionsDialogLayout dialog(&main, ResId(DocumentOptionsDialogLayout::resourceId), true);
    std::vector<KitControl*> ones = {&dialog.radioButton1, &dialog.fixedText1, &dialog.spinField1, &dialog.okButton1};
    EXPECT_EQ(std::set<KitControl*>(ones.begin(), ones.end()).size(), 4u);
    for (KitControl* control : ones) {
        // The four share id 1 but differ in kind, so each lookup must come back with the very
        // member it started from.
        EXPECT_EQ(dialog.findControl(control->controlKind(), 1), control);
        EXPECT_EQ(control->controlId(), 1);
    }
    // The captions that say what they are for.
    EXPECT_EQ(dialog.radioButton1.text(), KitString("~On"));
    EXPECT_EQ(dialog.fixedText1.text(), KitString("Interval (minutes):"));
    EXPECT_EQ(dialog.okButton1.text(), KitString("OK"));
}

TEST_F(DialogLayoutTest, ALayoutBuiltWithoutReleasingKeepsItsResourceOpen)
{
    DocumentOptionsDialogLayout dialog(&main, ResId(DocumentOptionsDialogLayout::resourceId), false);
    EXPECT_TRUE(dialog.holdsResource());
    // A control made after the layout's own constructor can still be read from the resource,
    // because the last argument above was false.
    KitCheckBox late(&dialog, ResId(8704));
    EXPECT_TRUE(late.isFromResource());
}

TEST_F(DialogLayoutTest, TheReportOptionSetLayoutCentresItselfOverTheMainWindow)
{
    ReportOptionSetDialogLayout dialog(&main, ResId(ReportOptionSetDialogLayout::resourceId), true);
    Size16 size = dialog.size();
    // Half of the space left over in the main window is added to its origin: a dialog 300 wide
    // would stand at x 40 + 600 / 2 = 340. The cast is needed because the arithmetic is done in
    // int.
    EXPECT_EQ(dialog.position(), Point16(static_cast<std::int16_t>(40 + (900 - size.getWidth()) / 2),
                                         static_cast<std::int16_t>(30 + (700 - size.getHeight()) / 2)));
    // Its base alone does not place it.
    KitModalDialog plain(&main, ResId(ReportOptionSetDialogLayout::resourceId));
    EXPECT_NE(plain.position(), dialog.position());
}

// The held type of each kind.
std::type_index typeOfKind(KitControlKind kind)
{
    // Both list box kinds are held as ItemDataList, so the type does not tell them apart.
    static const std::map<KitControlKind, std::type_index> types = {
        {KitControlKind::label, typeid(KitLabel)},
        {KitControlKind::groupBox, typeid(KitGroupBox)},
        {KitControlKind::pushButton, typeid(KitPushButton)},
        {KitControlKind::okButton, typeid(KitOkButton)},
        {KitControlKind::cancelButton, typeid(KitCancelButton)},
        {KitControlKind::helpButton, typeid(KitHelpButton)},
        {KitControlKind::checkBox, typeid(KitCheckBox)},
        {KitControlKind::radioButton, typeid(KitRadioButton)},
        {KitControlKind::threeStateBox, typeid(KitThreeStateBox)},
        {KitControlKind::textField, typeid(KitTextField)},
        {KitControlKind::spinField, typeid(KitSpinField)},
        {KitControlKind::numberField, typeid(KitNumberField)},
        {KitControlKind::spinButton, typeid(KitSpinButton)},
        {KitControlKind::menuButton, typeid(KitMenuButton)},
        {KitControlKind::listBox, typeid(ItemDataList)},
        {KitControlKind::multiSelectListBox, typeid(ItemDataList)},
        {KitControlKind::comboBox, typeid(ItemDataComboBox)},
        {KitControlKind::editorField, typeid(EditorControl)},
        {KitControlKind::editorButton, typeid(EditorButton)},
        {KitControlKind::editableItemList, typeid(EditableItemList)},
        {KitControlKind::itemList, typeid(ItemListControl)},
        {KitControlKind::weightedPanel, typeid(WeightedPanel)},
    };
    // at() throws for a kind that is not in the table, so a new kind needs an entry before a
    // layout using it can be observed. Operator [] is no choice here: the map is const and
    // type_index has no default value.
    return types.at(kind);
}

TEST_F(DialogLayoutTest, MembersAreBuiltInRowOrderAndDestroyedInReverse)
{
    for (std::uint16_t resource : {9107, 256}) {
        SCOPED_TRACE(resource);
        std::vector<ObservedEvent> built;
        for (const CataloguedControl& control : layout(resource).controls)
            built.push_back({true, typeOfKind(control.kind), control.id});

        // Drops whatever earlier dialogs logged, including those of the previous pass.
        observedLog().clear();
        std::unique_ptr<KitWindow> dialog = makeObservedLayout(resource, &main);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(observedLog(), built);

        // Cleared between the phases so that the log compared below holds destructions only.
        observedLog().clear();
        dialog.reset();
        std::vector<ObservedEvent> gone;
        // Members built as A, B, C must go as C, B, A, which the language guarantees as long as
        // they are direct members in row order.
        for (auto event = built.rbegin(); event != built.rend(); ++event)
            gone.push_back({false, event->type, event->id});
        EXPECT_EQ(observedLog(), gone);
    }
}

TEST_F(DialogLayoutTest, ScreenshotsOfEveryLayoutForAReviewer)
{
    for (const CataloguedLayout& row : layoutCatalogue()) {
        std::unique_ptr<KitWindow> dialog = row.make(&main);
        // Needed for modal and hidden layouts, which are not shown by being built.
        dialog->show();
        EXPECT_EQ(dialog->screenshot().size(), dialog->size()) << row.name;
        EXPECT_TRUE(writeScreenshot(*dialog, std::to_string(row.resource) + "-" + row.name)) << row.name;
    }
}

}  // namespace
}  // namespace modelyard
