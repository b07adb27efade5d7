#pragma once
// Field-by-field comparison of members and classes, for the tests of their records.

#include "codegen/SourceModule.h"
#include "foundation/NamedCode.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {

inline std::string nameOf(const SourceModule* module)
{
    return module ? module->name().chars() : "(none)";
}

inline std::string nameOf(const ModelClass* modelClass)
{
    return modelClass ? modelClass->fullName().chars() : "(none)";
}

inline void expectSameStamp(const ModelItemBase& copy, const ModelItemBase& original)
{
    EXPECT_STREQ(copy.creator().chars(), original.creator().chars());
    EXPECT_EQ(copy.created(), original.created());
    EXPECT_STREQ(copy.ownerGroup().chars(), original.ownerGroup().chars());
    EXPECT_STREQ(copy.modifier().chars(), original.modifier().chars());
    EXPECT_EQ(copy.modified(), original.modified());
}

inline std::vector<std::string> literalsOf(DataTypeItem& item)
{
    std::vector<std::string> texts;
    for (ItemListIter it(item.literals()); it.valid();)
        texts.emplace_back(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry().chars());
    return texts;
}

// Every stored field of the member, its data type and the names it refers to.
inline void expectSameMember(ClassMember& copy, ClassMember& original)
{
    SCOPED_TRACE(std::string("member ") + original.nameRef().chars());
    EXPECT_STREQ(copy.nameRef().chars(), original.nameRef().chars());
    EXPECT_EQ(copy.isStatic(), original.isStatic());
    EXPECT_EQ(copy.visibility(), original.visibility());
    EXPECT_EQ(copy.typeCode(), original.typeCode());
    EXPECT_EQ(copy.effectiveTypeCode(), original.effectiveTypeCode());
    EXPECT_STREQ(copy.comment().chars(), original.comment().chars());
    EXPECT_STREQ(copy.secondComment().chars(), original.secondComment().chars());
    EXPECT_EQ(copy.isVirtual(), original.isVirtual());
    EXPECT_STREQ(copy.returnType().chars(), original.returnType().chars());
    EXPECT_STREQ(copy.parameterText(true).chars(), original.parameterText(true).chars());
    EXPECT_STREQ(copy.body().chars(), original.body().chars());
    EXPECT_EQ(copy.operationFlagC(), original.operationFlagC());
    EXPECT_EQ(copy.operationFlagB(), original.operationFlagB());
    EXPECT_EQ(copy.length(), original.length());
    EXPECT_STREQ(copy.multiplicity(false).chars(), original.multiplicity(false).chars());
    EXPECT_STREQ(copy.initialValue().chars(), original.initialValue().chars());
    EXPECT_EQ(nameOf(copy.referencedClass()), nameOf(original.referencedClass()));
    EXPECT_STREQ(copy.namedTypeText().chars(), original.namedTypeText().chars());
    EXPECT_STREQ(copy.extraInitText().chars(), original.extraInitText().chars());
    expectSameStamp(copy, original);
    EXPECT_EQ(copy.isTransient(), original.isTransient());
    EXPECT_EQ(copy.languageFlagB(), original.languageFlagB());
    EXPECT_EQ(copy.languageFlagC(), original.languageFlagC());
    DataTypeItem& copyType = *copy.typeItem();
    DataTypeItem& originalType = *original.typeItem();
    EXPECT_STREQ(copyType.nameRef().chars(), originalType.nameRef().chars());
    EXPECT_EQ(copyType.form(), originalType.form());
    EXPECT_STREQ(copyType.definition().chars(), originalType.definition().chars());
    EXPECT_STREQ(copyType.comment().chars(), originalType.comment().chars());
    EXPECT_EQ(literalsOf(copyType), literalsOf(originalType));
    EXPECT_EQ(copy.isTemplateOperation(), original.isTemplateOperation());
    EXPECT_STREQ(copy.templateArguments().chars(), original.templateArguments().chars());
    EXPECT_EQ(copy.namedTypeEntry() ? std::string(copy.namedTypeEntry()->name().chars()) : "(none)",
              original.namedTypeEntry() ? std::string(original.namedTypeEntry()->name().chars()) : "(none)");
    EXPECT_STREQ(copy.modifierText().chars(), original.modifierText().chars());
    EXPECT_EQ(copy.auxFlag(), original.auxFlag());
    EXPECT_EQ(copy.needsDefinition(), original.needsDefinition());
    EXPECT_EQ(copy.isReference(), original.isReference());
    EXPECT_EQ(nameOf(copy.module()), nameOf(original.module()));
    EXPECT_EQ(nameOf(copy.nestedClass()), nameOf(original.nestedClass()));
    EXPECT_EQ(nameOf(copy.includedModule()), nameOf(original.includedModule()));
    EXPECT_EQ(copy.includeOption(), original.includeOption());
    EXPECT_STREQ(copy.directiveText().chars(), original.directiveText().chars());
    EXPECT_STREQ(copy.verbatimText().chars(), original.verbatimText().chars());
    EXPECT_EQ(copy.isVerbatimFramed(), original.isVerbatimFramed());
    EXPECT_EQ(copy.hasThrowsClause(), original.hasThrowsClause());
    EXPECT_STREQ(copy.exceptionList().chars(), original.exceptionList().chars());
    EXPECT_EQ(copy.isKey(), original.isKey());
    EXPECT_EQ(copy.isMandatory(), original.isMandatory());
    EXPECT_STREQ(copy.constraintText().chars(), original.constraintText().chars());
    EXPECT_STREQ(copy.defaultValueText().chars(), original.defaultValueText().chars());
    EXPECT_STREQ(copy.columnTypeText().chars(), original.columnTypeText().chars());
    EXPECT_STREQ(copy.referenceText().chars(), original.referenceText().chars());
    EXPECT_EQ(copy.usesLinkTable(), original.usesLinkTable());
}

// The fields of the class record; with `withMembers`, its members and code items too.
inline void expectSameClass(ModelClass& copy, ModelClass& original, bool withMembers)
{
    SCOPED_TRACE(std::string("class ") + original.fullName().chars());
    EXPECT_STREQ(copy.fullName().chars(), original.fullName().chars());
    EXPECT_STREQ(copy.comment().chars(), original.comment().chars());
    EXPECT_STREQ(copy.secondComment().chars(), original.secondComment().chars());
    EXPECT_EQ(nameOf(copy.declarationUnit().module()), nameOf(original.declarationUnit().module()));
    EXPECT_EQ(nameOf(copy.secondModule(false)), nameOf(original.secondModule(false)));
    EXPECT_EQ(copy.optionWord(), original.optionWord());
    EXPECT_EQ(copy.isNotGenerated(), original.isNotGenerated());
    expectSameStamp(copy, original);
    EXPECT_EQ(copy.isTemplate(), original.isTemplate());
    EXPECT_STREQ(copy.templateParameters().chars(), original.templateParameters().chars());
    EXPECT_STREQ(copy.assignedItem() ? copy.assignedItem()->name().chars() : "",
                 original.assignedItem() ? original.assignedItem()->name().chars() : "");
    EXPECT_STREQ(copy.extraText().chars(), original.extraText().chars());
    EXPECT_STREQ(copy.tagText().chars(), original.tagText().chars());
    if (!withMembers)
        return;
    ASSERT_EQ(copy.members().count(), original.members().count());
    for (std::int32_t i = 1; i <= original.members().count(); ++i)
        expectSameMember(*static_cast<ClassMember*>(copy.members().at(i)),
                         *static_cast<ClassMember*>(original.members().at(i)));
    ASSERT_EQ(copy.codeItems().count(), original.codeItems().count());
    for (std::int32_t i = 1; i <= original.codeItems().count(); ++i) {
        auto* copyItem = static_cast<ClassCodeItem*>(copy.codeItems().at(i));
        auto* originalItem = static_cast<ClassCodeItem*>(original.codeItems().at(i));
        EXPECT_STREQ(copyItem->body().chars(), originalItem->body().chars());
    }
}

}  // namespace modelyard
