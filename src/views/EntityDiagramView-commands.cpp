// The entity view's commands, context menus, menu states, activation, painting,
// title, drops and clipboard pictures.

#include "views/EntityDiagramView.h"

#include "dialogs/DiagramAnnotationDialog.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "document/RelationListWindow.h"
#include "diagram/DiagramNode.h"
#include "diagram/EntityDiagram.h"
#include "model/DiagramAnnotation.h"
#include "document/ItemClipboard.h"
#include "document/WindowLayout.h"
#include "document/ProjectDocument.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitClipboard.h"
#include "kit/KitMenu.h"
#include "kit/KitProfile.h"
#include "kit/KitTransferData.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "reports/DocumentPrinting.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"


namespace modelyard {
namespace {

namespace Command {
constexpr std::uint16_t cut = 657;
constexpr std::uint16_t copy = 658;
constexpr std::uint16_t paste = 659;
constexpr std::uint16_t deleteSelection = 660;
constexpr std::uint16_t classProperties = 663;
constexpr std::uint16_t deleteClass = 666;
constexpr std::uint16_t print = 672;
// Five of these ids have no case in onCommand below: the overview and browser panel here,
// wholeDocument and the two statistics commands. They are named for menu entries and states, and
// onCommand passes them on to onViewBaseCommand.
constexpr std::uint16_t overview = 674;
constexpr std::uint16_t browserPanel = 679;
constexpr std::uint16_t secondaryDialog = 718;
constexpr std::uint16_t ownerGroups = 766;
constexpr std::uint16_t storedView = 744;
constexpr std::uint16_t wholeDocument = 745;
constexpr std::uint16_t relationWindow = 746;
// This id and the next have two meanings, chosen in onCommand by whether a view definition is
// current: with one they change its classes, without one they make a new view from the marked or
// from the other classes.
constexpr std::uint16_t relatedOrNewView = 796;
constexpr std::uint16_t removeOrNewView = 797;
constexpr std::uint16_t showLabels = 798;
constexpr std::uint16_t showKind0 = 828;
constexpr std::uint16_t showKind1 = 829;
constexpr std::uint16_t showKind2 = 830;
constexpr std::uint16_t labelFont = 842;
constexpr std::uint16_t newRelation = 844;
constexpr std::uint16_t relationEditor = 845;
constexpr std::uint16_t selectAll = 846;
constexpr std::uint16_t arrange = 857;
constexpr std::uint16_t nameFont = 863;
constexpr std::uint16_t unmarkAll = 869;
constexpr std::uint16_t classWindow = 8947;
constexpr std::uint16_t newClasses = 656;
constexpr std::uint16_t newAnnotation = 8999;
constexpr std::uint16_t editAnnotation = 9000;
constexpr std::uint16_t deleteAnnotation = 9001;
constexpr std::uint16_t deleteRelation = 9002;
constexpr std::uint16_t resetRoutes = 9003;
constexpr std::uint16_t grid = 9097;
constexpr std::uint16_t alignTops = 9098;
constexpr std::uint16_t alignLefts = 9099;
constexpr std::uint16_t statisticsOfView = 8962;
constexpr std::uint16_t statisticsOfMarked = 8963;
constexpr std::uint16_t copyVisible = 9181;
constexpr std::uint16_t copyWhole = 9182;
}  // namespace Command

constexpr std::uint32_t textNewViewName = 1132;
constexpr std::uint32_t textNewRelation = 1165;
constexpr std::uint32_t textDelete = 1016;
constexpr std::uint32_t textAddRelated = 1232;
constexpr std::uint32_t textRelationEditor = 1204;
constexpr std::uint32_t textAllClasses = 2121;
constexpr std::uint32_t textEntityDiagram = 2053;
constexpr std::uint32_t textDeleteOneRelation = 2110;
constexpr std::uint32_t textDeleteRelations = 1579;
constexpr std::uint32_t textDeleteClassesAndAnnotations = 2093;
constexpr std::uint32_t textDeleteClasses = 1574;
constexpr std::uint32_t textDeleteAnnotations = 2094;
constexpr std::uint32_t textDeleteRelation = 2109;
constexpr std::int32_t helpDeleteRelations = 3193;
constexpr std::int32_t helpDeleteClass = 3192;
constexpr std::int32_t helpDeleteSelection = 3194;
constexpr std::int32_t helpEntityView = 87;
constexpr const char* titleSeparator = " - ";

// The layout keys of an entity view beyond every view's.
constexpr const char* layoutFixedScaleKey = "FixedScale";
constexpr const char* layoutScaleWidthKey = "ScaleWidth";
constexpr const char* layoutScaleHeightKey = "ScaleHeight";
// readLayout takes any text other than this one as off, so the two words must stay as they are for
// stored layouts to read back.
constexpr const char* layoutFixedOn = "On";
constexpr const char* layoutFixedOff = "Off";
// The show switches: relations of kinds 0, 1 and 2, then labels.
struct ShowSwitch {
    const char* key;
    // Plain function pointers are enough because the lambdas in the table capture nothing; the
    // diagram is handed in on each call.
    bool (*get)(const EntityDiagram&);
    void (*set)(EntityDiagram&, bool);
};
// One table serves both writeLayout and readLayout, so a switch added here is stored and restored
// together. The keys are part of the stored layout: after a renaming, an old value is no longer
// found and the diagram keeps its own setting.
const ShowSwitch showSwitches[] = {
    {"ShowKind0", [](const EntityDiagram& d) { return d.showRelationsKind0(); },
     [](EntityDiagram& d, bool on) { d.setShowRelationsKind0(on); }},
    {"ShowKind1", [](const EntityDiagram& d) { return d.showRelationsKind1(); },
     [](EntityDiagram& d, bool on) { d.setShowRelationsKind1(on); }},
    {"ShowKind2", [](const EntityDiagram& d) { return d.showRelationsKind2(); },
     [](EntityDiagram& d, bool on) { d.setShowRelationsKind2(on); }},
    {"ShowLabels", [](const EntityDiagram& d) { return d.showLabels(); },
     [](EntityDiagram& d, bool on) { d.setShowLabels(on); }},
};

constexpr int memberFormat = ItemTransferFormat::members;
constexpr int classFormat = ItemTransferFormat::classes;
constexpr int dataTypeFormat = ItemTransferFormat::dataTypes;

// For entries whose text comes from the string catalog. The context menu mixes them with
// appendResourceItem entries, which are given by id alone.
void appendItem(KitMenu& menu, std::uint16_t id, std::uint32_t textId)
{
    menu.appendItem(id, StringCatalog::kitText(textId));
}

// Takes one of the ItemTransferFormat numbers and translates it to the id the clipboard knows
// before asking.
bool onClipboard(int format)
{
    return KitClipboard::holdsFormat(TransferFormat::id(format));
}

// Paste on the diagram takes classes, or free data types; members need a class, and
// the data types that come with copied members are theirs.
bool clipboardPastes()
{
    // Classes alone, or classes with members, give true. Data types alone give true, data types
    // with members give false, and so do members alone.
    return onClipboard(classFormat) || (onClipboard(dataTypeFormat) && !onClipboard(memberFormat));
}

}  // namespace

// One class that may not be changed refuses the whole list. An empty list passes, which
// deleteSelection relies on when only annotations are marked; a caller that needs at least one
// class must test the count itself.
bool EntityDiagramView::allEditable(ItemList& classes)
{
    for (ItemListIter it(classes); it.valid();)
        if (!static_cast<ModelClass*>(it.advance())->mayChange())
            return false;
    return true;
}

// Answers true without asking when option753 is off, so a true result does not mean that the user
// saw a question. With the box shown, an answer other than yes counts as no.
bool EntityDiagramView::confirm(std::uint32_t textId, std::int32_t helpId)
{
    if (!projectDocument()->option753())
        return true;
    auto box = std::make_unique<QueryBox>(this, MessageBoxStyle::yesNo, StringCatalog::kitText(textId));
    box->setHelpId(helpId);
    return box->execute() == resultYes;
}

bool EntityDiagramView::onCommand(std::uint16_t id)
{
    // Stands before the document and the definition are fetched, so a busy program starts no
    // command here, not even one of the base's.
    if (programShell().isBusy())
        return false;
    ProjectDocument& document = *projectDocument();
    ViewDefinition* definition = currentViewDefinition();
    switch (id) {
    case Command::cut:
        cutSelection();
        return true;
    case Command::copy: {
        ItemList classes;
        collectMarkedClasses(classes);
        // A nested class goes along with its holder; copied on its own too it would
        // be pasted twice.
        document.keepOutermostClasses(classes);
        // The classes still belong to the document; the list only borrowed them for the copy and
        // lets go of them afterwards.
        copyClassesToClipboard(document, classes);
        classes.detachAll();
        return true;
    }
    case Command::paste:
        pasteClipboard();
        return true;
    case Command::deleteSelection:
        deleteSelection();
        return true;
    case Command::deleteClass:
        deleteContextClass();
        return true;
    case Command::classProperties:
        // contextBox_ is the box that buildContextMenu last noted. Without a box or a class behind
        // it nothing opens, yet the command still counts as handled, as with the other commands on
        // the context class.
        if (ModelClass* modelClass = contextBox_ ? static_cast<ModelClass*>(contextBox_->modelObject()) : nullptr)
            modelClass->openPropertiesDialog(this);
        return true;
    case Command::secondaryDialog:
        if (ModelClass* modelClass = contextBox_ ? static_cast<ModelClass*>(contextBox_->modelObject()) : nullptr)
            modelClass->openSecondaryDialog(this);
        return true;
    case Command::newRelation:
        if (ModelClass* modelClass = contextBox_ ? static_cast<ModelClass*>(contextBox_->modelObject()) : nullptr)
            newRelationFromDialog(document, this, modelClass);
        return true;
    case Command::relationEditor:
        if (contextRelation_)
            contextRelation_->openEditor(this, false);
        return true;
    case Command::relatedOrNewView:
        if (definition) {
            // The noted box takes precedence: its class alone brings in its related classes.
            // Without one, the marked classes bring in theirs.
            if (ModelClass* modelClass = contextBox_ ? static_cast<ModelClass*>(contextBox_->modelObject()) : nullptr)
                diagram_->addRelatedClasses(modelClass);
            else
                diagram_->addRelatedClassesOfMarked();
            // Other windows may show the same definition, so they are laid out again too, not just
            // this one.
            refreshDefinitionViews(0);
        } else {
            newViewFromClasses(true);
        }
        return true;
    case Command::removeOrNewView:
        if (definition) {
            diagram_->removeMarkedClassesFromView();
            refreshDefinitionViews(0);
        } else {
            // Both meanings leave the marked classes out: a current definition loses them, while
            // without one a new view is made of the classes that are not marked.
            newViewFromClasses(false);
        }
        return true;
    case Command::showLabels:
        diagram_->setShowLabels(!diagram_->showLabels());
        // Labels, like the relation kinds below, change only what is drawn, so a repaint (1) is
        // enough. The qualified call goes straight to the base's refresh instead of through
        // virtual dispatch.
        DiagramWindow::refresh(1);
        return true;
    case Command::showKind0:
        diagram_->setShowRelationsKind0(!diagram_->showRelationsKind0());
        DiagramWindow::refresh(1);
        return true;
    case Command::showKind1:
        diagram_->setShowRelationsKind1(!diagram_->showRelationsKind1());
        DiagramWindow::refresh(1);
        return true;
    case Command::showKind2:
        diagram_->setShowRelationsKind2(!diagram_->showRelationsKind2());
        DiagramWindow::refresh(1);
        return true;
    case Command::labelFont:
        if (diagram_->chooseLabelFont())
            refreshAllViews(1);
        return true;
    case Command::nameFont:
        if (diagram_->chooseNameFont()) {
            // The name font affects the measurements, so the diagram is measured first and the
            // windows are then laid out again (0). The label font above gets by with a repaint
            // (1).
            diagram_->measureAfterFontChange();
            refreshAllViews(0);
        }
        return true;
    case Command::selectAll:
        diagram_->markAllBoxes();
        return true;
    case Command::arrange:
        diagram_->autoArrange(false);
        refresh(0);
        return true;
    case Command::unmarkAll:
        diagram_->unmarkAll();
        return true;
    case Command::newClasses:
        addClassesByName(document, *this);
        return true;
    case Command::print:
        printEntityDiagram(document, this, *diagram_);
        return true;
    case Command::relationWindow: return runRelationWindowCommand(&document, this);
    case Command::classWindow:
        if (ModelClass* modelClass = contextBox_ ? static_cast<ModelClass*>(contextBox_->modelObject()) : nullptr)
            modelClass->openClassWindow();
        return true;
    case Command::storedView:
        // The dialog sets the definition chosen; the view shows it, or the one it had.
        chooseViewDefinition(document, *this);
        showViewDefinition(currentViewDefinition());
        return true;
    case Command::newAnnotation:
        newAnnotation();
        return true;
    case Command::editAnnotation:
        // The decoration was noted when the menu was built, so its object is checked for its type
        // and for still being in the document. The dialog comes last in the condition: it opens
        // only when both hold, and a false result leaves the document unmodified.
        if (auto* annotation = decorationHit_ ? dynamic_cast<DiagramAnnotation*>(decorationHit_->modelObject()) : nullptr;
            annotation && document.annotations().find(annotation) && editAnnotation(*annotation, this, canvasDevice())) {
            refreshDefinitionViews(1);
            document.setModified(true);
        }
        return true;
    case Command::deleteAnnotation:
        if (auto* annotation = decorationHit_ ? dynamic_cast<DiagramAnnotation*>(decorationHit_->modelObject()) : nullptr;
            annotation && document.annotations().find(annotation)) {
            dropPresentation();
            // Deletes the entry that the find in the condition left current, so nothing between
            // the two may search the annotation list.
            document.annotations().deleteCurrent();
            refreshDefinitionViews(0);
            document.setModified(true);
        }
        return true;
    case Command::deleteRelation:
        // The edit right is tested before the question, so the user is not asked about a relation
        // that could not be deleted anyway.
        if (contextRelation_ && relationEndsEditable(contextRelation_) && confirm(textDeleteRelation, helpDeleteRelations)) {
            ItemList relations;
            relations.append(contextRelation_);
            // Cleared before the delete so that the member does not point to a relation that is
            // gone. The list carries the pointer from here on, which lets one relation take the
            // same path as several marked ones.
            contextRelation_ = nullptr;
            deleteRelations(relations);
            relations.detachAll();
        }
        return true;
    case Command::resetRoutes:
        resetRoutes();
        return true;
    case Command::alignTops:
    case Command::alignLefts:
        alignMarked(id == Command::alignTops);
        return true;
    case Command::ownerGroups:
        editMarkedObjects(document, this, *this);
        return true;
    case Command::grid:
        if (grid().editDialog(this))
            document.setModified(true);
        return true;
    case Command::copyVisible:
        copyVisibleArea();
        return true;
    case Command::copyWhole:
        copyWholeDiagram();
        return true;
    default:
        // Ids without a case above end here, and the base's answer is passed on: false when it
        // does not know the id either.
        return onViewBaseCommand(id);
    }
}

// Takes marked classes only. The copy stands last in the condition, so a failed copy deletes
// nothing.
void EntityDiagramView::cutSelection()
{
    ItemList classes;
    collectMarkedClasses(classes);
    // Cut deletes: every class must pass its edit-right test first, as for Delete.
    if (classes.count() > 0 && allEditable(classes) && copyClassesToClipboard(*projectDocument(), classes))
        deleteMarkedClasses(classes);
    // deleteMarkedClasses has already emptied the list when it ran; this call serves the paths
    // where the classes stay.
    classes.detachAll();
}

// Classes win when the clipboard holds several formats, and they are pasted into the current view
// definition.
bool EntityDiagramView::pasteClipboard()
{
    ProjectDocument& document = *projectDocument();
    if (onClipboard(classFormat))
        return pasteClassesFromClipboard(ClassPasteTarget{document, currentViewDefinition(), this});
    // With the class format ruled out above, clipboardPastes comes down to data types without
    // members. Members alone, or with their data types, give false and paste nothing.
    return clipboardPastes() && pasteDataTypesFromClipboard(document);
}

// The annotation is made and edited before the document knows of it, so leaving the dialog without
// a result just discards it and the document stays unmodified.
void EntityDiagramView::newAnnotation()
{
    ProjectDocument& document = *projectDocument();
    auto annotation = std::make_unique<DiagramAnnotation>(&document, currentViewDefinition());
    annotation->setFont(nameFont());
    if (!editAnnotation(*annotation, this, canvasDevice()))
        return;
    // Placed at the point where the context menu was last built and two cells wide and high: cells
    // of 40 by 30 units give an annotation of 80 by 60.
    annotation->setBounds(Rect16::fromPosSize(
        anchorPoint_, Size16(at16(2 * diagram_->cellWidth()), at16(2 * diagram_->cellHeight()))));
    // The document's list owns the annotation from here on, so the local pointer gives it up.
    document.annotations().append(annotation.release());
    refreshDefinitionViews(0);
    document.setModified(true);
}

// Expects the caller to have tested the edit rights and asked the user. The list still holds
// pointers to deleted relations on return, so the caller may only detach them, not use them.
void EntityDiagramView::deleteRelations(ItemList& relations)
{
    ProjectDocument& document = *projectDocument();
    // As before the other deletes in this file and before the rebuild in paint, the view lets go
    // of its presentation while the model objects still exist.
    dropPresentation();
    for (ItemListIter it(relations); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (!document.containsRelation(relation))
            continue;
        // Both ends are read while the relation still exists; updateViews needs them after it has
        // been deleted.
        ModelClass* first = relation->firstClass();
        ModelClass* second = relation->secondClass();
        document.deleteRelation(relation);
        document.updateViews(0, first, second);
    }
    document.setModified(true);
}

// Empties the caller's list, since its classes are gone afterwards. The edit rights and the
// question are the caller's business. Every window of the document is laid out again, as a class
// may stand in more than one view.
void EntityDiagramView::deleteMarkedClasses(ItemList& classes)
{
    ProjectDocument& document = *projectDocument();
    dropPresentation();
    for (ItemListIter it(classes); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        // Asked anew for each class, so that one which left the document during an earlier delete
        // is passed over and not deleted twice.
        if (document.containsClass(modelClass))
            delete modelClass;
    }
    classes.detachAll();
    document.setModified(true);
    refreshAllViews(0);
}

// Marked relations come first: while there are some, only they are up for deletion, and marked
// classes and annotations stay even when the relations are refused. Classes and annotations go
// together, after one question.
void EntityDiagramView::deleteSelection()
{
    ProjectDocument& document = *projectDocument();
    ItemList relations;
    diagram_->collectMarkedRelations(relations);
    if (relations.count() > 0) {
        bool editable = true;
        // One relation with an end that may not be changed refuses them all, so the selection is
        // not deleted in part.
        for (ItemListIter it(relations); it.valid();)
            editable = editable && relationEndsEditable(static_cast<Relation*>(it.advance()));
        if (editable && confirm(relations.count() == 1 ? textDeleteOneRelation : textDeleteRelations, helpDeleteRelations))
            deleteRelations(relations);
        relations.detachAll();
        return;
    }
    ItemList classes;
    collectMarkedClasses(classes);
    ItemList annotations;
    for (ItemListIter it(diagram_->decorations()); it.valid();) {
        auto* decoration = static_cast<DecorationItem*>(it.advance());
        // A decoration on an edge belongs to a relation and is left out here, as is one without a
        // model object.
        if (decoration->isMarked() && !decoration->edge() && decoration->modelObject())
            annotations.append(decoration->modelObject());
    }
    const bool any = classes.count() > 0 || annotations.count() > 0;
    // Only classes have an edit right to pass. With annotations alone the class list is empty and
    // allEditable answers true.
    if (any && allEditable(classes)) {
        // Two classes and one annotation give the text for both, two classes alone the class text,
        // and three annotations alone the annotation text.
        const std::uint32_t text = classes.count() > 0 && annotations.count() > 0 ? textDeleteClassesAndAnnotations
                                   : classes.count() > 0                         ? textDeleteClasses
                                                                                 : textDeleteAnnotations;
        if (confirm(text, helpDeleteSelection)) {
            dropPresentation();
            // The document owns its annotations: one taken out of its list is deleted.
            for (ItemListIter it(annotations); it.valid();)
                document.annotations().deleteItem(it.advance());
            // Called with an empty class list too: when only annotations were deleted, this is
            // what marks the document modified and lays the windows out again.
            deleteMarkedClasses(classes);
        }
    }
    classes.detachAll();
    // The annotations may be deleted by now, so the list is emptied without looking at them.
    annotations.detachAll();
}

// Deletes the one class whose box the context menu was opened on, whatever else is marked;
// deleteSelection is the way for the marked ones. The class is fetched first, before the
// presentation that contextBox_ belongs to is dropped.
void EntityDiagramView::deleteContextClass()
{
    auto* modelClass = contextBox_ ? static_cast<ModelClass*>(contextBox_->modelObject()) : nullptr;
    if (!modelClass || !modelClass->mayChange() || !confirm(textDeleteClasses, helpDeleteClass))
        return;
    diagram_->unmarkAll();
    ProjectDocument& document = *projectDocument();
    dropPresentation();
    if (document.containsClass(modelClass)) {
        delete modelClass;
        document.setModified(true);
        refreshAllViews(0);
    }
    // The box stood for the class just dealt with; with the member cleared, a later command finds
    // no context class instead of a stale one.
    contextBox_ = nullptr;
}

// The marked classes are collected in both cases. With marked false the base turns the choice
// round and takes all the others.
void EntityDiagramView::newViewFromClasses(bool marked)
{
    ItemList chosen;
    collectMarkedClasses(chosen);
    DiagramWindow::newViewFromClasses(chosen, marked, textNewViewName, 0);
}

// Works on the marked relations or, when there are none, on those that run between marked classes.
// Only a flag is set on each route; the relayout requested at the end follows from it.
void EntityDiagramView::resetRoutes()
{
    ViewDefinition* definition = appliedViewDefinition();
    ItemList relations;
    diagram_->collectMarkedRelations(relations);
    if (relations.count() == 0) {
        ItemList classes;
        collectMarkedClasses(classes);
        for (ItemListIter it(projectDocument()->relations()); it.valid();) {
            auto* relation = static_cast<Relation*>(it.advance());
            // Both ends must be marked. With A and B marked and C not, the relation from A to B is
            // taken and the one from B to C is left alone.
            if (classes.find(relation->firstClass()) && classes.find(relation->secondClass()))
                relations.append(relation);
        }
        classes.detachAll();
    }
    // A relation without an attachment for the applied definition has nothing to reset and is
    // passed over.
    for (ItemListIter it(relations); it.valid();)
        if (RelationAttachment* route = static_cast<Relation*>(it.advance())->attachmentFor(definition, false))
            route->setFlag(true);
    relations.detachAll();
    refreshDefinitionViews(0);
}

// The box under the context menu is the reference, so without one nothing happens. With its top at
// 120, marked classes placed at y 100 and 150 both get y 120 and keep their x.
void EntityDiagramView::alignMarked(bool tops)
{
    if (!contextBox_)
        return;
    ViewDefinition* definition = currentViewDefinition();
    ItemList classes;
    collectMarkedClasses(classes);
    for (ItemListIter it(classes); it.valid();) {
        // A marked class without a placement in this definition is left where it is. The stored
        // placement is changed, not the box; the boxes follow with the relayout below.
        if (ViewPlacement* placement = static_cast<ModelClass*>(it.advance())->placementIn(definition)) {
            if (tops)
                placement->y = contextBox_->top();
            else
                placement->x = contextBox_->left();
        }
    }
    classes.detachAll();
    projectDocument()->setModified(true);
    refreshDefinitionViews(0);
}

// Tests the point for a box first, then a free decoration, then a connector, and falls back to the
// background. Besides building the menu it notes what was hit in the context members, which the
// commands read later, so it has to run before them.
std::unique_ptr<KitPopupMenu> EntityDiagramView::buildContextMenu(Point16 point, EntityMenuKind* kind)
{
    anchorPoint_ = point;
    ItemList relations;
    diagram_->collectMarkedRelations(relations);
    ItemList classes;
    collectMarkedClasses(classes);
    const std::int32_t a = relations.count(), b = classes.count();
    relations.detachAll();
    classes.detachAll();
    ViewDefinition* definition = currentViewDefinition();
    auto menu = std::make_unique<KitPopupMenu>();
    // Offered as soon as a relation or a class is marked, in each menu but the annotation's. The
    // separator comes with the entry, so no stray line is left when the entry is missing.
    auto resetEntry = [&] {
        if (a != 0 || b != 0) {
            menu->appendSeparator();
            menu->appendResourceItem(ResId(Command::resetRoutes));
        }
    };
    EntityMenuKind chosen;
    if (DiagramNode* box = diagram_->boxAt(point)) {
        chosen = EntityMenuKind::box;
        contextBox_ = box;
        // A box without a class counts as not editable, which disables Delete and the new relation
        // entry further down.
        const bool editable = box->modelObject() && static_cast<ModelClass*>(box->modelObject())->mayChange();
        menu->appendResourceItem(ResId(Command::classWindow));
        menu->appendResourceItem(ResId(Command::classProperties));
        menu->appendResourceItem(ResId(Command::secondaryDialog));
        menu->appendSeparator();
        appendItem(*menu, Command::newRelation, textNewRelation);
        menu->appendSeparator();
        appendItem(*menu, Command::deleteClass, textDelete);
        menu->enableItem(Command::deleteClass, editable);
        menu->enableItem(Command::newRelation, editable);
        // Without a definition the same command would make a new view, which the text of this
        // entry does not say, so it is left out.
        if (definition) {
            menu->appendSeparator();
            appendItem(*menu, Command::relatedOrNewView, textAddRelated);
        }
        resetEntry();
        // Aligning needs a second marked class besides the reference.
        if (b > 1) {
            menu->appendSeparator();
            menu->appendResourceItem(ResId(Command::alignLefts));
            menu->appendResourceItem(ResId(Command::alignTops));
        }
    } else if (DecorationItem* decoration = diagram_->decorationAt(point); decoration && !decoration->edge()) {
        chosen = EntityMenuKind::annotation;
        decorationHit_ = decoration;
        contextBox_ = nullptr;
        contextRelation_ = nullptr;
        menu->appendResourceItem(ResId(Command::editAnnotation));
        menu->appendResourceItem(ResId(Command::deleteAnnotation));
    } else if (GraphEdge* edge = decoration ? decoration->edge() : diagram_->edgeAtB(point)) {
        // A decoration that sits on an edge stands for its relation, so a click on it opens the
        // same menu as a click on the line. Only without a decoration is the edge itself searched
        // for at the point.
        chosen = EntityMenuKind::connector;
        contextRelation_ = static_cast<Relation*>(edge->modelObject());
        contextBox_ = nullptr;
        appendItem(*menu, Command::relationEditor, textRelationEditor);
        menu->appendSeparator();
        appendItem(*menu, Command::deleteRelation, textDelete);
        menu->enableItem(Command::deleteRelation, contextRelation_ && relationEndsEditable(contextRelation_));
        resetEntry();
    } else {
        chosen = EntityMenuKind::background;
        menu->appendResourceItem(ResId(Command::newClasses));
        menu->appendSeparator();
        menu->appendResourceItem(ResId(Command::storedView));
        // Going back to the whole document makes sense only while a definition is shown.
        if (definition)
            menu->appendResourceItem(ResId(Command::wholeDocument));
        menu->appendResourceItem(ResId(Command::relationWindow));
        menu->appendSeparator();
        menu->appendResourceItem(ResId(Command::newAnnotation));
        resetEntry();
    }
    if (kind)
        *kind = chosen;
    return menu;
}

void EntityDiagramView::showContextMenu(const MouseInput& input)
{
    const Point16 point = toDiagram(input);
    // The canvas gives up the mouse before the menu opens, so that the menu can receive the input.
    diagramCanvas().releaseMouse();
    EntityMenuKind kind = EntityMenuKind::background;
    std::unique_ptr<KitPopupMenu> menu = buildContextMenu(point, &kind);
    Point16 at = input.position();
    // A position of exactly (0, 0) is not used for a box: the menu opens at the box's top-left
    // corner, turned from logical units into pixels. The other menus open at (0, 0) as given.
    if (at == Point16(0, 0)) {
        if (kind == EntityMenuKind::box && contextBox_)
            at = canvasDevice().logicToPixel(contextBox_->bounds().topLeft());
    }
    runContextMenu(std::move(menu), at);
    // The relation is held only while the menu and its command run; it might be deleted later
    // while the member still pointed to it.
    contextRelation_ = nullptr;
}

// Runs for whichever menu is opening, so each state is set only when that menu holds the item. The
// states are worked out anew on each call.
void EntityDiagramView::updateMenus(KitMenu& menu)
{
    const bool view = currentViewDefinition() != nullptr;
    ItemList classes;
    // Only the answer whether a class is marked is needed; the collected classes are let go at
    // once.
    const bool selected = collectMarkedClasses(classes);
    classes.detachAll();
    auto enable = [&menu](std::uint16_t id, bool on) {
        if (menu.holdsItem(id))
            menu.enableItem(id, on);
    };
    auto check = [&menu](std::uint16_t id, bool on) {
        if (menu.holdsItem(id))
            menu.checkItem(id, on);
    };
    check(Command::showKind0, diagram_->showRelationsKind0());
    check(Command::showKind1, diagram_->showRelationsKind1());
    check(Command::showKind2, diagram_->showRelationsKind2());
    check(Command::showLabels, diagram_->showLabels());
    enable(Command::wholeDocument, view);
    enable(Command::relatedOrNewView, view);
    enable(Command::removeOrNewView, view && selected);
    check(Command::overview, isOverviewShown());
    check(Command::browserPanel, isBrowserPanelShown());
    enable(Command::paste, clipboardPastes());
    for (std::uint16_t id : {Command::cut, Command::copy, Command::deleteSelection, Command::unmarkAll})
        enable(id, selected);
    enable(Command::statisticsOfView, view);
    enable(Command::statisticsOfMarked, selected);
}

void EntityDiagramView::onActivate()
{
    WindowBase::onActivate();
    setHelpId(helpEntityView);
    // A repeated activation without a deactivation in between still sets the help id but asks for
    // no further repaint.
    if (activeFlag_)
        return;
    activeFlag_ = 1;
    DiagramWindow::refresh(1);
}

void EntityDiagramView::onDeactivate()
{
    activeFlag_ = 0;
    WindowBase::onDeactivate();
}

// While the document holds its view updates back, it returns before touching the noted refresh, so
// that is still pending for a later paint.
void EntityDiagramView::paint(const Rect16& rect)
{
    ProjectDocument* document = projectDocument();
    if (!document || !document->viewUpdatesOn())
        return;
    Rect16 area = rect;
    // A gesture keeps the boxes it holds; the relayout waits for its end.
    if (isRefreshPending() && (pendingMode() != 0 || mouseState_ == EntityMouseState::idle)) {
        if (pendingMode() == 0) {
            // The order matters: the old presentation goes before the boxes are rebuilt, the panes
            // are told once the new layout stands, and the visible part is read last, as the
            // layout may have moved it. That whole part is then drawn, since boxes outside the
            // given rectangle may have changed too.
            dropPresentation();
            diagram_->rebuild();
            diagramLaidOut();
            area = visibleDiagramRect();
        }
        // Not reached for a relayout that is noted during a gesture: the old boxes are drawn then
        // and the flag stays, so the first paint after the gesture lays out. A noted repaint is
        // settled by the drawing below.
        clearPendingRefresh();
    }
    drawArea(area);
    // Drawn after the area, which would otherwise cover the highlight.
    if (hoveredBox_)
        hoveredBox_->drawHighlight(canvasDevice(), false);
}

void EntityDiagramView::writeLayout(WindowLayoutWriter& writer) const
{
    DiagramWindow::writeLayout(writer);
    const bool fixed = diagram_->hasFixedTextScale();
    writer.writeText(layoutFixedScaleKey, KitString(fixed ? layoutFixedOn : layoutFixedOff));
    // The two scale numbers are stored only when they are in force; readLayout asks for them
    // regardless and passes the on or off state with them.
    if (fixed) {
        writer.writeNumber(layoutScaleWidthKey, diagram_->textScaleWidth());
        writer.writeNumber(layoutScaleHeightKey, diagram_->textScaleHeight());
    }
    for (const ShowSwitch& entry : showSwitches)
        writer.writeFlag(entry.key, entry.get(*diagram_));
}

void EntityDiagramView::readLayout(const KitProfile& profile)
{
    DiagramWindow::readLayout(profile);
    auto number = [&profile](const char* key) { return profile.readKey(KitString(key)).toInt32(); };
    const KitString fixed = profile.readKey(KitString(layoutFixedScaleKey));
    // A layout without this key leaves the diagram's text scale as it is, as a missing show switch
    // does below.
    if (!fixed.isEmpty())
        diagram_->setTextScale(fixed == KitString(layoutFixedOn), std::uint16_t(number(layoutScaleWidthKey)),
                               std::uint16_t(number(layoutScaleHeightKey)));
    for (const ShowSwitch& entry : showSwitches) {
        const KitString value = profile.readKey(KitString(entry.key));
        // Zero turns the switch off and any other number turns it on.
        if (!value.isEmpty())
            entry.set(*diagram_, value.toInt32() != 0);
    }
}

// The definition's name, or the text for all classes, comes first: a definition named Orders gives
// "Orders - " followed by the diagram's own text.
void EntityDiagramView::updateTitle()
{
    ViewDefinition* definition = currentViewDefinition();
    KitString title = definition ? definition->nameRef().toKitString() : StringCatalog::kitText(textAllClasses);
    title = kitConcat(kitConcat(title, KitString(titleSeparator)), StringCatalog::kitText(textEntityDiagram));
    setTitle(title);
}

// Goes through the formats in the same order as onDrop, so that the answer during the drag matches
// what the drop will do. A change to one needs the same change in the other.
bool EntityDiagramView::onQueryDrop(KitDropEvent& event)
{
    const KitTransferData* data = event.data();
    if (offersFiles(data) || offers(data, viewNameFormat))
        return true;
    // Dropped class names join the shown definition, so without one there is nothing for them to
    // join.
    if (currentViewDefinition() && offers(data, classListFormat))
        return true;
    const bool members = offers(data, memberFormat);
    const bool classes = offers(data, classFormat);
    const bool dataTypes = offers(data, dataTypeFormat);
    const Point16 point = canvasDevice().pixelToLogic(event.position());
    if (DiagramNode* box = diagram_->boxAt(point)) {
        auto* modelClass = static_cast<ModelClass*>(box->modelObject());
        // Items go into a class only while the user may change it.
        return (members || classes || dataTypes) && modelClass && canDropMembers(event.action(), *modelClass, nullptr);
    }
    // Members need a class to go into.
    return classes && !members;
}

bool EntityDiagramView::onDrop(KitDropEvent& event)
{
    const KitTransferData* data = event.data();
    ProjectDocument& document = *projectDocument();
    if (offersFiles(data))
        return mergeDroppedFiles(*data);
    bool taken = false;
    // True means that the data held names, and the matter ends there: when none was taken the drop
    // answers false and does not go on to the item formats.
    if (dropNames(data, 0, taken))
        return taken;
    // An archive whose format is missing from the data stays empty, so the results of the loads
    // are not looked at; hasData tells later what came.
    MemoryArchive members, classes, dataTypes;
    loadDropped(data, memberFormat, members);
    loadDropped(data, classFormat, classes);
    loadDropped(data, dataTypeFormat, dataTypes);
    const Point16 point = canvasDevice().pixelToLogic(event.position());
    // What was dropped is pasted, never the clipboard's contents.
    if (DiagramNode* box = diagram_->boxAt(point)) {
        auto* target = static_cast<ModelClass*>(box->modelObject());
        return target && pasteItems(event.action(), *target, classes, dataTypes, members, nullptr, 0);
    }
    // The same rule as at the end of onQueryDrop, applied to the loaded data.
    if (!classes.hasData() || members.hasData())
        return false;
    // Despite its name the call works on the archive handed to it, here the dropped classes. They
    // go into the current view definition, and when nothing could be pasted the views are not
    // updated.
    if (!pasteFromClipboard(event.action(), ClassPasteTarget{document, currentViewDefinition(), this}, classes))
        return false;
    document.updateViews(0, nullptr, nullptr);
    return true;
}

KitString EntityDiagramView::pictureTitle() const
{
    // The diagram's text alone, without the definition's name that the window title begins with.
    return StringCatalog::kitText(textEntityDiagram);
}

void EntityDiagramView::drawPicture(KitOutputDevice& device, const Rect16& whole)
{
    diagram_->draw(device, false, whole);
}

}  // namespace modelyard
