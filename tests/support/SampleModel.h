/*
 * Fills documents in layers for tests. buildModel makes the classes Customer and Order and gives
 * Order its members; buildFileModel starts from that model, finds its classes and module again by
 * name, adds the links, views, relations and annotations, then calls fillFileSettings for the
 * document-wide values. Names such as "Order", "orders", "Money" and "buyer" therefore tie the
 * functions together: renaming an item means changing its lookups too. Nearly everything is
 * created with new and handed to the document, a list or an owner, with nothing deleted here.
 */
#pragma once
// A model with one member of each kind, a nested class, modules and a named type.

#include "model/SourceModule.h"
#include "model/TypeMapping.h"
#include "model/ValueUnits.h"
#include "model/DiagramAnnotation.h"
#include "foundation/NamedCode.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/ItemListEntry.h"
#include "model/NamedTypeEntry.h"
#include "model/Relation.h"
#include "model/TypedefItem.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"

namespace modelyard {

// A model with one of each kind of member, a nested class, modules and named types.
inline void buildModel(RecordingDocument& document, bool needsDefinitions)
{
    // Must come before the price member below, which looks "Money" up by name to set its entry.
    document.namedTypes().append(new NamedTypeEntry("Money", 3));
    ModelClass* customer = document.makeClass("Customer");
    ModelClass* order = document.makeClass("Order");
    // The pointer is dropped because the constructor receives the document; later lines get the
    // module back through findModule, so this has to run before the first of them.
    new SourceModule(document, "orders");
    order->setSecondModule(document.findModule("orders"));
    order->setComment("an order");
    order->setSecondComment("second");
    order->setOptionWord(2);
    order->setNotGenerated(true);
    order->setTemplate(true);
    order->setTemplateParameters("class T, int N");
    // The cast is unchecked: the entry at index 2 of the document's named kinds has to exist and
    // be a NamedValue.
    order->setAssignedItem(static_cast<NamedValue*>(document.namedKinds().at(2)));
    order->setShowMembers(true);
    order->setDerivedCollapsed(true);
    order->setExtraText("__declspec(dllexport)");
    order->updateMarkerFlag();
    order->setTagText("tag");

    ClassMember* buyer = makeMember(order, "buyer", MemberTypeCode::classType);
    buyer->setReferencedClass(customer);
    buyer->setMultiplicity("0..*");
    buyer->setLength(3);
    buyer->setReference(true);
    buyer->setComment("who buys");
    buyer->setModule(document.findModule("orders"));

    ClassMember* total = makeMember(order, "total", MemberTypeCode::operation);
    total->setReturnType("int");
    // Both parameters go in as one text, with a comma, a default value and quotes inside it, so a
    // reader of this text has to cope with all three.
    total->setParameterText("int a, char b = 'x'");
    total->setBody("return a;");
    total->setVirtual(true);
    total->setOperationFlagB(true);
    total->setOperationFlagC(true);
    total->setThrowsClause(true);
    total->setExceptionList("Overflow");
    total->setTemplateOperation(true);
    total->setTemplateArguments("U");
    total->setModifierText("const");

    ClassMember* colour = makeMember(order, "Colour", MemberTypeCode::dataType);
    // Nothing here creates the type item; typeItem has to supply one for a member of kind
    // dataType. The name is synchronised last, after the form and both literals are in place.
    colour->typeItem()->setForm(DataTypeForm::enumeration);
    colour->typeItem()->appendLiteral("red");
    colour->typeItem()->appendLiteral("blue");
    colour->typeItem()->syncNameWithMember();

    ClassMember* price = makeMember(order, "price", MemberTypeCode::namedTypeEntry);
    price->setNamedTypeEntry(document.findNamedType("Money"));
    price->setNamedTypeText("Money");

    ClassMember* line = makeMember(order, "Line", MemberTypeCode::nestedClass);
    // The class and its member refer to each other: the member goes into the constructor, and
    // setNestedClass gives the way back. addItem also puts the class among the document's items,
    // so it is reachable from there as well as through Line.
    auto* nested = new ModelClass(&document, line);
    document.addItem(nested);
    line->setNestedClass(nested);
    ClassMember* quantity = makeMember(nested, "quantity", 1);
    quantity->setInitialValue("1");
    quantity->setStatic(true);

    // This member and the directive and verbatim ones below have empty names, so a search by name
    // cannot tell them apart; their type codes can.
    ClassMember* include = makeMember(order, "", MemberTypeCode::include);
    include->setIncludedModule(document.findModule("orders"));
    include->setIncludeOption(1);
    makeMember(order, "", MemberTypeCode::directive)->setDirectiveText("#pragma pack(1)");
    ClassMember* verbatim = makeMember(order, "", MemberTypeCode::verbatim);
    verbatim->setVerbatimText("int raw;");
    verbatim->setVerbatimFramed(false);

    ClassMember* id = makeMember(order, "id", 1);
    id->setKey(true);
    id->setMandatory(true);
    id->setConstraintText("id > 0");
    id->setDefaultValueText("1");
    id->setColumnTypeText("INTEGER");
    id->setReferenceText("ref");
    id->setUsesLinkTable(true);
    id->setAuxFlag(true);
    // The one setting that the caller chooses; buildFileModel passes true.
    id->setNeedsDefinition(needsDefinitions);
    // The language flags are kept only by flavour A.
    id->setTransient(document.isFlavourA());
    id->setLanguageFlagB(document.isFlavourA());
    id->setLanguageFlagC(document.isFlavourA());
    id->setExtraInitText("extra");
}

// A distinct value in every setting that the model file keeps.
inline void fillFileSettings(ModelDocument& document)
{
    // The texts in this function differ from one another, so one that is stored or read back into
    // a neighbouring setting shows up in a comparison.
    document.pathTextB().assign("store/second");
    document.toolCommand().assignChars("make all");
    document.projectOptionText().assign("project option");
    document.pathTextA().assign("store/first");
    document.altPathTextB().assign("alt/second");
    document.altPathTextA().assign("alt/first");
    document.displayOptionText().assignChars("display");
    document.infoTextA().assignChars("tool A");
    document.infoTextB().assignChars("tool B");
    document.infoTextC().assign("info C");
    document.infoTextD().assign("info D");
    document.infoTextE().assign("info E");
    document.infoTextF().assign("info F");
    document.infoTextG().assign("info G");
    document.infoTextH().assign("info H");
    document.documentTitle().assign("Order processing");
    document.extraTextA().assignChars("extra A");
    document.extraTextB().assignChars("extra B");
    document.outputDirA().assignChars("out/include");
    document.outputDirB().assignChars("out/src");
    document.fileExtA().assign(".hpp");
    document.fileExtB().assign(".cxx");
    document.setOption763(1);
    document.setOption784(1);
    document.setOption8612(1);
    document.setGenOptionA(1);
    document.setGenOptionB(1);
    document.setGenOptionC(1);
    document.setEmitOptionFlag(1);
    document.setChangeTimes(1700000000, 1700000100);
    document.setFlavourBSwitch(1);
    const char* paths[] = {"path A", "path B", "path C", "path D", "path E", "path F", "path G"};
    // Runs parallel to paths: the same index pairs a text with its field, so index 2 puts "path C"
    // into outputPathC. A new entry needs a place in both arrays and a higher loop bound, which is
    // written as 7.
    DynString* fields[] = {&document.outputPathA(), &document.outputPathB(), &document.outputPathC(),
                           &document.outputPathD(), &document.outputPathE(), &document.outputPathF(),
                           &document.outputPathG()};
    for (int i = 0; i < 7; ++i)
        fields[i]->assignChars(paths[i]);
    document.viewSettings().setFlags(1234);
    document.viewSettings().setNotation(2);
    document.viewSettings().setScope(1);
    // Cleared first so that exactly the two mappings below remain, whatever the document held
    // before.
    document.typeMappings().clear();
    document.typeMappings().append(new TypeMapping("int", "INTEGER"));
    document.typeMappings().append(new TypeMapping("string", "VARCHAR(80)"));
    document.setSchemaText("sales");
    document.setSchemaOptionFlag(1);
    document.setSchemaQuoteFlag(1);
    document.grid().set(false, Size16(8, 6));
}

// The model of buildModel with one item of every further kind that the model file
// holds: an inheritance link, a code item, a free data type, a typedef, views with
// placements and their own grids, relations with routed attachments.
inline void buildFileModel(RecordingDocument& document)
{
    buildModel(document, true);
    SourceModule* orders = document.findModule("orders");
    ModelClass* customer = document.findClass("Customer");
    ModelClass* order = document.findClass("Order");
    ModelClass* vip = document.makeClass("Vip");
    document.addBaseLink(customer, vip, 1, 2, "Customer", 3);
    vip->updateMarkerFlag();

    auto* compare = new ClassCodeItem("operator==");
    // The link is made from both sides: the item is told its owner here, and the order receives
    // the item once it is filled.
    compare->setOwnerClass(order);
    compare->setFirstText("bool operator==(const Order&) const");
    compare->setBody("return true;");
    compare->setTemplateArguments("T");
    compare->setDeclaringModule(orders);
    compare->setDefiningModule(orders);
    order->addCodeItem(compare);

    // The two free data types take different routes: Status belongs to the orders module and is an
    // enumeration with literals, while Amount has no module and is given by a definition text.
    auto* status = new DataTypeItem(&document, orders);
    status->setName("Status");
    status->setForm(DataTypeForm::enumeration);
    status->appendLiteral("open");
    status->appendLiteral("closed");
    status->setComment("state of an order");
    document.dataTypes().append(status);
    auto* amount = new DataTypeItem(&document, nullptr);
    amount->setName("Amount");
    amount->setDefinition("long");
    document.dataTypes().append(amount);

    document.typedefs().append(new TypedefItem(&document, "List", "std::vector", 1, 1, orders));

    auto* sales = new ViewDefinition(&document);
    sales->setName("Sales");
    sales->setDescription("what is sold");
    sales->grid().set(false, Size16(16, 12));
    document.views().append(sales);
    auto* archive = new ViewDefinition(&document);
    archive->setName("Archive");
    archive->setAcceptsClasses(false);
    document.views().append(archive);
    // Classes join their views before placementIn is asked for them, since its result is used
    // without a null check. Customer then gets both coordinates, one of them negative (40, -30);
    // Order gets only a new x and keeps the y it already had.
    sales->addClass(customer, false);
    sales->addClass(order, false);
    archive->addClass(vip, true);
    customer->placementIn(sales)->x = 40;
    customer->placementIn(sales)->y = -30;
    order->placementIn(sales)->x = 300;
    // A placement that names no view, appended straight to the class's list instead of through a
    // view's addClass.
    order->placements().append(new ViewPlacement(nullptr, 7, 9));

    ClassMember* buyer = order->findAttribute("buyer");
    // Starts from the buyer attribute, whose referenced class buildModel has already set to
    // Customer.
    Relation* buys = document.createRelationForMember(order, buyer, nullptr);
    buys->setName("buys");
    buys->setNote("every order has a buyer");
    // The route is kept for the relation in the Sales view. Its bend points are appended in order,
    // (100, 20) and then (100, 80), so a change in their order can be noticed.
    RelationAttachment* route = buys->attachmentFor(sales, true);
    route->bendPoints().append(new RelationLinkPair(100, 20));
    route->bendPoints().append(new RelationLinkPair(100, 80));
    route->decorations().append(new RelationDecorationPoint(1, Point16(5, -6)));
    auto* choice = new ItemListEntry("owns", 1);
    choice->text().assignChars("ownership");
    document.userChoicesA().append(choice);
    auto* role = new ItemListEntry("buyer", 2);
    role->text().assignChars("who buys");
    document.userChoicesB().append(role);

    auto* note = new DiagramAnnotation(&document, sales);
    // The text holds a carriage return and line feed, so it spans two lines within one value.
    note->setText("Orders\r\nand their buyers");
    note->setBounds(Rect16(10, 20, 210, 80));
    KitFont noteFont(KitString("DejaVu Serif"), Size16(0, 14));
    noteFont.setColour(KitColour::fromComponents(10, 20, 30));
    noteFont.setByteAttr(1);
    noteFont.setIntAttrB(400);
    noteFont.setIntAttrC(-2);
    noteFont.setIntAttrD(3);
    noteFont.setByteAttrB(4);
    noteFont.setByteAttrC(5);
    note->setFont(noteFont);
    document.annotations().append(note);
    // The counterpart of the note above: no view, no bounds set here, and a font with an empty
    // face name.
    auto* everywhere = new DiagramAnnotation(&document, nullptr);
    everywhere->setText("draft");
    everywhere->setFont(KitFont(KitString(), Size16(0, 9)));
    document.annotations().append(everywhere);

    // Neither unit is added to a list here; each gets the orders module through its constructor.
    auto* statement = new StatementUnit(orders);
    statement->setText("using namespace std;");
    statement->setFlag(0);
    (new TextUnit(orders))->setText("// end");
    fillFileSettings(document);

    // A read document names every relation with its display name.
    for (ItemListIter it(document.relations()); it.valid();) {
        // advance hands out the current relation and steps on, which is why the loop header has no
        // step of its own; without this call the loop would never end. It runs after the relation
        // above is made, so the name "buys" is also set again from its display name.
        auto* relation = static_cast<Relation*>(it.advance());
        relation->setName(relation->displayName().chars());
    }
}

}  // namespace modelyard
