/*
 * Checks which windows hear of a change in the model, in what order, and when none may. The
 * logging classes stand in for explorers, diagram windows and the class list, and write a line to
 * a log shared within a test for what reaches them. A test fills a document, adds such windows,
 * clears the log where setup or earlier steps may have written to it, triggers a change and
 * compares the lines. The windows keep a reference to the log, so it is declared before the
 * document and outlives it.
 */
#include "model/SourceModule.h"
#include "document/ModelExplorer.h"
#include "document/ProjectDocument.h"
#include "kit/KitTopWindow.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

std::string nameOf(ModelClass* modelClass)
{
    return modelClass ? modelClass->fullName().chars() : "-";
}

// An explorer that logs what it hears; `onDelete` runs in its destructor.
class LoggingExplorer : public ModelExplorer {
public:
    LoggingExplorer(std::vector<std::string>& log, const char* name) : log_(log), name_(name), frame_(nullptr, 0) {}
    ~LoggingExplorer() override
    {
        // While this body runs the object is still a complete LoggingExplorer, so a notice sent
        // from onDelete that came back to it would be logged as usual. The check passes over
        // explorers whose onDelete was never set.
        if (onDelete)
            onDelete();
    }
    std::int32_t layoutKind() const override { return 2; }
    const KitTopWindow& frame() const override { return frame_; }
    void refresh(int) override {}
    void writeLayout(WindowLayoutWriter&) const override {}
    // The unit itself is ignored and the module's name is logged, so a test may pass a null unit.
    void onUnitChanged(ModuleUnit*, SourceModule* module, bool removed) override
    {
        note("unit " + std::string(module ? module->name().chars() : "-"), removed);
    }
    void onModuleChanged(SourceModule* module, bool removed) override
    {
        note("module " + std::string(module ? module->name().chars() : "-"), removed);
    }
    void onClassChanged(ModelClass* modelClass, bool removed) override { note("class " + nameOf(modelClass), removed); }
    void onMemberChanged(ClassMember* member, ModelClass* modelClass, bool removed) override
    {
        note("member " + nameOf(modelClass) + "." + (member ? member->nameRef().chars() : "-"), removed);
    }
    void onDataTypeChanged(DataTypeItem* dataType, bool removed) override
    {
        note("data type " + std::string(dataType ? dataType->nameRef().chars() : "-"), removed);
    }

    std::function<void()> onDelete;

private:
    // For an explorer named "first", the text "class Order" with removed set becomes "first: class
    // Order (goes)".
    void note(const std::string& what, bool removed) { log_.push_back(name_ + ": " + what + (removed ? " (goes)" : "")); }

    std::vector<std::string>& log_;
    std::string name_;
    KitTopWindow frame_;
};

// A diagram window of either kind that logs its refreshes.
class LoggingWindow : public ProjectDocumentWindow {
public:
    // The kind, view and applied flag are fixed here and handed back unchanged to whoever asks, so
    // a test picks the kind of window through them. By default the window has kind 0 and no view.
    LoggingWindow(std::vector<std::string>& log, const char* name, std::int32_t kind = 0, ViewDefinition* view = nullptr,
                  bool applied = false)
        : log_(log), name_(name), kind_(kind), view_(view), applied_(applied), frame_(nullptr, 0)
    {
    }
    std::int32_t layoutKind() const override { return kind_; }
    const KitTopWindow& frame() const override { return frame_; }
    void refresh(int mode) override { log_.push_back(name_ + " " + std::to_string(mode)); }
    ViewDefinition* viewDefinition() const override { return view_; }
    bool isViewApplied() const override { return applied_; }
    void writeLayout(WindowLayoutWriter&) const override {}

private:
    std::vector<std::string>& log_;
    std::string name_;
    std::int32_t kind_;
    ViewDefinition* view_;
    bool applied_;
    KitTopWindow frame_;
};

class ClassListLog : public ObjectBase, public ItemListWindow {
public:
    explicit ClassListLog(std::vector<std::string>& log) : log_(log) {}
    void refreshList() override { log_.push_back("class list"); }

private:
    std::vector<std::string>& log_;
};

// The tests call this before they add a window, so the naming leaves nothing in their logs.
ModelClass* addClass(ProjectDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

TEST(ChangeNotices, EachNoticeReachesTheExplorersInSlotOrder)
{
    std::vector<std::string> log;
    ProjectDocument document;
    ModelClass* order = addClass(document, "Order");
    ClassMember* total = makeMember(order, "total", MemberTypeCode::namedType);
    auto* money = new DataTypeItem(&document);
    money->setName("Money");
    document.dataTypes().append(money);
    auto* module = new SourceModule(document, "orders");

    auto* first = new LoggingExplorer(log, "first");
    auto* gone = new LoggingExplorer(log, "gone");
    auto* second = new LoggingExplorer(log, "second");
    document.addModelExplorer(first);
    document.addModelExplorer(gone);
    document.addModelExplorer(second);
    // A closed explorer leaves an empty slot, which the notices pass over; a plain
    // window in the table hears nothing.
    document.detachWindow(gone);
    delete gone;
    document.addModelExplorer(new LoggingWindow(log, "plain"));
    document.addWindow(new LoggingWindow(log, "view"));
    ClassListLog classList(log);
    document.setClassListWindow(&classList);

    struct Case {
        std::function<void()> send;
        std::vector<std::string> heard;
    } cases[] = {
        {[&] { document.notifyUnitChanged(nullptr, module, true); },
         {"first: unit orders (goes)", "second: unit orders (goes)"}},
        {[&] { document.notifyModuleChanged(module, false); }, {"first: module orders", "second: module orders"}},
        // The views follow the explorers.
        {[&] { document.notifyClassChanged(order, false); }, {"first: class Order", "second: class Order", "view 0"}},
        {[&] { document.notifyMemberChanged(total, order, true); },
         {"first: member Order.total (goes)", "second: member Order.total (goes)"}},
        // The class list window first.
        {[&] { document.notifyDataTypeChanged(money, false); },
         {"class list", "first: data type Money", "second: data type Money"}},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // Each case starts from an empty log, so its expected lines hold just what its own notice
        // caused.
        log.clear();
        cases[k].send();
        EXPECT_EQ(log, cases[k].heard) << "case " << k;
    }
    // The list window is a local declared after the document and so is destroyed before it. Taking
    // it out here keeps the document from holding a pointer to a dead window while it closes.
    document.setClassListWindow(nullptr);
}

TEST(ChangeNotices, TheModelItemsSendThemWhenTheyChange)
{
    std::vector<std::string> log;
    ProjectDocument document;
    ModelClass* order = addClass(document, "Order");
    ClassMember* total = makeMember(order, "total", MemberTypeCode::namedType);
    auto* money = new DataTypeItem(&document);
    document.dataTypes().append(money);
    // Added once the items exist, so the log starts with the first change below.
    document.addModelExplorer(new LoggingExplorer(log, "e"));

    // The declaration units tell their module too.
    order->changed(true);
    // The unit line shows the module's name, here the same as the class's. Neither line ends in
    // "(goes)" although changed was given true, so that argument is not the removed flag of the
    // notices.
    EXPECT_EQ(log, (std::vector<std::string>{"e: class Order", "e: unit Order"}));
    log.clear();
    total->changed(false);
    // For a member the order is the other way round from a class: the unit's notice comes before
    // the member's own.
    EXPECT_EQ(log, (std::vector<std::string>{"e: unit Order", "e: member Order.total"}));
    log.clear();
    money->setName("Money");
    EXPECT_EQ(log, (std::vector<std::string>{"e: data type Money"}));
}

// The first explorer to go sends notices from its destructor, as a window that
// saves its state might: the document is closing, so none reaches the explorer
// still there nor a window. The sanitizers watch the order of the deletions.
TEST(ChangeNotices, NoneReachesAWindowWhileTheDocumentCloses)
{
    std::vector<std::string> log;
    // Held by pointer so that the test chooses the moment of closing and can look at the log
    // afterwards.
    auto* document = new ProjectDocument;
    ModelClass* order = addClass(*document, "Order");
    ClassMember* total = makeMember(order, "total", MemberTypeCode::namedType);
    auto* module = new SourceModule(*document, "orders");
    document->addWindow(new LoggingWindow(log, "view"));
    auto* first = new LoggingExplorer(log, "first");
    document->addModelExplorer(first);
    document->addModelExplorer(new LoggingExplorer(log, "second"));
    // The lambda refers to the test's local pointers, which are still in scope during the delete.
    // It also hands on the class, member and module themselves, so these must still be there when
    // the explorers go.
    first->onDelete = [&] {
        document->notifyUnitChanged(nullptr, module, false);
        document->notifyModuleChanged(module, false);
        document->notifyClassChanged(order, false);
        document->notifyMemberChanged(total, order, false);
        document->notifyDataTypeChanged(nullptr, false);
        document->updateViews(0, nullptr, nullptr);
        document->refreshWindowsForDisplayedClasses(0);
    };
    delete document;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(ChangeNotices, DisplayedClassesAndMembersRefreshTheWindowsThatShowThem)
{
    std::vector<std::string> log;
    ProjectDocument document;
    ModelClass* order = addClass(document, "Order");
    ModelClass* item = addClass(document, "Item");
    ClassMember* price = makeMember(item, "price", MemberTypeCode::namedType);
    auto* orders = new ViewDefinition(&document);
    document.views().append(orders);
    // The view holds Order alone, while price belongs to Item, which stays outside it.
    orders->addClass(order, true);
    document.addWindow(new LoggingWindow(log, "all"));
    document.addWindow(new LoggingWindow(log, "orders", 0, orders, false));
    document.addWindow(new LoggingWindow(log, "applied", 0, orders, true));
    document.addWindow(new LoggingWindow(log, "entity", 1));

    struct Case {
        const char* what;
        ModelClass* displayed;
        std::vector<std::string> classes;
        std::vector<std::string> member;
    } cases[] = {
        {"nothing displayed", nullptr, {}, {}},
        // The windows that consider all classes; the member's class is not in the
        // view, so only the applied one of its windows and the unfiltered one redraw it.
        {"Item displayed", item, {"all 1", "applied 1", "entity 1"}, {"all 1", "applied 1"}},
        {"Order displayed", order, {"all 1", "orders 1", "applied 1", "entity 1"}, {}},
    };
    for (const Case& c : cases) {
        // At most one class shows its members in a case, and with a null class neither does.
        order->setShowMembers(c.displayed == order);
        item->setShowMembers(c.displayed == item);
        log.clear();
        document.refreshWindowsForDisplayedClasses(1);
        EXPECT_EQ(log, c.classes) << c.what;
        log.clear();
        // The member counts only while its own class shows its members: with Order displayed,
        // price of Item refreshes nothing. The window of kind 1 is passed over here, though the
        // call for displayed classes reaches it.
        document.refreshGraphViewsForMember(1, price);
        EXPECT_EQ(log, c.member) << c.what;
    }
    // Off: nothing; switching on refreshes every window once.
    item->setShowMembers(true);
    document.setViewUpdates(false);
    log.clear();
    document.refreshWindowsForDisplayedClasses(1);
    document.refreshGraphViewsForMember(1, price);
    document.notifyClassChanged(item, false);
    EXPECT_TRUE(log.empty());
    document.setViewUpdates(true);
    // The calls held back are not replayed with their mode 1. Each window gets a single refresh
    // with mode 0, even "orders", which the calls for Item passed over before.
    EXPECT_EQ(log, (std::vector<std::string>{"all 0", "orders 0", "applied 0", "entity 0"}));
}

}  // namespace
}  // namespace modelyard
