#pragma once
// A model with one member of each kind, a nested class, modules and a named type.

#include "codegen/SourceModule.h"
#include "foundation/NamedCode.h"
#include "model/DataTypeItem.h"
#include "model/NamedTypeEntry.h"
#include "support/ModelFixtures.h"

namespace modelyard {

// A model with one of each kind of member, a nested class, modules and named types.
inline void buildModel(RecordingDocument& document, bool needsDefinitions)
{
    document.namedTypes().append(new NamedTypeEntry("Money", 3));
    ModelClass* customer = document.makeClass("Customer");
    ModelClass* order = document.makeClass("Order");
    new SourceModule(document, "orders");
    order->setSecondModule(document.findModule("orders"));
    order->setComment("an order");
    order->setSecondComment("second");
    order->setOptionWord(2);
    order->setNotGenerated(true);
    order->setTemplate(true);
    order->setTemplateParameters("class T, int N");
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
    colour->typeItem()->setForm(DataTypeForm::enumeration);
    colour->typeItem()->appendLiteral("red");
    colour->typeItem()->appendLiteral("blue");
    colour->typeItem()->syncNameWithMember();

    ClassMember* price = makeMember(order, "price", MemberTypeCode::namedTypeEntry);
    price->setNamedTypeEntry(document.findNamedType("Money"));
    price->setNamedTypeText("Money");

    ClassMember* line = makeMember(order, "Line", MemberTypeCode::nestedClass);
    auto* nested = new ModelClass(&document, line);
    document.addItem(nested);
    line->setNestedClass(nested);
    ClassMember* quantity = makeMember(nested, "quantity", 1);
    quantity->setInitialValue("1");
    quantity->setStatic(true);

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
    id->setNeedsDefinition(needsDefinitions);
    // The language flags are kept only by flavour A.
    id->setTransient(document.isFlavourA());
    id->setLanguageFlagB(document.isFlavourA());
    id->setLanguageFlagC(document.isFlavourA());
    id->setExtraInitText("extra");
}

}  // namespace modelyard
