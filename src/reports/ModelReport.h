#pragma once
// ModelReport: the report on a project document in up to eleven sections of text
// tables, built as the blocks of a table report job when they are first needed.

#include "kit/KitString.h"
#include "reports/TableReportJob.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {

class DiagramView;
class ItemTextTable;
class ModelClass;
class ObjectBase;
class OutputItemTable;
class ProjectDocument;
struct OutputItemCategory;

// The 13 section switches; byte i switches the sections of option byte i.
struct ReportOptions {
    static constexpr std::size_t count = 13;
    std::array<std::uint8_t, count> bytes{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// The classes a report covers (the job's report mode).
enum class ReportScope : std::int32_t { all = 0, view = 1, marked = 2 };

// Each table is an item text table of one output item category: the columns the
// user did not choose do not appear, and a category that shows none leaves its
// table out. The parent window's view gives the classes of scopes 1 and 2.
class ModelReport : public TableReportJob {
public:
    static constexpr std::uint32_t titleText = 1526;
    // The document's view font slot of the report font.
    static constexpr int reportFontSlot = 0;

    ModelReport(KitWindow* parentWindow, KitPrinter& printer, ProjectDocument& document, DiagramView* view);
    ~ModelReport() override;

    ReportOptions& options() { return options_; }
    const KitString& optionSetName() const { return optionSetName_; }
    void setOptionSetName(const KitString& name) { optionSetName_ = name; }
    ReportScope scope() const { return scope_; }
    void setScope(ReportScope scope);
    ProjectDocument& document() const { return document_; }
    // The window reported from, which gives the classes of a view or the marked ones.
    DiagramView* view() const { return view_; }

    bool classInScope(ModelClass* modelClass);
    KitString previewTitle() const override;
    // The document's report font at its size in points, or the printer's.
    void applyFont() override;

protected:
    void buildContent() override;

private:
    // The frame of every table: a busy step, the category, the table; none when
    // cancelled, missing, or showing no column.
    std::unique_ptr<ItemTextTable> beginTable(std::int32_t category, std::int32_t records);
    // The table as a block of its category, sorted by the item (0: not sorted).
    void appendTable(std::unique_ptr<ItemTextTable> table, std::int32_t sortItem, const KitString* caption = nullptr);
    bool step();

    void addTitleSection();
    void addMemberStatisticsSection();
    void addDataTypesSection();
    void addTypedefsSection();
    void addViewsSection();
    void addRelationsSection();
    void addClassesSection();
    void addClassDetailSections();
    void addClassDetails(ModelClass& modelClass);
    void addDataMembers(ModelClass& modelClass);
    void addAttributes(ModelClass& modelClass);
    void addOperations(ModelClass& modelClass);
    void addCodeItems(ModelClass& modelClass);
    void addModulesSection();
    void addModuleListingSection();
    void addUsersSection();

    ProjectDocument& document_;
    DiagramView* view_;
    ReportOptions options_;
    KitString optionSetName_;
    ReportScope scope_ = ReportScope::all;
    std::unique_ptr<OutputItemTable> items_;
    // The document's classes in name order, while the content is built.
    std::vector<ModelClass*> classes_;
    // The marked objects of the view when the scope was set.
    std::vector<ObjectBase*> marked_;
};

}  // namespace modelyard
