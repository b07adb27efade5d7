/*
 * Turns a project model into a list of styled paragraphs and then writes that list as an RTF file.
 * Building collects the title part, the class chapter and the data type chapter in that order,
 * with the style key and page break of each paragraph already decided. Writing replays the list
 * through the style sheet writer, so list order is file order and no file is touched until the
 * text is complete. Notes share one path that splits them into paragraphs, handles their markup
 * and may swap the style for a heading. A data type gets the same text in its own chapter as it
 * does when it is met as a class member.
 */
#include "reports/StyledDocumenter.h"

#include "document/ProjectDocument.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "reports/DocumentationText.h"
#include "reports/ModelReport.h"
#include "reports/PrintJob.h"
#include "reports/RtfStyleSheet.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"

namespace modelyard {
namespace {

constexpr std::uint32_t firstClassTextLabel = 1041;
constexpr std::uint32_t secondClassTextLabel = 1258;
constexpr const char* prefixSeparator = " ";
constexpr const char* derivedSeparator = ", ";
constexpr std::int32_t operationCode = 5;
// The heading styles of marked paragraphs of levels 1 to 5.
constexpr std::int32_t levelStyles[] = {227, 228, 229, 230, 231};

void showError(KitWindow* parent, std::uint32_t text)
{
    ErrorBox box(parent, 16, StringCatalog::kitText(text));
    box.setHelpId(StyledModelDocumenter::fileHelp);
    box.execute();
}

}  // namespace

// lines_ is given the member filter_, since the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so filter_ has to be declared before lines_.
StyledModelDocumenter::StyledModelDocumenter(ProjectDocument& document, RtfModelDocumenter::ClassFilter filter,
                                             KitWindow* parent)
    : model_(document), filter_(std::move(filter)), parent_(parent), lines_(document, filter_)
{
}

bool StyledModelDocumenter::run(ModelReport& job, const std::string& path)
{
    // The filter holds a reference to the job, which is fine here because the documenter is local
    // and ends before the job does.
    StyledModelDocumenter documenter(job.document(), [&job](ModelClass* c) { return job.classInScope(c); },
                                     job.parentWindow());
    documenter.build();
    return documenter.write(path);
}

void StyledModelDocumenter::addParagraph(std::string text, std::int32_t styleKey, bool pageBreak)
{
    // The text is stored unescaped; the sheet escapes it when the list is written.
    paragraphs_.push_back({std::move(text), styleKey, pageBreak});
}

void StyledModelDocumenter::addTextParagraphs(const std::string& text, std::int32_t styleKey, std::int32_t level)
{
    // The paragraphs of a note are judged one by one, so a marked one becomes a heading while its
    // neighbours keep the given style.
    for (std::string& paragraph : splitNoteParagraphs(text))
        addMarkupParagraph(std::move(paragraph), styleKey, level);
}

void StyledModelDocumenter::addMarkupParagraph(std::string text, std::int32_t styleKey, std::int32_t level)
{
    // stripHighlight stands first so that it runs at any level; with the range test ahead of it, a
    // text outside levels 1 to 5 would skip it. A marked paragraph of level 2 takes style 228 and
    // one of level 4 takes 230, while an unmarked one keeps the caller's style.
    if (stripHighlight(text) && level >= 1 && level <= 5)
        styleKey = levelStyles[level - 1];
    std::string joined;
    // The pieces passed to the first callback are joined in the order they arrive. The second
    // callback ignores its arguments and adds nothing to the text.
    walkNoteFields(
        text, [&](std::string piece) { joined += piece; },
        [](char, const std::string&, const std::string&) { return true; });
    addParagraph(std::move(joined), styleKey);
}

// Nothing here empties the list first, so a second call would append the whole document again.
void StyledModelDocumenter::build()
{
    DocumentationBusy busy(buildingText);
    BusyIndicator::instance().step();
    addTitlePart();
    addClassChapter();
    addDataTypeChapter();
}

void StyledModelDocumenter::addTitlePart()
{
    addParagraph(model_.documentTitle().chars, titleStyle);
    // An empty text adds no paragraph at all. Marked paragraphs in these two texts become level 2
    // headings.
    if (model_.extraTextA().length() != 0)
        addTextParagraphs(expandedText(str(model_.extraTextA())), firstDescriptionStyle, 2);
    if (model_.extraTextB().length() != 0)
        addTextParagraphs(expandedText(str(model_.extraTextB())), secondDescriptionStyle, 2);
}

void StyledModelDocumenter::addClassChapter()
{
    const std::vector<ModelClass*> classes = classesByName(model_);
    addParagraph(text(RtfModelDocumenter::classChapterText), titleStyle, true);
    bool first = true;
    std::int32_t done = 0;
    for (ModelClass* modelClass : classes) {
        // Counts classes that are skipped below as well, so that progress matches the size of the
        // whole list. The class chapter takes the first 90 parts of the scale and the data types
        // the last 10.
        showStep(done++, std::int32_t(classes.size()), 0, 90);
        // Testing filter_ before calling it lets an empty filter admit all classes.
        if ((filter_ && !filter_(modelClass)) || modelClass->isNotGenerated())
            continue;
        // The chapter title already starts a page, so the first class shown stays on it and later
        // ones start their own. The flag changes only when a class is written: if the first of
        // three is filtered out, the second has no break and the third has one.
        addParagraph(str(modelClass->qualifiedName()), classHeadingStyle, !first);
        first = false;
        addClassText(*modelClass);
    }
}

void StyledModelDocumenter::addClassText(ModelClass& modelClass)
{
    if (modelClass.isTemplate())
        addParagraph(RtfModelDocumenter::templateLine(modelClass), classLineStyle);
    addParagraph(RtfModelDocumenter::classDeclaration(modelClass)->plainText(), classLineStyle);
    const std::tuple<const DynString*, std::uint32_t, std::int32_t> texts[] = {
        {&modelClass.comment(), firstClassTextLabel, firstClassTextStyle},
        {&modelClass.secondComment(), secondClassTextLabel, secondClassTextStyle}};
    // A label is written only together with its note, so an empty comment leaves no stray label.
    for (const auto& [note, label, style] : texts)
        if (note->length() != 0) {
            addParagraph(text(label), labelStyle);
            addTextParagraphs(expandedText(str(*note), modelClass), style, 4);
        }
    if (modelClass.derivedRefs().count() != 0) {
        addParagraph(text(RtfModelDocumenter::derivedClassesText), labelStyle);
        std::string names;
        // advance moves the iterator on, so it must be called exactly once in each pass.
        // References without a target class are passed over, and the separator depends on the
        // names so far, which avoids a leading comma.
        for (ItemListIter it(modelClass.derivedRefs()); it.valid();)
            if (ModelClass* derived = static_cast<BaseClassRef*>(it.advance())->targetClass())
                names += (names.empty() ? "" : derivedSeparator) + str(derived->qualifiedName());
        addParagraph(names, derivedStyle);
    }
    // A class without an assigned item gets no visibility prefixes; the null test has to come
    // before the flag is read.
    const bool prefixed = modelClass.assignedItem() && modelClass.assignedItem()->isBinaryFlag();
    for (ClassMember* member : shownMembers(modelClass, model_.viewSettings()))
        addMember(*member, prefixed ? visibilityText(member->visibility()) : std::string());
}

void StyledModelDocumenter::addMember(ClassMember& member, const std::string& prefix)
{
    const std::int32_t code = member.effectiveTypeCode();
    // A member with code 17 is documented as a data type instead of by a declaration line. Its
    // name is synchronised first because the data type text opens with that name. Without a type
    // item, nothing is written.
    if (code == 17) {
        if (DataTypeItem* type = member.typeItem()) {
            type->syncNameWithMember();
            addDataTypeText(*type);
        }
        return;
    }
    // Returns before the label is added, so members with these codes leave no trace in the text.
    if (code >= 19 && code <= 25)
        return;
    const bool operation = code == operationCode;
    addParagraph(str(member.nameRef()), labelStyle);
    bool special = false;
    std::string line = lines_.declarationLine(member, special)->plainText();
    if (!prefix.empty())
        line = prefix + prefixSeparator + line;
    addParagraph(std::move(line), operation ? operationLineStyle : memberLineStyle);
    if (member.comment().length() != 0) {
        // The owner is tested before its document is asked for. When one of the conditions fails,
        // the comment is used unexpanded but is still split and checked for markup.
        const bool expand = member.ownerClass() && member.ownerClass()->document() && model_.genOptionC();
        addTextParagraphs(expand ? expandedText(str(member.comment()), member) : str(member.comment()),
                          operation ? operationCommentStyle : memberCommentStyle, 4);
    }
    if (operation && member.secondComment().length() != 0)
        addTextParagraphs(expandedText(str(member.secondComment()), member), secondOperationCommentStyle, 4);
}

void StyledModelDocumenter::addDataTypeText(DataTypeItem& type)
{
    addParagraph(str(type.nameRef()), labelStyle);
    // An alias fits on one line; other forms may give several, each a paragraph of its own in the
    // same style.
    if (type.form() == DataTypeForm::alias)
        addParagraph(lines_.aliasLine(type)->plainText(), typeLineStyle);
    else
        for (std::string& line : RtfModelDocumenter::enumerationLines(type))
            addParagraph(std::move(line), typeLineStyle);
    if (type.comment().length() != 0)
        addTextParagraphs(type.document() ? expandedText(str(type.comment()), type) : str(type.comment()),
                          typeCommentStyle, 4);
}

void StyledModelDocumenter::addDataTypeChapter()
{
    const std::vector<DataTypeItem*> types = dataTypesByName(model_);
    addParagraph(text(RtfModelDocumenter::typeChapterText), titleStyle, true);
    bool first = true;
    std::int32_t done = 0;
    for (DataTypeItem* type : types) {
        showStep(done++, std::int32_t(types.size()), 90, 10);
        // The class filter plays no part here: a type is left out only when it is marked as not
        // generated.
        if (type->notGenerated())
            continue;
        addParagraph(str(type->nameRef()), classHeadingStyle, !first);
        first = false;
        addDataTypeText(*type);
    }
}

bool StyledModelDocumenter::write(const std::string& path)
{
    RtfStyleSheet sheet(RtfStyleSheet::documentationStyles);
    // On failure the sheet is left without a close, as no text has been written to it.
    if (!sheet.open(path.c_str())) {
        showError(parent_, PrintJob::fileNotMadeText);
        return false;
    }
    {
        // The inner block ends the busy state before the close, so it is over by the time an error
        // box for a failed close appears.
        DocumentationBusy busy(writingText);
        for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
            // Progress is shown at index 0 and then once per progressEvery paragraphs, not for
            // each one.
            if (i % progressEvery == 0)
                showStep(std::int32_t(i), std::int32_t(paragraphs_.size()), 0, 100);
            const StyledParagraph& paragraph = paragraphs_[i];
            // The break has to precede the paragraph it belongs to, so that the heading opens the
            // new page.
            if (paragraph.pageBreak)
                sheet.writePageBreak();
            sheet.writeParagraph(std::string_view(paragraph.text), paragraph.styleKey);
        }
    }
    // A full disk shows only at the flush and the close: the old file then stays.
    if (!sheet.close()) {
        showError(parent_, PrintJob::fileNotWrittenText);
        return false;
    }
    return true;
}

}  // namespace modelyard
