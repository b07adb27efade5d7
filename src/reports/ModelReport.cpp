/*
 * Builds a printable report of a project model out of tables and text blocks. buildContent sorts
 * the classes by name, opens the table of output items and runs each section whose option byte is
 * set. A section asks beginTable for a table, fills it by item number and record, and hands it to
 * appendTable, which sorts it and queues it as a block. Scope is set beforehand through setScope
 * and asked through classInScope. The sections share classes_ and items_, which hold data only
 * while buildContent runs, so they can't be called on their own. A cancel is polled between
 * sections, tables and, in many loops, records.
 */
#include "reports/ModelReport.h"

#include "codegen/Placeholders.h"
#include "dialogs/UserGroupList.h"
#include "diagram/DiagramView.h"
#include "document/ModelStatistics.h"
#include "document/ProjectDocument.h"
#include "foundation/FileUtilities.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "kit/KitPrinter.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ModuleUnit.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "model/TypedefItem.h"
#include "model/ViewDefinition.h"
#include "reports/ItemTextTable.h"
#include "reports/OutputItemTable.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

// The report's own short texts.
constexpr const char* yesMark = "x";
constexpr const char* joiner = ", ";
constexpr const char* noModuleText = "-";
constexpr const char* separatorText = "________________________________________";
constexpr const char* templateOpening = "<";
constexpr const char* templateClosing = ">";
constexpr const char* flaggedLinkWord = "virtual ";
// Indexed by a link's access value 0 to 2. The trailing space is part of each word, since linkList
// puts the class name straight after it.
constexpr const char* accessWords[] = {"public ", "protected ", "private "};
constexpr const char* referenceWord = "reference";
// Serves two columns: the kind of a relation of kind classMember, and the type cell of a data
// member with code 25.
constexpr const char* memberWord = "member";
constexpr const char* bothWaysText = " <-> ";
constexpr const char* oppositeText = "(both ways)";
// Not alternatives: the first word fills the kind cell of an inheritance row and the second its
// multiplicity cell.
constexpr const char* inheritanceWords[] = {"inheritance", "1 : n"};
constexpr const char* staticWord = "static";
constexpr const char* instanceWord = "";
constexpr const char* noLengthText = "-";
constexpr const char* classKindText = "?";
constexpr const char* noFlavourPersistence = "";

// Texts of the catalogue.
constexpr std::uint32_t notGeneratedClassText = 1260;
constexpr std::uint32_t classText = 1038;
constexpr std::uint32_t templateLineText = 1261;
constexpr std::uint32_t moduleLineText = 1262;
constexpr std::uint32_t commentCaptionText = 1041;
constexpr std::uint32_t secondCommentCaptionText = 1258;
constexpr std::uint32_t constructorText = 1252;
constexpr std::uint32_t destructorText = 1079;
constexpr std::uint32_t staticText = 1253;
constexpr std::uint32_t virtualText = 1254;
// This text and inlineText name the same flag, operationFlagB. The flags column uses this one and
// the combined description the other.
constexpr std::uint32_t flagBText = 11210;
constexpr std::uint32_t inlineText = 1255;
constexpr std::uint32_t flagCText = 1256;
constexpr std::uint32_t nameLabelText = 1257;
constexpr std::uint32_t kindLabelText = 1043;
constexpr std::uint32_t constructorKindText = 1078;
constexpr std::uint32_t destructorKindText = 1079;
constexpr std::uint32_t operationKindText = 1080;
constexpr std::uint32_t visibilityLabelText = 1046;
constexpr std::uint32_t returnTypeLabelText = 1088;
constexpr std::uint32_t parametersLabelText = 1058;
// Labels the same field as returnTypeLabelText: for a constructor the description prints
// returnType() under this label instead.
constexpr std::uint32_t initialisersLabelText = 1089;
constexpr std::uint32_t bodyLabelText = 1083;
constexpr std::uint32_t protectedText = 1265;
constexpr std::uint32_t notProtectedText = 1266;
constexpr std::uint32_t unreadableFileText = 1095;
// Indexed by the value of a class's assigned item, 0 or 1. Any other value, or no item, prints
// classKindText.
constexpr std::uint32_t classKindTexts[] = {11123, 11216};
constexpr std::uint32_t noPersistenceText = 11083;
constexpr std::uint32_t persistentText = 11084;
constexpr std::uint32_t transientText = 11085;
constexpr std::uint32_t tableText = 11086;
constexpr std::uint32_t tagJoinText = 11008;
constexpr std::uint32_t constraintLabelText = 11009;
constexpr std::uint32_t defaultLabelText = 11010;
constexpr std::uint32_t columnTypeLabelText = 11011;
// First of three consecutive ids: visibilityWord adds the visibility to it, so 2001, 2002 and 2003
// must stay together and in this order.
constexpr std::uint32_t firstVisibilityText = 2001;

// Text block styles of the class details.
constexpr std::int32_t classHeadingStyle = 9;
constexpr std::int32_t classLineStyle = 15;
constexpr std::int32_t stampStyle = 12;
constexpr std::int32_t commentStyle = 14;
constexpr std::int32_t commentCaptionStyle = 13;
constexpr std::int32_t separatorStyle = 1;
constexpr std::int16_t blockGap = 2;

std::string str(const DynString& text)
{
    // The length is passed along, so the copy doesn't depend on a closing zero in the source.
    return std::string(text.chars(), text.length());
}

std::string catalogue(std::uint32_t id)
{
    return str(StringCatalog::text(id));
}

// Turns a flag into a table cell: an x when set, an empty cell when not.
std::string mark(bool on)
{
    return on ? yesMark : "";
}

// A copy of the text with its placeholders expanded for the item.
template <class Item>
std::string expanded(const DynString& text, Item* item, void (*expand)(DynString&, Item*))
{
    // The expand functions change their text in place, so they get a copy and the text stored in
    // the model keeps its placeholders. Item is deduced from both the pointer and the function, so
    // the two must agree on the type.
    DynString copy = text;
    expand(copy, item);
    return str(copy);
}

std::string visibilityWord(std::int32_t visibility)
{
    // The range test guards the sum: visibility 1 gives id 2002, while -1 or 3 gives an empty text
    // rather than an unrelated catalogue entry.
    return visibility >= 0 && visibility <= 2 ? catalogue(firstVisibilityText + std::uint32_t(visibility)) : "";
}

// Adds a part to a comma-separated list. Empty parts are dropped together with their separator, so
// "a", "" and "b" give "a, b".
void appendJoined(std::string& text, const std::string& part)
{
    if (part.empty())
        return;
    if (!text.empty())
        text += joiner;
    text += part;
}

std::string literalsText(DataTypeItem& type)
{
    // Literals come in the order of the type's list and on one line, such as "red, green"; a type
    // without literals gives an empty text.
    std::string literals;
    for (ItemListIter it(type.literals()); it.valid();)
        appendJoined(literals, str(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry()));
    return literals;
}

// The base (or derived) classes of a class, as the class tables list them.
std::string linkList(ModelClass& modelClass, bool derived, bool accessWords)
{
    // With accessWords set, a flagged link of access 0 to a template Base with link text "int"
    // reads "virtual public Base<int>"; without it, just "Base<int>". The classes follow the order
    // of the link list.
    std::string text;
    bool first = true;
    for (ItemListIter it(derived ? modelClass.derivedRefs() : modelClass.baseRefs()); it.valid();) {
        auto* link = static_cast<BaseClassRef*>(it.advance());
        // A link may have no class behind it. It is passed over before the joiner is written, so
        // no stray comma appears.
        ModelClass* target = link->targetClass();
        if (!target)
            continue;
        if (!first)
            text += joiner;
        first = false;
        if (accessWords) {
            if (link->isFlagged())
                text += flaggedLinkWord;
            // The parameter hides the array of the same name, hence the qualified name. An access
            // outside 0 to 2 prints no word.
            if (link->access() >= 0 && link->access() <= 2)
                text += ::modelyard::accessWords[link->access()];
        }
        text += str(target->name());
        if (target->isTemplate()) {
            text += templateOpening;
            text += str(link->nameText());
            text += templateClosing;
        }
    }
    return text;
}

std::string moduleName(SourceModule* module)
{
    // A class without a module gets a dash, so the cell and the module line of the details don't
    // look forgotten.
    return module ? str(module->name()) : noModuleText;
}

// The persistence text of a class in the document's flavour.
std::string classPersistence(const ProjectDocument& document, const ModelClass& modelClass)
{
    // The same option word is read differently per flavour. Option 2 gives the persistent text in
    // flavour B, the table text in flavour C and the transient text in flavour A. Flavour A alone
    // tells 1 from 2; the others ask only for nonzero.
    const std::int16_t option = modelClass.optionWord();
    if (document.isFlavourB())
        return catalogue(option != 0 ? persistentText : noPersistenceText);
    if (document.isFlavourC()) {
        std::string text = catalogue(option != 0 ? tableText : noPersistenceText);
        // The tag text is added whatever the option says, so a class with option 0 and a tag shows
        // the no-persistence text followed by the tag.
        if (modelClass.tagText().length() != 0)
            text += catalogue(tagJoinText) + str(modelClass.tagText());
        return text;
    }
    if (document.isFlavourA())
        return catalogue(option == 1 ? persistentText : option == 2 ? transientText : noPersistenceText);
    return noFlavourPersistence;
}

std::string memberPersistence(const DocumentBase& document, const ClassMember& member)
{
    // Starts from a catalogue text and adds one x per set flag, with no joiner between. In flavour
    // C a member that is both key and mandatory reads as the text followed by "xx". Outside the
    // three flavours the cell stays empty.
    std::string text;
    if (document.isFlavourB()) {
        text = catalogue(persistentText);
        if (member.needsDefinition())
            text += yesMark;
    } else if (document.isFlavourA()) {
        text = catalogue(member.isTransient() ? noPersistenceText : persistentText);
        if (member.languageFlagB())
            text += yesMark;
        if (member.languageFlagC())
            text += yesMark;
    } else if (document.isFlavourC()) {
        text = catalogue(member.isTransient() ? noPersistenceText : persistentText);
        if (member.isKey())
            text += yesMark;
        if (member.isMandatory())
            text += yesMark;
        // Pointers to the member's texts, so nothing is copied here. The order of this array is
        // the order in the cell: column type, default, constraint. Each appears with its label
        // only when it isn't empty.
        const std::pair<std::uint32_t, const DynString*> pairs[] = {{columnTypeLabelText, &member.columnTypeText()},
                                                                    {defaultLabelText, &member.defaultValueText()},
                                                                    {constraintLabelText, &member.constraintText()}};
        for (const auto& [label, value] : pairs)
            if (value->length() != 0)
                text += catalogue(label) + str(*value);
    }
    return text;
}

std::string stampLines(const ModelItemBase& item, bool created)
{
    // The item formats both lines in one call, so both are taken and the one not asked for is
    // dropped. Printing both lines of an item therefore takes two calls.
    DynString createdLine;
    DynString modifiedLine;
    item.formatStampLines(createdLine, modifiedLine);
    return str(created ? createdLine : modifiedLine);
}

}  // namespace

ModelReport::ModelReport(KitWindow* parentWindow, KitPrinter& printer, ProjectDocument& document, DiagramView* view)
    : TableReportJob(parentWindow, printer), document_(document), view_(view)
{
}

// Defined here, where OutputItemTable is a complete type, because destroying the pointer items_
// needs that.
ModelReport::~ModelReport() = default;

KitString ModelReport::previewTitle() const
{
    return StringCatalog::kitText(titleText);
}

void ModelReport::applyFont()
{
    // A size of zero or less means that the document sets no report font, and the base class picks
    // one. Otherwise the document's font is used at that size, after the unit has been switched by
    // useFixedUnit.
    const std::int16_t points = document_.viewFontValue(reportFontSlot);
    if (points <= 0) {
        TableReportJob::applyFont();
        return;
    }
    useFixedUnit();
    KitFont font = document_.viewFont(reportFontSlot);
    font.setSize(Size16(0, points));
    printer().setFont(font);
}

// Call this before buildContent. In the marked scope the objects are collected at once, so later
// changes of the marking in the view don't reach the report. buildContent empties the collection
// at its end, so a further build in that scope needs a new call. Without a view the collection is
// empty and no class is in scope.
void ModelReport::setScope(ReportScope scope)
{
    scope_ = scope;
    // Kept from here: the documentation writers ask without building the report.
    marked_ = scope == ReportScope::marked && view_ ? view_->collectMarkedObjects() : std::vector<ObjectBase*>();
}

bool ModelReport::classInScope(ModelClass* modelClass)
{
    // Decides whether a class belongs to the report. The view scope asks the view's current
    // definition each time, whereas the marked scope searches the collection kept by setScope.
    // With no view, or no current definition, the view scope covers no class.
    switch (scope_) {
    case ReportScope::all: return true;
    case ReportScope::view: {
        ViewDefinition* view = view_ ? view_->currentViewDefinition() : nullptr;
        return view && view->containsClass(modelClass);
    }
    case ReportScope::marked:
        // The collection holds base class pointers, so the class pointer is converted first and
        // like is compared with like. The search is linear in the number of marked objects.
        return std::find(marked_.begin(), marked_.end(), static_cast<ObjectBase*>(modelClass)) != marked_.end();
    }
    return false;
}

// Moves the busy indicator on and tells whether to continue. Used as a loop condition it gives one
// sign of progress per record; where only the answer is wanted, cancelled() is asked instead.
bool ModelReport::step()
{
    BusyIndicator::instance().step();
    return !cancelled();
}

void ModelReport::buildContent()
{
    // Must come before the sections, as beginTable looks up its categories here. The option set
    // name picks which profile settings are read.
    items_ = std::make_unique<OutputItemTable>(programShell().programProfile(), optionSetName_);
    // The report lists the classes by name, ignoring letter case; the document
    // keeps its own order.
    classes_.clear();
    // A copy of pointers: sorting it leaves the document's own list as it is. The classes remain
    // the document's, so nothing is freed when the vector is cleared.
    for (ItemListIter it(document_.classes()); it.valid();)
        classes_.push_back(static_cast<ModelClass*>(it.advance()));
    // Each name is converted once and kept beside its class, which saves converting both names
    // again at each comparison of the sort.
    std::vector<std::pair<KitString, ModelClass*>> named;
    for (ModelClass* modelClass : classes_)
        named.emplace_back(modelClass->name().toKitString(), modelClass);
    // Stable, so names that differ only in letter case, such as "Item" and "item", keep their
    // order from the document.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first.compareNoCase(b.first) < 0; });
    // Both vectors have the same length, one entry per class, so the sorted order can be written
    // back by index.
    for (std::size_t i = 0; i < named.size(); ++i)
        classes_[i] = named[i].second;
    // The folder is entered and the expander is given this document before any section runs, since
    // sections read module files and expand placeholders in comments. A program without an
    // expander is allowed for.
    document_.enterDocumentFolder();
    if (PlaceholderExpander* expander = placeholderExpander())
        expander->context().setDocument(&document_);

    using Section = void (ModelReport::*)();
    // Pairs an index into the option bytes with its section. The array order is the print order.
    // Bytes 8 and 9 have no entry of their own because entry 7 stands for all three.
    const std::pair<std::size_t, Section> sections[] = {
        {0, &ModelReport::addTitleSection},     {1, &ModelReport::addMemberStatisticsSection},
        {2, &ModelReport::addDataTypesSection}, {3, &ModelReport::addTypedefsSection},
        {4, &ModelReport::addViewsSection},     {5, &ModelReport::addRelationsSection},
        {6, &ModelReport::addClassesSection},   {7, &ModelReport::addClassDetailSections},
        {10, &ModelReport::addModulesSection},  {11, &ModelReport::addModuleListingSection},
        {12, &ModelReport::addUsersSection},
    };
    for (const auto& [option, section] : sections) {
        if (cancelled())
            break;
        // The class details run when any of their three parts is wanted. With only byte 8 set,
        // each class still gets its heading, links and comments, then its operations, but no data
        // members or code items.
        const bool on = option == 7 ? (options_.bytes[7] || options_.bytes[8] || options_.bytes[9])
                                    : options_.bytes[option] != 0;
        if (on)
            (this->*section)();
    }
    // Also reached after a cancel, which only leaves the loop. This drops the class pointers and
    // item settings, so none outlive the run.
    classes_.clear();
    marked_.clear();
    items_.reset();
}

// Answers an empty table with room for the given records, or null when the job is cancelled, the
// category is unknown or no columns are chosen for it. Callers treat null as "print nothing here",
// so a section needs no test of its own for a table that is switched off. The category numbers
// passed in are keys of the item table, not the option numbers of buildContent.
std::unique_ptr<ItemTextTable> ModelReport::beginTable(std::int32_t category, std::int32_t records)
{
    if (!step())
        return nullptr;
    const OutputItemCategory* found = items_->category(category);
    if (!found)
        return nullptr;
    auto table = std::make_unique<ItemTextTable>(*found, records);
    if (table->noColumns())
        return nullptr;
    return table;
}

// Takes over a filled table, sorts it by the given item and queues it as a block with the layout
// of its category. Sort item 0 keeps the order in which the records were filled. The caption is
// copied into the block, so callers may pass a pointer to a local.
void ModelReport::appendTable(std::unique_ptr<ItemTextTable> table, std::int32_t sortItem, const KitString* caption)
{
    // Sorting comes last, after the cells are filled, so the record numbers used by the sections
    // are no longer valid past this point.
    if (sortItem != 0)
        table->sortByItem(sortItem);
    const OutputItemCategory& category = table->category();
    auto block = std::make_unique<ReportBlock>();
    block->caption = caption ? *caption : category.title;
    block->captionStyle = category.captionStyle;
    block->frame = category.framed;
    block->newPage = category.newPage;
    // Category 1 is the title and 9 the links of a class, both begun with a single record.
    block->repeatHeading = category.code != 1 && category.code != 9;
    // The table moves into the block here, so its category has to be read before this line.
    block->table = std::move(table);
    appendBlock(std::move(block), blockGap);
}

void ModelReport::addTitleSection()
{
    auto table = beginTable(1, 1);
    if (!table)
        return;
    table->setItemCell(1, 0, document_.documentTitle().chars);
    // Items 2 and 3 are the two extra texts of the document. They are expanded in a copy, leaving
    // the document's texts untouched.
    for (const auto& [item, text] : {std::pair{2, &document_.extraTextA()}, std::pair{3, &document_.extraTextB()}}) {
        DynString copy = *text;
        expandPlaceholders(copy);
        table->setItemCell(item, 0, copy);
    }
    appendTable(std::move(table), 0);
}

void ModelReport::addMemberStatisticsSection()
{
    ModelStatistics statistics;
    // The scope is converted by its number, so ReportScope and StatisticsScope must keep matching
    // values. The view is handed over as well, for the scopes that depend on it.
    document_.collectStatistics(statistics, StatisticsScope(scope_), view_);
    const std::unique_ptr<TextTable> counts = ProjectDocument::statisticsTable(statistics);
    // Row 0 of the counts is their heading and gets no record. With 5 rows there are 4 records,
    // and record 0 is read from row 1.
    const std::int32_t records = counts->rowCount() - 1;
    auto table = beginTable(2, records);
    if (!table)
        return;
    for (std::int32_t r = 0; r < records; ++r)
        for (std::int32_t c = 0; c < 4; ++c)
            table->setItemCell(4 + c, r, counts->cellText(r + 1, c));
    appendTable(std::move(table), 0);
}

void ModelReport::addDataTypesSection()
{
    // Two passes over the same list, one table per form. Types owned by a member are left out of
    // both.
    for (const DataTypeForm form : {DataTypeForm::alias, DataTypeForm::enumeration}) {
        std::vector<DataTypeItem*> types;
        for (ItemListIter it(document_.dataTypes()); it.valid();) {
            auto* type = static_cast<DataTypeItem*>(it.advance());
            if (type->form() == form && !type->isMemberOwned())
                types.push_back(type);
        }
        const bool alias = form == DataTypeForm::alias;
        auto table = beginTable(alias ? 3 : 4, std::int32_t(types.size()));
        // Only this form is skipped; the other may still have columns.
        if (!table)
            continue;
        // Both tables have four items in the same order: name, content, comment, stamp. Aliases
        // use 60 to 63 and enumerations 64 to 67, so base + 1 is item 61, the definition, or item
        // 65, the literals. The base is also the sort item, so the rows end up ordered by name.
        const std::int32_t base = alias ? 60 : 64;
        for (std::size_t r = 0; r < types.size() && !cancelled(); ++r) {
            DataTypeItem* type = types[r];
            const auto record = std::int32_t(r);
            table->setItemCell(base, record, type->nameRef());
            if (alias) {
                table->setItemCell(base + 1, record, type->definition());
            } else {
                table->setItemCell(base + 1, record, literalsText(*type));
            }
            table->setItemCell(base + 2, record, expanded(type->comment(), type, expandForTextItem));
            table->setItemCell(base + 3, record, type->stampText());
        }
        appendTable(std::move(table), base);
    }
}

void ModelReport::addTypedefsSection()
{
    auto table = beginTable(5, document_.typedefs().count());
    if (!table)
        return;
    std::int32_t record = 0;
    for (ItemListIter it(document_.typedefs()); it.valid(); ++record) {
        auto* item = static_cast<TypedefItem*>(it.advance());
        table->setItemCell(73, record, item->name());
        table->setItemCell(74, record, item->definition());
        table->setItemCell(75, record, mark(item->firstFlag() != 0));
        table->setItemCell(76, record, mark(item->secondFlag() != 0));
        // The module is optional; without one the cell is left unset.
        if (item->module())
            table->setItemCell(77, record, item->module()->name());
    }
    appendTable(std::move(table), 73);
}

void ModelReport::addViewsSection()
{
    auto table = beginTable(6, document_.views().count());
    if (!table)
        return;
    std::int32_t record = 0;
    // The condition of the loop also polls for a cancel. A cancelled loop goes on to append the
    // table with the views filled so far.
    for (ItemListIter it(document_.views()); it.valid() && step(); ++record) {
        auto* view = static_cast<ViewDefinition*>(it.advance());
        table->setItemCell(68, record, view->nameRef());
        table->setItemCell(69, record, expanded(view->description(), view, expandForView));
        // The classes of the view in the order of its list, not in the sorted order of classes_.
        std::string names;
        for (ItemListIter cit(view->classList()); cit.valid();)
            appendJoined(names, str(static_cast<ModelClass*>(cit.advance())->name()));
        table->setItemCell(70, record, names);
        table->setItemCell(71, record, mark(view->acceptsClasses()));
        table->setItemCell(72, record, view->stampText());
    }
    appendTable(std::move(table), 68);
}

void ModelReport::addRelationsSection()
{
    // Lists two sources in one table: the relations of the document and the base class links of
    // the classes. Both are gathered first, because the table needs its number of records when it
    // is made.
    std::vector<Relation*> relations;
    for (ItemListIter it(document_.relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        // One end in scope is enough. Inheritance relations are left out because inheritance comes
        // from the base class links below; listing both would show it twice.
        if ((classInScope(relation->firstClass()) || classInScope(relation->secondClass())) &&
            relation->kind() != RelationKind::inheritance && !relation->optionFlag())
            relations.push_back(relation);
    }
    std::vector<std::pair<ModelClass*, BaseClassRef*>> links;
    for (ModelClass* modelClass : classes_)
        if (classInScope(modelClass))
            for (ItemListIter it(modelClass->baseRefs()); it.valid();)
                links.emplace_back(modelClass, static_cast<BaseClassRef*>(it.advance()));
    // With 3 relations and 2 links the table has 5 records: 0 to 2 for the relations, 3 and 4 for
    // the links. That is why one record counter runs through both loops.
    auto table = beginTable(7, std::int32_t(relations.size() + links.size()));
    if (!table)
        return;
    std::int32_t record = 0;
    for (Relation* relation : relations) {
        if (!step())
            break;
        // Either end may be missing, and an empty name is shown then.
        table->setItemCell(19, record, relation->firstClass() ? relation->firstClass()->name() : DynString());
        table->setItemCell(20, record, relation->secondClass() ? relation->secondClass()->name() : DynString());
        std::string kind = relation->kind() == RelationKind::classMember ? memberWord : referenceWord;
        // A relation with an opposite reads "reference <-> (both ways)", or the same with "member"
        // in front.
        if (relation->oppositeRelation())
            kind += std::string(bothWaysText) + oppositeText;
        table->setItemCell(21, record, kind);
        // The opposite side comes first, so "1" opposite and "n" here give "1, n". The member
        // names of item 23 go the other way round, own side first.
        table->setItemCell(22, record, str(relation->oppositeMultiplicityText(true)) + joiner +
                                           str(relation->multiplicityText(true)));
        table->setItemCell(23, record, str(relation->linkedMemberName()) + joiner +
                                           str(relation->oppositeLinkedMemberName()));
        if (ClassMember* member = relation->linkedMember()) {
            // The comment belongs to the linked member, but its placeholders are expanded for the
            // relation. Without a linked member this item and item 26 stay unset.
            table->setItemCell(24, record, expanded(member->comment(), relation, expandForRelation));
            const ClassMember* partner = member->partnerMember();
            table->setItemCell(26, record, str(member->nameRef()) + joiner + (partner ? str(partner->nameRef()) : ""));
        }
        table->setItemCell(25, record, relation->stampText());
        ++record;
    }
    for (const auto& [modelClass, link] : links) {
        if (!step())
            break;
        table->setItemCell(19, record, modelClass->name());
        // Unlike linkList, a link without a target class still gets its row, with an empty name.
        table->setItemCell(20, record, link->targetClass() ? link->targetClass()->name() : DynString());
        table->setItemCell(21, record, inheritanceWords[0]);
        table->setItemCell(22, record, inheritanceWords[1]);
        ++record;
    }
    appendTable(std::move(table), 19);
}

void ModelReport::addClassesSection()
{
    // Counts with the same test that the filling loop uses. The two must stay alike, or the
    // records would no longer fit the size of the table.
    std::int32_t records = 0;
    for (ModelClass* modelClass : classes_)
        if (classInScope(modelClass))
            ++records;
    auto table = beginTable(8, records);
    if (!table)
        return;
    std::int32_t record = 0;
    for (ModelClass* modelClass : classes_) {
        if (!classInScope(modelClass))
            continue;
        table->setItemCell(8, record, modelClass->name());
        table->setItemCell(11, record, expanded(modelClass->comment(), modelClass, expandForClass));
        table->setItemCell(9, record, linkList(*modelClass, false, false));
        table->setItemCell(10, record, linkList(*modelClass, true, false));
        table->setItemCell(14, record, modelClass->templateParameters());
        table->setItemCell(12, record, mark(modelClass->isNotGenerated()));
        table->setItemCell(13, record, moduleName(classModule(modelClass, false)));
        table->setItemCell(15, record, moduleName(modelClass->secondModule(false)));
        // No assigned item counts as -1, which falls outside the two known values and prints the
        // question mark.
        const NamedValue* kind = modelClass->assignedItem();
        const std::int32_t value = kind ? kind->value() : -1;
        table->setItemCell(16, record, value == 0 || value == 1 ? catalogue(classKindTexts[value]) : classKindText);
        table->setItemCell(17, record, modelClass->extraText());
        table->setItemCell(18, record, classPersistence(document_, *modelClass));
        ++record;
    }
    appendTable(std::move(table), 8);
}

void ModelReport::addClassDetailSections()
{
    for (ModelClass* modelClass : classes_) {
        if (cancelled())
            return;
        if (classInScope(modelClass))
            addClassDetails(*modelClass);
    }
}

// Prints one class from heading to separator line: template line, module, base and derived
// classes, stamps, comments, then the parts chosen by option bytes 7 to 9. Only the heading passes
// true as its last argument.
void ModelReport::addClassDetails(ModelClass& modelClass)
{
    appendTextBlock(catalogue(modelClass.isNotGenerated() ? notGeneratedClassText : classText) + joiner +
                        str(modelClass.name()),
                    classHeadingStyle, 1, true);
    if (modelClass.isTemplate())
        appendTextBlock(catalogue(templateLineText) + str(modelClass.templateParameters()), classLineStyle, 1, false);
    appendTextBlock(catalogue(moduleLineText) + moduleName(classModule(&modelClass, false)), classLineStyle, 1, false);
    auto links = beginTable(9, 1);
    if (!links)
        return;
    // Here the links carry their access words, which the class overview table leaves out.
    links->setItemCell(27, 0, linkList(modelClass, false, true));
    links->setItemCell(28, 0, linkList(modelClass, true, true));
    appendTable(std::move(links), 0);
    appendTextBlock(stampLines(modelClass, true), stampStyle, 0, false);
    appendTextBlock(stampLines(modelClass, false), stampStyle, 1, false);
    const std::pair<const DynString*, std::uint32_t> comments[] = {
        {&modelClass.comment(), commentCaptionText}, {&modelClass.secondComment(), secondCommentCaptionText}};
    // An empty comment drops its caption too. The test looks at the stored text, before
    // placeholders are expanded.
    for (const auto& [comment, caption] : comments)
        if (comment->length() != 0)
            appendCaptionedTextBlock(expanded(*comment, &modelClass, expandForClass), StringCatalog::kitText(caption),
                                     commentStyle, commentCaptionStyle, 1, false);
    if (options_.bytes[7]) {
        addDataMembers(modelClass);
        addAttributes(modelClass);
    }
    if (options_.bytes[8])
        addOperations(modelClass);
    if (options_.bytes[9])
        addCodeItems(modelClass);
    appendTextBlock(separatorText, separatorStyle, 2, false);
}

namespace {

// Picks the members whose effective type code passes the test, in the order of the class. The test
// is a plain function pointer, so a lambda given here can't capture anything.
std::vector<ClassMember*> membersWhere(ModelClass& modelClass, bool (*test)(std::int32_t code))
{
    std::vector<ClassMember*> members;
    for (ItemListIter it(modelClass.members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (test(member->effectiveTypeCode()))
            members.push_back(member);
    }
    return members;
}

// The flag words of an operation, in their order: static, virtual, flag B or the
// inline word, flag C.
std::string operationFlags(const ClassMember& member, std::uint32_t thirdText)
{
    // The caller chooses the word for flag B, as the table column and the combined description
    // name it differently. A static operation with flag C gives the two catalogue words with a
    // comma between; no flags give an empty text.
    std::string flags;
    if (member.isStatic())
        appendJoined(flags, catalogue(staticText));
    if (member.isVirtual())
        appendJoined(flags, catalogue(virtualText));
    if (member.operationFlagB())
        appendJoined(flags, catalogue(thirdText));
    if (member.operationFlagC())
        appendJoined(flags, catalogue(flagCText));
    return flags;
}

}  // namespace

void ModelReport::addDataMembers(ModelClass& modelClass)
{
    // Codes 17 and 25 only. The three member tables test separate codes, so no member is listed
    // twice.
    const std::vector<ClassMember*> members =
        membersWhere(modelClass, [](std::int32_t code) { return code == 17 || code == 25; });
    auto table = beginTable(10, std::int32_t(members.size()));
    if (!table)
        return;
    for (std::size_t r = 0; r < members.size() && step(); ++r) {
        ClassMember* member = members[r];
        const auto record = std::int32_t(r);
        table->setItemCell(29, record, member->nameRef());
        table->setItemCell(30, record, visibilityWord(member->visibility()));
        table->setItemCell(31, record, expanded(member->comment(), member, expandForMember));
        table->setItemCell(33, record, member->stampText());
        // The type cell is the costly one, so its text is built only when the column was chosen.
        // It must stay the last cell of the loop, as this skips the rest.
        if (!table->hasItem(32))
            continue;
        // Code 25 shows a fixed word. Otherwise the type item decides: the literals for an
        // enumeration, the definition for any other form, and an unset cell when there is no type
        // item.
        if (member->effectiveTypeCode() == 25) {
            table->setItemCell(32, record, memberWord);
        } else if (DataTypeItem* type = member->typeItem()) {
            if (type->form() == DataTypeForm::enumeration) {
                table->setItemCell(32, record, literalsText(*type));
            } else {
                table->setItemCell(32, record, type->definition());
            }
        }
    }
    appendTable(std::move(table), 29);
}

void ModelReport::addAttributes(ModelClass& modelClass)
{
    // Everything but operations, code 5, and the range 17 to 25. A member of code 20, for example,
    // appears neither here nor among the data members or operations.
    const std::vector<ClassMember*> members =
        membersWhere(modelClass, [](std::int32_t code) { return code != 5 && (code < 17 || code > 25); });
    auto table = beginTable(11, std::int32_t(members.size()));
    if (!table)
        return;
    for (std::size_t r = 0; r < members.size() && step(); ++r) {
        ClassMember* member = members[r];
        const auto record = std::int32_t(r);
        table->setItemCell(34, record, member->nameRef());
        table->setItemCell(41, record, expanded(member->comment(), member, expandForMember));
        table->setItemCell(35, record, member->typeDisplayText());
        table->setItemCell(39, record, visibilityWord(member->visibility()));
        // A negative length means none is given and prints a dash; 0 is a real value and prints as
        // "0".
        table->setItemCell(37, record, member->length() < 0 ? std::string(noLengthText) : std::to_string(member->length()));
        table->setItemCell(38, record, member->multiplicity(true));
        table->setItemCell(36, record, member->isStatic() ? staticWord : instanceWord);
        table->setItemCell(40, record, member->initialValue());
        table->setItemCell(42, record, member->stampText());
        if (member->module())
            table->setItemCell(43, record, member->module()->name());
        table->setItemCell(44, record, memberPersistence(document_, *member));
        table->setItemCell(45, record, mark(member->operationFlagB()));
    }
    appendTable(std::move(table), 34);
}

void ModelReport::addOperations(ModelClass& modelClass)
{
    const std::vector<ClassMember*> members = membersWhere(modelClass, [](std::int32_t code) { return code == 5; });
    auto table = beginTable(12, std::int32_t(members.size()));
    if (!table)
        return;
    for (std::size_t r = 0; r < members.size() && step(); ++r) {
        ClassMember* member = members[r];
        const auto record = std::int32_t(r);
        const bool constructor = member->isConstructor();
        const bool destructor = member->isDestructor();
        // Constructors and destructors show a catalogue word instead of their name. The sort by
        // item 46 then orders them by that word.
        table->setItemCell(46, record,
                           constructor ? catalogue(constructorText)
                           : destructor ? catalogue(destructorText)
                                        : str(member->nameRef()));
        // Comment and parameters are kept in locals because the combined description below uses
        // them again.
        const std::string comment = expanded(member->comment(), member, expandForMember);
        table->setItemCell(51, record, comment);
        table->setItemCell(53, record, member->stampText());
        table->setItemCell(47, record, operationFlags(*member, flagBText));
        table->setItemCell(48, record, visibilityWord(member->visibility()));
        table->setItemCell(49, record, member->returnType());
        const std::string parameters = str(member->parameterText(true));
        table->setItemCell(50, record, parameters);
        // The exception list is shown only for an operation that has a throws clause; the cell
        // stays unset otherwise.
        if (member->hasThrowsClause())
            table->setItemCell(55, record, member->exceptionList());
        // Item 54 gathers the whole operation in one cell. Without that column none of its text,
        // the body included, is put together.
        if (!table->hasItem(54))
            continue;
        std::string description;
        // Appends label, space and text to the description. The label keeps the part from being
        // empty, so an operation without a comment still shows the label. The flags and stamps go
        // through appendJoined directly and vanish when empty.
        auto part = [&](std::uint32_t label, const std::string& text) {
            appendJoined(description, catalogue(label) + " " + text);
        };
        part(nameLabelText, str(member->nameRef()));
        part(kindLabelText, catalogue(constructor ? constructorKindText
                                      : destructor ? destructorKindText
                                                   : operationKindText));
        appendJoined(description, operationFlags(*member, inlineText));
        part(visibilityLabelText, visibilityWord(member->visibility()));
        part(commentCaptionText, comment);
        if (!constructor && !destructor)
            part(returnTypeLabelText, str(member->returnType()));
        if (!destructor)
            part(parametersLabelText, parameters);
        // For a constructor the return type field holds the initialisers, so it is printed under
        // that label, and the return type part above is left out.
        if (constructor)
            part(initialisersLabelText, str(member->returnType()));
        part(secondCommentCaptionText, expanded(member->secondComment(), member, expandForMember));
        part(bodyLabelText, str(member->body()));
        appendJoined(description, stampLines(*member, true));
        appendJoined(description, stampLines(*member, false));
        table->setItemCell(54, record, description);
    }
    appendTable(std::move(table), 46);
}

void ModelReport::addCodeItems(ModelClass& modelClass)
{
    // Sized from the full list of code items, each of which gets a record; they are then ordered
    // by name through item 56.
    auto table = beginTable(13, modelClass.codeItems().count());
    if (!table)
        return;
    std::int32_t record = 0;
    for (ItemListIter it(modelClass.codeItems()); it.valid(); ++record) {
        auto* item = static_cast<ClassCodeItem*>(it.advance());
        table->setItemCell(56, record, item->name());
        table->setItemCell(57, record, expanded(item->body(), item, expandForCodeItem));
        table->setItemCell(58, record, item->stampText());
        table->setItemCell(59, record, item->firstText());
    }
    appendTable(std::move(table), 56);
}

void ModelReport::addModulesSection()
{
    ItemList& modules = document_.modules();
    auto table = beginTable(14, modules.count());
    if (!table)
        return;
    std::int32_t record = 0;
    for (ItemListIter it(modules); it.valid() && step(); ++record) {
        auto* module = static_cast<SourceModule*>(it.advance());
        table->setItemCell(78, record, module->name());
        table->setItemCell(82, record, module->filePath());
        table->setItemCell(79, record, mark(module->isExcludedFromGeneration()));
        table->setItemCell(80, record, module->stampText());
        table->setItemCell(81, record, expanded(module->text(), module, expandForModule));
    }
    appendTable(std::move(table), 78);
    // A second pass, so the table of all modules is printed before the unit tables. It follows the
    // document's order, not the sorted one.
    for (ItemListIter it(modules); it.valid() && !cancelled();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        auto units = beginTable(15, module->units().count());
        if (!units)
            return;
        std::int32_t unit = 0;
        for (ItemListIter uit(module->units()); uit.valid() && step(); ++unit)
            units->setItemCell(83, unit, static_cast<ModuleUnit*>(uit.advance())->label());
        // A copy of the category's title, since the category serves the next module again. The
        // result reads as the title, a comma and the module's name. Sort item 0 below keeps the
        // units in their own order.
        KitString caption = units->category().title;
        caption.append(joiner);
        caption.append(module->name().toKitString());
        appendTable(std::move(units), 0, &caption);
    }
}

void ModelReport::addModuleListingSection()
{
    for (ItemListIter it(document_.modules()); it.valid() && !cancelled();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        // Modules excluded from generation get no listing, though they do appear in the table of
        // modules.
        if (module->isExcludedFromGeneration())
            continue;
        auto listing = beginTable(16, 1);
        if (!listing)
            return;
        // Kept in a local so that the characters passed to the file reader stay valid during the
        // call.
        const DynString path = document_.resolvedModulePath(*module);
        const std::unique_ptr<char[]> text = readWholeFile(path.chars());
        // The reader answers null when it can't deliver the file, and a message takes the place of
        // the text. The text is taken up to its first zero byte.
        listing->setItemCell(84, 0, text ? std::string(text.get()) : catalogue(unreadableFileText));
        // Built up as title, protection word in brackets, file path, for example "Title (word)
        // a.cpp". The path shown is the stored one, not the resolved path the file was read from.
        KitString caption = listing->category().title;
        caption.append(" (");
        caption.append(StringCatalog::kitText(module->isProtected() ? protectedText : notProtectedText));
        caption.append(") ");
        caption.append(module->filePath().toKitString());
        appendTable(std::move(listing), 0, &caption);
    }
}

void ModelReport::addUsersSection()
{
    const std::vector<UserGroupEntry> groups = userGroupList().groups();
    // The groups and the users are tables of their own: when the first has no columns or is
    // switched off, the second is still tried.
    if (auto table = beginTable(17, std::int32_t(groups.size()))) {
        for (std::size_t r = 0; r < groups.size(); ++r) {
            table->setItemCell(85, std::int32_t(r), groups[r].name);
            table->setItemCell(86, std::int32_t(r), std::to_string(groups[r].level));
        }
        appendTable(std::move(table), 85);
    }
    const std::vector<UserEntry> users = userGroupList().users();
    if (auto table = beginTable(18, std::int32_t(users.size()))) {
        for (std::size_t r = 0; r < users.size(); ++r) {
            const UserEntry& user = users[r];
            const auto record = std::int32_t(r);
            table->setItemCell(87, record, user.name);
            table->setItemCell(88, record, user.secondName);
            table->setItemCell(89, record, user.groupName);
            table->setItemCell(90, record, mark(user.flagC));
            table->setItemCell(91, record, mark(user.flagB));
            table->setItemCell(92, record, mark(user.administrator));
            table->setItemCell(93, record, mark(user.disabled));
        }
        // Sorted by user name, item 87, so the order of the user list itself is not kept.
        appendTable(std::move(table), 87);
    }
}

}  // namespace modelyard
