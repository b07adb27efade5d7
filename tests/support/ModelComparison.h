/*
 * Compares two model documents, or single items of them, and reports differences as test failures
 * instead of returning a result. expectSameDocument walks the item lists of both in parallel and
 * passes the pairs to the comparison for their type or compares them in place. Plain fields are
 * read directly, while pointers and nested lists are first turned into text, because the two
 * documents hold different objects and equal names have to stand for equal references. List counts
 * are asserted before the lists are indexed, and a failed count ends the function that asserts it.
 * The helpers share no state, so a test can also call the comparison of one class or one member
 * alone.
 */
#pragma once
// Field-by-field comparison of members and classes, for the tests of their records.

#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "model/TypeMapping.h"
#include "model/DiagramAnnotation.h"
#include "document/ModelDocument.h"
#include "foundation/NamedCode.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ItemListEntry.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/Relation.h"
#include "model/TypedefItem.h"
#include "model/ViewDefinition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {

// A reference is compared by name, since the pointers of the copy lead to other objects than those
// of the original. A null pointer gives "(none)", so two absent modules compare equal, and an
// absent one shows up readably against a named one. The overloads for classes and views follow the
// same rule.
inline std::string nameOf(const SourceModule* module)
{
    return module ? module->name().chars() : "(none)";
}

// Identifies the class by its full name, the same text that expectSameClass compares and puts in
// its trace.
inline std::string nameOf(const ModelClass* modelClass)
{
    return modelClass ? modelClass->fullName().chars() : "(none)";
}

// Takes the common base, so one function serves members, classes, data types, views and modules.
// The creation and modification values must match exactly: a copy that was stamped anew while it
// was made, rather than given the stored values, fails here.
inline void expectSameStamp(const ModelItemBase& copy, const ModelItemBase& original)
{
    EXPECT_STREQ(copy.creator().chars(), original.creator().chars());
    EXPECT_EQ(copy.created(), original.created());
    EXPECT_STREQ(copy.ownerGroup().chars(), original.ownerGroup().chars());
    EXPECT_STREQ(copy.modifier().chars(), original.modifier().chars());
    EXPECT_EQ(copy.modified(), original.modified());
}

// Collects the literal texts in list order. The result is compared as a whole vector, so {"red",
// "green"} differs from {"green", "red"}, and an item without literals gives an empty vector.
inline std::vector<std::string> literalsOf(DataTypeItem& item)
{
    std::vector<std::string> texts;
    // advance() returns the current entry and moves on, which is why the loop has no increment of
    // its own. A body that skipped the call would not end. The cast is unchecked and relies on the
    // list holding literals. The other iterator loops here work the same way.
    for (ItemListIter it(item.literals()); it.valid();)
        texts.emplace_back(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry().chars());
    return texts;
}

// Every stored field of the member, its data type and the names it refers to.
inline void expectSameMember(ClassMember& copy, ClassMember& original)
{
    // The trace stays active until the function returns and is added to each failure reported
    // meanwhile, including those from expectSameStamp, so the message tells which member differs.
    // It uses the name in the original, which is the expected one even when the name itself is
    // wrong in the copy.
    SCOPED_TRACE(std::string("member ") + original.nameRef().chars());
    EXPECT_STREQ(copy.nameRef().chars(), original.nameRef().chars());
    EXPECT_EQ(copy.isStatic(), original.isStatic());
    EXPECT_EQ(copy.visibility(), original.visibility());
    // The stored code and the effective code are compared separately, so a copy that agrees in one
    // but not in the other is still caught.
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
    // The referenced class belongs to the document of its member, so comparing the pointers would
    // fail for a correct copy in another document. The names are compared instead, with "(none)"
    // on both sides when the member refers to no class.
    EXPECT_EQ(nameOf(copy.referencedClass()), nameOf(original.referencedClass()));
    EXPECT_STREQ(copy.namedTypeText().chars(), original.namedTypeText().chars());
    EXPECT_STREQ(copy.extraInitText().chars(), original.extraInitText().chars());
    expectSameStamp(copy, original);
    EXPECT_EQ(copy.isTransient(), original.isTransient());
    EXPECT_EQ(copy.languageFlagB(), original.languageFlagB());
    EXPECT_EQ(copy.languageFlagC(), original.languageFlagC());
    // Both type items are dereferenced without a null test, so the function may be called only for
    // members that have one. They are compared here by name, form, definition, comment and
    // literals; expectSameDataType, used for the data types that the document lists, also checks
    // module, stamp and generation flag.
    DataTypeItem& copyType = *copy.typeItem();
    DataTypeItem& originalType = *original.typeItem();
    EXPECT_STREQ(copyType.nameRef().chars(), originalType.nameRef().chars());
    EXPECT_EQ(copyType.form(), originalType.form());
    EXPECT_STREQ(copyType.definition().chars(), originalType.definition().chars());
    EXPECT_STREQ(copyType.comment().chars(), originalType.comment().chars());
    EXPECT_EQ(literalsOf(copyType), literalsOf(originalType));
    EXPECT_EQ(copy.isTemplateOperation(), original.isTemplateOperation());
    EXPECT_STREQ(copy.templateArguments().chars(), original.templateArguments().chars());
    // The entry may be null on either side. Wrapping the name in std::string gives both branches
    // of the conditional one type and makes EXPECT_EQ compare characters instead of addresses.
    EXPECT_EQ(copy.namedTypeEntry() ? std::string(copy.namedTypeEntry()->name().chars()) : "(none)",
              original.namedTypeEntry() ? std::string(original.namedTypeEntry()->name().chars()) : "(none)");
    EXPECT_STREQ(copy.modifierText().chars(), original.modifierText().chars());
    EXPECT_EQ(copy.auxFlag(), original.auxFlag());
    EXPECT_EQ(copy.needsDefinition(), original.needsDefinition());
    EXPECT_EQ(copy.isReference(), original.isReference());
    // Three more references that can be null. The nested class is compared by name alone here; its
    // own contents are compared when expectSameDocument reaches it in the class list, if the
    // document lists it there.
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
    // With members, the trace of each member is stacked on this one, so a failure in Shape's width
    // is reported under both "class Shape" and "member width".
    SCOPED_TRACE(std::string("class ") + original.fullName().chars());
    EXPECT_STREQ(copy.fullName().chars(), original.fullName().chars());
    EXPECT_STREQ(copy.comment().chars(), original.comment().chars());
    EXPECT_STREQ(copy.secondComment().chars(), original.secondComment().chars());
    // declarationUnit() is used as an object that must exist, while the module behind it may be
    // null and then reads as "(none)".
    EXPECT_EQ(nameOf(copy.declarationUnit().module()), nameOf(original.declarationUnit().module()));
    EXPECT_EQ(nameOf(copy.secondModule(false)), nameOf(original.secondModule(false)));
    EXPECT_EQ(copy.optionWord(), original.optionWord());
    EXPECT_EQ(copy.isNotGenerated(), original.isNotGenerated());
    expectSameStamp(copy, original);
    EXPECT_EQ(copy.isTemplate(), original.isTemplate());
    EXPECT_STREQ(copy.templateParameters().chars(), original.templateParameters().chars());
    // An absent item reads as an empty text here, not as "(none)", so a class without an assigned
    // item compares equal to one whose item has an empty name.
    EXPECT_STREQ(copy.assignedItem() ? copy.assignedItem()->name().chars() : "",
                 original.assignedItem() ? original.assignedItem()->name().chars() : "");
    EXPECT_STREQ(copy.extraText().chars(), original.extraText().chars());
    EXPECT_STREQ(copy.tagText().chars(), original.tagText().chars());
    if (!withMembers)
        return;
    // The loop below indexes both lists by the count of the original, so the counts must agree
    // first. ASSERT_EQ returns from this function on a mismatch, which also leaves the code items
    // uncompared. It can be used because the function returns void.
    ASSERT_EQ(copy.members().count(), original.members().count());
    // List positions start at 1 and end at count(), so a list of three is read at 1, 2 and 3, and
    // an empty list skips the loop. Members are paired by position, not by name: the same members
    // in another order are reported as different.
    for (std::int32_t i = 1; i <= original.members().count(); ++i)
        expectSameMember(*static_cast<ClassMember*>(copy.members().at(i)),
                         *static_cast<ClassMember*>(original.members().at(i)));
    ASSERT_EQ(copy.codeItems().count(), original.codeItems().count());
    for (std::int32_t i = 1; i <= original.codeItems().count(); ++i) {
        auto* copyItem = static_cast<ClassCodeItem*>(copy.codeItems().at(i));
        auto* originalItem = static_cast<ClassCodeItem*>(original.codeItems().at(i));
        // The body is the one field of a code item compared at this point. expectSameDocument
        // compares names, template arguments, modules and owner in a loop of its own.
        EXPECT_STREQ(copyItem->body().chars(), originalItem->body().chars());
    }
}

// One of two overloads that give C text for both kinds of string the document uses, so that the
// lambda in expectSameSettings can treat them alike. The pointer leads into the argument and is
// valid only as long as that text exists unchanged.
inline const char* textOf(const DynString& text)
{
    return text.chars();
}

// The buffer size is deduced from the argument, so fixed texts of different sizes fit without a
// cast. Here chars is a data member, not a call as in DynString, and it must end in a null
// character because the caller builds a std::string from it.
template <std::size_t Size>
const char* textOf(const FixedText<Size>& text)
{
    return text.chars;
}

// Returns the entry as a reference of the requested type. The position counts from 1 and must lie
// within the list, since the pointer is dereferenced at once. The static_cast checks nothing, so
// the caller has to name the type that the list really holds.
template <typename Item>
Item& itemAt(ItemList& list, std::int32_t position)
{
    return *static_cast<Item*>(list.at(position));
}

// The view overload lets placements, attachments and annotations be written as text even when they
// have no view.
inline std::string nameOf(const ViewDefinition* view)
{
    return view ? view->nameRef().chars() : "(none)";
}

// Each entry as "target flag access name option".
inline std::vector<std::string> linksOf(ItemList& links)
{
    // Puts the whole entry into one string, so a single vector comparison covers count, order and
    // fields. An entry for the class Shape with flag 0, access 1, the name text Shape and option 0
    // becomes "Shape 0 1 Shape 0". It serves both the base and the derived entries of a class.
    std::vector<std::string> texts;
    for (ItemListIter it(links); it.valid();) {
        auto* link = static_cast<BaseClassRef*>(it.advance());
        texts.push_back(nameOf(link->targetClass()) + " " + std::to_string(link->isFlagged()) + " " +
                        std::to_string(link->access()) + " " + link->nameText().chars() + " " +
                        std::to_string(link->option()));
    }
    return texts;
}

// Each placement as "view x y".
inline std::vector<std::string> placementsOf(ModelClass& modelClass)
{
    // A class placed in the view Main at x 10 and y 20 gives "Main 10 20". Placements in the same
    // views but in another order count as a difference.
    std::vector<std::string> texts;
    for (ItemListIter it(modelClass.placements()); it.valid();) {
        auto* placement = static_cast<ViewPlacement*>(it.advance());
        texts.push_back(nameOf(placement->view) + " " + std::to_string(placement->x) + " " +
                        std::to_string(placement->y));
    }
    return texts;
}

// Lists the classes of a view by full name in list order, with "(none)" for a null entry. The
// classes themselves are compared elsewhere, so the names are enough to show that the view refers
// to the right ones.
inline std::vector<std::string> classNamesOf(ItemList& classes)
{
    std::vector<std::string> names;
    for (ItemListIter it(classes); it.valid();)
        names.push_back(nameOf(static_cast<ModelClass*>(it.advance())));
    return names;
}

// Each attachment as "view invalid; bend points; labels".
inline std::vector<std::string> attachmentsOf(Relation& relation)
{
    // For an attachment in view Main with invalid flag 0, bend points (10,20) and (30,40), and one
    // label on segment 0 at (5,6), the text is "Main 0; 10,20 30,40; 0:5,6". Without points and
    // labels it is "Main 0;;".
    std::vector<std::string> texts;
    for (ItemListIter it(relation.attachments()); it.valid();) {
        auto* attachment = static_cast<RelationAttachment*>(it.advance());
        std::string text = nameOf(attachment->view()) + " " + std::to_string(attachment->isInvalid()) + ";";
        for (ItemListIter points(attachment->bendPoints()); points.valid();) {
            auto* point = static_cast<RelationLinkPair*>(points.advance());
            text += ' ';
            text += std::to_string(point->x) + "," + std::to_string(point->y);
        }
        // Written even when there are no bend points, so that points and labels stay in separate
        // fields and cannot be mistaken for each other.
        text += ";";
        for (ItemListIter labels(attachment->decorations()); labels.valid();) {
            auto* label = static_cast<RelationDecorationPoint*>(labels.advance());
            text += ' ';
            text += std::to_string(label->segment) + ":" + std::to_string(label->position.getX()) + "," +
                    std::to_string(label->position.getY());
        }
        texts.push_back(text);
    }
    return texts;
}

// Compares a data type from the list of the document. The literals are read through literalsOf, so
// their order counts as well, and the module is compared by name because each document has its
// own.
inline void expectSameDataType(DataTypeItem& copy, DataTypeItem& original)
{
    SCOPED_TRACE(std::string("data type ") + original.nameRef().chars());
    EXPECT_STREQ(copy.nameRef().chars(), original.nameRef().chars());
    EXPECT_EQ(copy.form(), original.form());
    EXPECT_STREQ(copy.definition().chars(), original.definition().chars());
    EXPECT_STREQ(copy.comment().chars(), original.comment().chars());
    EXPECT_EQ(copy.notGenerated(), original.notGenerated());
    EXPECT_EQ(literalsOf(copy), literalsOf(original));
    EXPECT_EQ(nameOf(copy.module()), nameOf(original.module()));
    expectSameStamp(copy, original);
}

// Describes each unit by the number of its kind and its label, in module order. The order matters:
// a guard line or an include that moved to another place in the module makes the vectors differ,
// although the same units are present.
inline std::vector<std::string> unitLabelsOf(SourceModule& module)
{
    std::vector<std::string> labels;
    for (ItemListIter it(module.units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        labels.push_back(std::to_string(int(unit->kind())) + " " + unit->label().chars());
    }
    return labels;
}

// Each entry as "name kind text".
inline std::vector<std::string> entriesOf(ItemList& entries)
{
    // An entry named Title with kind 2 and the text Draft gives "Title 2 Draft". One string for
    // each entry lets a failure print both lists in full.
    std::vector<std::string> texts;
    for (ItemListIter it(entries); it.valid();) {
        auto* entry = static_cast<ItemListEntry*>(it.advance());
        texts.push_back(std::string(entry->name().chars()) + " " + std::to_string(entry->kind()) + " " +
                        entry->text().chars());
    }
    return texts;
}

// Each annotation as its view, text, sides and the font's fields that the file keeps.
inline std::vector<std::string> annotationsOf(ItemList& annotations)
{
    // Builds one line of text for each annotation: view and text, then left, top, right and
    // bottom, then the font name and the font numbers. An annotation at left 10, top 20, right 110
    // and bottom 60 has " 10 20 110 60" after its text. Another stored field that should be
    // compared has to be appended here, as nothing else looks inside annotations.
    std::vector<std::string> texts;
    for (ItemListIter it(annotations); it.valid();) {
        auto* annotation = static_cast<DiagramAnnotation*>(it.advance());
        const Rect16& bounds = annotation->bounds();
        const KitFont font = annotation->font();
        std::string text = nameOf(annotation->viewDefinition()) + " " + annotation->text().chars();
        // A loop over a braced list needs elements of one type, or the list type cannot be
        // deduced. The casts bring the coordinates to std::int32_t; in the font list below, the
        // three attributes without a cast already have that type.
        for (std::int32_t value : {std::int32_t(bounds.getLeft()), std::int32_t(bounds.getTop()),
                                   std::int32_t(bounds.getRight()), std::int32_t(bounds.getBottom())})
            text += " " + std::to_string(value);
        // The converted name is a temporary that lives until the end of this statement. That is
        // long enough, because the concatenation copies its characters into a std::string.
        text += std::string(" ") + DynString::fromKitString(font.name()).chars();
        for (std::int32_t value : {std::int32_t(font.size().getHeight()), std::int32_t(font.colour().red()),
                                   std::int32_t(font.colour().green()), std::int32_t(font.colour().blue()),
                                   std::int32_t(font.byteAttr()), font.intAttrB(), font.intAttrC(), font.intAttrD(),
                                   std::int32_t(font.byteAttrB()), std::int32_t(font.byteAttrC())})
            text += " " + std::to_string(value);
        texts.push_back(text);
    }
    return texts;
}

// A mapping from string to varchar reads "string -> varchar". The mappings are compared in list
// order, so two lists with the same pairs in another order differ.
inline std::vector<std::string> mappingsOf(const TypeMappingList& list)
{
    std::vector<std::string> texts;
    for (ItemListIter it(list.mappings()); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        texts.push_back(std::string(mapping->logicalType().chars()) + " -> " + mapping->targetType().chars());
    }
    return texts;
}

// The settings of the model file; the selected module and the project option flag are
// not read back.
inline void expectSameSettings(ModelDocument& copy, ModelDocument& original)
{
    // The parameters are generic because the settings are stored either as DynString or as
    // FixedText of varying size; textOf picks the overload. Both sides become std::string so that
    // EXPECT_EQ compares contents. Given the plain pointers it would compare addresses, which
    // differ between two documents.
    const auto sameTexts = [](auto& copyText, auto& originalText) {
        EXPECT_EQ(std::string(textOf(copyText)), std::string(textOf(originalText)));
    };
    sameTexts(copy.pathTextB(), original.pathTextB());
    sameTexts(copy.toolCommand(), original.toolCommand());
    sameTexts(copy.projectOptionText(), original.projectOptionText());
    sameTexts(copy.pathTextA(), original.pathTextA());
    sameTexts(copy.altPathTextB(), original.altPathTextB());
    sameTexts(copy.altPathTextA(), original.altPathTextA());
    sameTexts(copy.displayOptionText(), original.displayOptionText());
    sameTexts(copy.infoTextA(), original.infoTextA());
    sameTexts(copy.infoTextB(), original.infoTextB());
    sameTexts(copy.infoTextC(), original.infoTextC());
    sameTexts(copy.infoTextD(), original.infoTextD());
    sameTexts(copy.infoTextE(), original.infoTextE());
    sameTexts(copy.infoTextF(), original.infoTextF());
    sameTexts(copy.infoTextG(), original.infoTextG());
    sameTexts(copy.infoTextH(), original.infoTextH());
    sameTexts(copy.documentTitle(), original.documentTitle());
    sameTexts(copy.extraTextA(), original.extraTextA());
    sameTexts(copy.extraTextB(), original.extraTextB());
    sameTexts(copy.outputDirA(), original.outputDirA());
    sameTexts(copy.outputDirB(), original.outputDirB());
    sameTexts(copy.fileExtA(), original.fileExtA());
    sameTexts(copy.fileExtB(), original.fileExtB());
    EXPECT_EQ(copy.option763(), original.option763());
    EXPECT_EQ(copy.option784(), original.option784());
    EXPECT_EQ(copy.option8612(), original.option8612());
    EXPECT_EQ(copy.genOptionA(), original.genOptionA());
    EXPECT_EQ(copy.genOptionB(), original.genOptionB());
    EXPECT_EQ(copy.genOptionC(), original.genOptionC());
    EXPECT_EQ(copy.emitOptionFlag(), original.emitOptionFlag());
    EXPECT_EQ(copy.classChangeTime(), original.classChangeTime());
    EXPECT_EQ(copy.memberChangeTime(), original.memberChangeTime());
    // The original decides whether these settings take part. For a document that is not of flavour
    // B the block is skipped, and differences in them are not reported.
    if (original.isFlavourB()) {
        EXPECT_EQ(copy.flavourBSwitch(), original.flavourBSwitch());
        sameTexts(copy.outputPathA(), original.outputPathA());
        sameTexts(copy.outputPathB(), original.outputPathB());
        sameTexts(copy.outputPathC(), original.outputPathC());
        sameTexts(copy.outputPathD(), original.outputPathD());
        sameTexts(copy.outputPathE(), original.outputPathE());
        sameTexts(copy.outputPathF(), original.outputPathF());
        sameTexts(copy.outputPathG(), original.outputPathG());
    }
    // The view settings and, further down, the grid are compared part by part through their
    // accessors, so a failure names the part that differs.
    EXPECT_EQ(copy.viewSettings().flags(), original.viewSettings().flags());
    EXPECT_EQ(copy.viewSettings().notation(), original.viewSettings().notation());
    EXPECT_EQ(copy.viewSettings().scope(), original.viewSettings().scope());
    EXPECT_EQ(mappingsOf(copy.typeMappings()), mappingsOf(original.typeMappings()));
    EXPECT_STREQ(copy.schemaText().chars(), original.schemaText().chars());
    EXPECT_EQ(copy.isFlavourC(), original.isFlavourC());
    EXPECT_EQ(copy.schemaOptionFlag(), original.schemaOptionFlag());
    EXPECT_EQ(copy.schemaQuoteFlag(), original.schemaQuoteFlag());
    EXPECT_EQ(copy.grid().isOn(), original.grid().isOn());
    EXPECT_EQ(copy.grid().size(), original.grid().size());
    // Both choice lists go through entriesOf, which checks their length, order and entries in one
    // comparison.
    EXPECT_EQ(entriesOf(copy.userChoicesA()), entriesOf(original.userChoicesA()));
    EXPECT_EQ(entriesOf(copy.userChoicesB()), entriesOf(original.userChoicesB()));
}

// Compares the module's own fields and its units. Classes and data types declared in it are not
// visited from here; they are compared from the lists of the document, where they name their
// module.
inline void expectSameModule(SourceModule& copy, SourceModule& original)
{
    SCOPED_TRACE(std::string("module ") + original.name().chars());
    EXPECT_STREQ(copy.name().chars(), original.name().chars());
    EXPECT_STREQ(copy.text().chars(), original.text().chars());
    EXPECT_STREQ(copy.filePath().chars(), original.filePath().chars());
    EXPECT_EQ(copy.isExcludedFromGeneration(), original.isExcludedFromGeneration());
    EXPECT_EQ(copy.isHeader(), original.isHeader());
    EXPECT_STREQ(copy.guardSymbolText().chars(), original.guardSymbolText().chars());
    EXPECT_EQ(copy.isDefaultModule(), original.isDefaultModule());
    EXPECT_EQ(unitLabelsOf(copy), unitLabelsOf(original));
    expectSameStamp(copy, original);
}

// The two ends are compared by class name and must keep their roles: a copy with first and second
// class exchanged fails unless both names are equal.
inline void expectSameRelation(Relation& copy, Relation& original)
{
    SCOPED_TRACE(std::string("relation ") + original.displayName().chars());
    EXPECT_EQ(copy.kind(), original.kind());
    EXPECT_EQ(nameOf(copy.firstClass()), nameOf(original.firstClass()));
    EXPECT_EQ(nameOf(copy.secondClass()), nameOf(original.secondClass()));
    EXPECT_STREQ(copy.linkedMemberName().chars(), original.linkedMemberName().chars());
    EXPECT_STREQ(copy.displayName().chars(), original.displayName().chars());
    EXPECT_STREQ(copy.note().chars(), original.note().chars());
    // Tests just whether an opposite relation exists on both sides or on neither. Which relation
    // it is does not enter the comparison.
    EXPECT_EQ(copy.oppositeRelation() != nullptr, original.oppositeRelation() != nullptr);
    EXPECT_EQ(attachmentsOf(copy), attachmentsOf(original));
}

// Every item and setting that the model file keeps, compared field by field.
inline void expectSameDocument(ModelDocument& copy, ModelDocument& original)
{
    // A failed count here or in a later section ends the whole comparison, so the sections after
    // it are not reported. Failures within a pair of items do not stop the walk. Items are matched
    // by position, which makes list order part of what the copy has to keep.
    ASSERT_EQ(copy.modules().count(), original.modules().count());
    for (std::int32_t i = 1; i <= original.modules().count(); ++i)
        expectSameModule(itemAt<SourceModule>(copy.modules(), i), itemAt<SourceModule>(original.modules(), i));
    ASSERT_EQ(copy.classes().count(), original.classes().count());
    for (std::int32_t i = 1; i <= original.classes().count(); ++i) {
        ModelClass& copyClass = itemAt<ModelClass>(copy.classes(), i);
        ModelClass& originalClass = itemAt<ModelClass>(original.classes(), i);
        // Passing true includes members and code items. The checks that follow cover what
        // expectSameClass leaves out: nesting, display state, inheritance entries and placements,
        // which depend on other classes and on the views of the document.
        expectSameClass(copyClass, originalClass, true);
        EXPECT_EQ(copyClass.isNested(), originalClass.isNested());
        EXPECT_EQ(copyClass.showsMembers(), originalClass.showsMembers());
        EXPECT_EQ(copyClass.isDerivedCollapsed(), originalClass.isDerivedCollapsed());
        EXPECT_EQ(copyClass.hasMarker(), originalClass.hasMarker());
        EXPECT_EQ(linksOf(copyClass.baseRefs()), linksOf(originalClass.baseRefs()));
        EXPECT_EQ(linksOf(copyClass.derivedRefs()), linksOf(originalClass.derivedRefs()));
        EXPECT_EQ(placementsOf(copyClass), placementsOf(originalClass));
        for (std::int32_t k = 1; k <= originalClass.codeItems().count(); ++k) {
            auto& copyItem = itemAt<ClassCodeItem>(copyClass.codeItems(), k);
            auto& originalItem = itemAt<ClassCodeItem>(originalClass.codeItems(), k);
            EXPECT_STREQ(copyItem.name().chars(), originalItem.name().chars());
            EXPECT_STREQ(copyItem.firstText().chars(), originalItem.firstText().chars());
            EXPECT_STREQ(copyItem.templateArguments().chars(), originalItem.templateArguments().chars());
            EXPECT_EQ(nameOf(copyItem.declaringModule()), nameOf(originalItem.declaringModule()));
            EXPECT_EQ(nameOf(copyItem.definingModule()), nameOf(originalItem.definingModule()));
            // This is compared by address on purpose: the code item must point back at the class
            // of the copy that holds it. Comparing names would let through an item that still
            // points at the original class.
            EXPECT_EQ(copyItem.ownerClass(), &copyClass);
        }
    }
    ASSERT_EQ(copy.dataTypes().count(), original.dataTypes().count());
    for (std::int32_t i = 1; i <= original.dataTypes().count(); ++i)
        expectSameDataType(itemAt<DataTypeItem>(copy.dataTypes(), i), itemAt<DataTypeItem>(original.dataTypes(), i));
    ASSERT_EQ(copy.views().count(), original.views().count());
    for (std::int32_t i = 1; i <= original.views().count(); ++i) {
        auto& copyView = itemAt<ViewDefinition>(copy.views(), i);
        auto& originalView = itemAt<ViewDefinition>(original.views(), i);
        // Declared inside the loop, so the trace ends with each pass and a failure is labelled
        // with its own view.
        SCOPED_TRACE(std::string("view ") + originalView.nameRef().chars());
        EXPECT_STREQ(copyView.nameRef().chars(), originalView.nameRef().chars());
        EXPECT_STREQ(copyView.description().chars(), originalView.description().chars());
        EXPECT_EQ(copyView.acceptsClasses(), originalView.acceptsClasses());
        EXPECT_EQ(copyView.grid().isOn(), originalView.grid().isOn());
        EXPECT_EQ(copyView.grid().size(), originalView.grid().size());
        EXPECT_EQ(classNamesOf(copyView.classList()), classNamesOf(originalView.classList()));
        expectSameStamp(copyView, originalView);
    }
    ASSERT_EQ(copy.typedefs().count(), original.typedefs().count());
    for (std::int32_t i = 1; i <= original.typedefs().count(); ++i) {
        auto& copyTypedef = itemAt<TypedefItem>(copy.typedefs(), i);
        auto& originalTypedef = itemAt<TypedefItem>(original.typedefs(), i);
        EXPECT_STREQ(copyTypedef.name().chars(), originalTypedef.name().chars());
        EXPECT_STREQ(copyTypedef.definition().chars(), originalTypedef.definition().chars());
        EXPECT_EQ(copyTypedef.firstFlag(), originalTypedef.firstFlag());
        EXPECT_EQ(copyTypedef.secondFlag(), originalTypedef.secondFlag());
        EXPECT_EQ(nameOf(copyTypedef.module()), nameOf(originalTypedef.module()));
    }
    ASSERT_EQ(copy.relations().count(), original.relations().count());
    for (std::int32_t i = 1; i <= original.relations().count(); ++i)
        expectSameRelation(itemAt<Relation>(copy.relations(), i), itemAt<Relation>(original.relations(), i));
    // No count is asserted first, because annotationsOf works on one list at a time and comparing
    // vectors of different length simply fails.
    EXPECT_EQ(annotationsOf(copy.annotations()), annotationsOf(original.annotations()));
    expectSameSettings(copy, original);
}

}  // namespace modelyard
