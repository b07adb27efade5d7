/*
 * Builds a linked RTF document of a project model in memory and writes it either as an RTF file or
 * as a set of pages. The static entry points create a documenter for one report job, run build(),
 * then a write method, and finally tell the user the outcome. build() defines the styles first,
 * then adds the title, the class chapter and the data type chapter to rtf_. Finished sections go
 * in through addToDocument(), which settles their keys. While a class is being documented,
 * classSection_ and memberChain_ carry the open section and its browse chain to the member
 * methods.
 */
#include "reports/ModelDocumenter.h"

#include "codegen/Placeholders.h"
#include "document/ProjectDocument.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "reports/DocumentationText.h"
#include "reports/ModelReport.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

// The documenter's short texts.
constexpr const char* noClassKey = "unnamed class";
// Stands in as the key of a data type whose name is empty; addToDocument() numbers repeats, so a
// second one becomes "unnamed type_2".
constexpr const char* noTypeKey = "unnamed type";
constexpr const char* itemSeparator = " ";
constexpr const char* templateOpening = " <";
constexpr const char* templateClosing = ">";
constexpr const char* baseOpening = " ";
constexpr const char* baseClosing = " ";
constexpr const char* baseSeparator = ", ";
constexpr const char* visibilityEnd = ":";
constexpr const char* aliasSeparator = " ";
constexpr const char* aliasClosing = ";";
constexpr const char* enumerationSeparator = " ";
constexpr const char* enumerationOpening = "{";
constexpr const char* enumerationClosing = "};";
constexpr const char* typeLinkSeparator = " ";

// The name field is the number of a catalog text, not the style name itself. defineStyles() and
// switchStyle() both resolve it with text(), so a style is found again under the same words.
struct StyleRow {
    std::uint32_t name;
    std::int32_t markupKind;
    std::int32_t family;
    DocumentationFont font;
    std::int32_t size;
    std::int32_t leftIndent;
    std::int32_t firstLineIndent;
};
// A style passed to switchStyle() needs a row here, because defineStyles() registers just these.
// The member style has a hanging indent: its first line starts at 1134 - 567 = 567, and wrapped
// lines start at 1134.
constexpr StyleRow styleRows[] = {
    {RtfModelDocumenter::headingStyleText, 4, 2, DocumentationFont::heading, 36, 0, 0},
    {RtfModelDocumenter::highlightStyleText, 5, 2, DocumentationFont::heading, 30, 0, 0},
    {RtfModelDocumenter::bodyStyleText, 0, 1, DocumentationFont::body, 22, 0, 0},
    {RtfModelDocumenter::codeStyleText, 2, 3, DocumentationFont::code, 20, 0, 0},
    {RtfModelDocumenter::memberStyleText, 3, 3, DocumentationFont::code, 20, 1134, -567},
};

// Reads an on/off setting. Any text except an empty one or "0" counts as on, so even "no" gives
// true. The fallback is returned directly when there is no program profile; otherwise it is handed
// to readKey() as "1" or "0".
bool profileSwitch(const char* key, bool fallback)
{
    KitProfile* profile = programShell().programProfile();
    if (!profile)
        return fallback;
    profile->selectSection(KitString(RtfModelDocumenter::profileSection));
    const std::string value(profile->readKey(KitString(key), KitString(fallback ? "1" : "0")).view());
    return !value.empty() && value != "0";
}

// Keeps the documenter local to one run. Its class filter refers to job by reference, which is
// sound because the documenter is destroyed before this function returns.
WriteError buildAndWrite(ModelReport& job, const std::function<WriteError(RtfModelDocumenter&)>& write)
{
    RtfModelDocumenter documenter(job.document(), [&job](ModelClass* modelClass) { return job.classInScope(modelClass); });
    documenter.build();
    return write(documenter);
}

// The notice only when the files were written; the writer's error otherwise.
bool reportOutcome(KitWindow* parent, WriteError error)
{
    if (error) {
        ErrorBox box(parent, 16, KitString(text(RtfModelDocumenter::notWrittenText) + error));
        box.setHelpId(RtfModelDocumenter::errorHelp);
        box.execute();
        return false;
    }
    NoticeBox box(parent, StringCatalog::kitText(RtfModelDocumenter::writtenNoticeText));
    box.setHelpId(RtfModelDocumenter::noticeHelp);
    box.execute();
    return true;
}

}  // namespace

// Both switches are read once here, so a later profile change does not affect this documenter.
// Without a profile, operation comments in the class are on and separate class text sections are
// off.
RtfModelDocumenter::RtfModelDocumenter(ProjectDocument& document, ClassFilter filter)
    : model_(document), filter_(std::move(filter)),
      operationCommentsInClass_(profileSwitch(operationCommentsKey, true)),
      classTextSections_(profileSwitch(classTextSectionsKey, false))
{
    rtf_.setCaption(model_.documentTitle().chars);
    // The same text is the key given to the title section. That section is added first, while no
    // other key can clash, so it keeps this key without a number.
    rtf_.setTopKey(text(titleKeyText));
    rtf_.setHeadingStyle(text(headingStyleText));
    rtf_.setBodyStyle(text(bodyStyleText));
}

RtfModelDocumenter::~RtfModelDocumenter() = default;

bool RtfModelDocumenter::writeRtfFile(ModelReport& job, const std::string& path)
{
    const WriteError error = buildAndWrite(job, [&](RtfModelDocumenter& d) { return d.writeRtfTo(path); });
    // By now the documenter and its busy displays are gone, so the message box appears after the
    // work has ended.
    return reportOutcome(job.parentWindow(), error);
}

bool RtfModelDocumenter::writeMarkupPages(ModelReport& job, const std::string& path, bool shortNames)
{
    const WriteError error = buildAndWrite(job, [&](RtfModelDocumenter& d) { return d.writePagesTo(path, shortNames); });
    return reportOutcome(job.parentWindow(), error);
}

// Run this once per documenter, before either write method. rtf_ is not emptied here, so a second
// run would add every section again under numbered keys.
void RtfModelDocumenter::build()
{
    DocumentationBusy busy(buildingText);
    BusyIndicator::instance().step();
    // The expander must know the document before the sections are built, since their notes go
    // through expandedText().
    if (PlaceholderExpander* expander = placeholderExpander())
        expander->context().setDocument(&model_);
    defineStyles();
    addTitleSection();
    addClassChapter();
    addDataTypeChapter();
}

WriteError RtfModelDocumenter::writeRtfTo(const std::string& path)
{
    DocumentationBusy busy(writingRtfText);
    rtf_.setProgressHandler(showProgress);
    return rtf_.writeRtf(withoutExtension(path));
}

// Splits the path at the last slash: "out/doc/index" gives folder "out/doc" and name "index". A
// path without a slash is used whole as the name, with "." as the folder.
WriteError RtfModelDocumenter::writePagesTo(const std::string& path, bool shortNames)
{
    DocumentationBusy busy(writingPagesText);
    rtf_.setProgressHandler(showProgress);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    return rtf_.writePages(folder, slash == std::string::npos ? path : path.substr(slash + 1), shortNames);
}

void RtfModelDocumenter::defineStyles()
{
    for (const StyleRow& row : styleRows) {
        auto style = std::make_unique<RtfStyleEntry>();
        style->name = text(row.name);
        style->markupKind = row.markupKind;
        style->familyKind = row.family;
        style->fontName = documentationFont(row.font);
        style->fontSize = row.size;
        style->leftIndent = row.leftIndent;
        style->firstLineIndent = row.firstLineIndent;
        rtf_.addStyle(std::move(style));
    }
}

// Returns the key really used, which can differ from keyText. If "Item" is taken, the loop tries
// "Item_2", then "Item_3", until the context id is free. Callers that link to the section should
// use the returned key. A null chain leaves the section out of any browse sequence.
std::string RtfModelDocumenter::addToDocument(std::unique_ptr<RtfSectionEntry> section, const std::string& keyText,
                                               RtfBrowseChain* chain)
{
    // Two texts can give one context id (a class and a data type of one name, or
    // "a b" and "aAb"): the later section takes a key of its own.
    std::string key = keyText;
    for (int n = 2; rtf_.findSection(makeContextId(key)); ++n)
        key = keyText + "_" + std::to_string(n);
    // The key has to be set before the move, because the section belongs to rtf_ afterwards.
    section->setKey(key);
    rtf_.addSection(std::move(section));
    if (chain)
        rtf_.appendToChain(*chain, key);
    return key;
}

std::unique_ptr<RtfSectionEntry> RtfModelDocumenter::newSection(const std::string& heading)
{
    auto section = std::make_unique<RtfSectionEntry>();
    section->setHeading(heading);
    return section;
}

// The style is itself a paragraph in the section, so it governs what is appended after it. Callers
// switch back explicitly when a passage in another style ends.
void RtfModelDocumenter::switchStyle(RtfSectionEntry& section, std::uint32_t styleText) const
{
    section.addStyleParagraph(text(styleText));
}

void RtfModelDocumenter::addTitleSection()
{
    auto section = newSection(model_.documentTitle().chars);
    // An empty note adds neither text nor its leading gap, so the title page has no stray blank
    // space.
    const auto description = [&](const DynString& note) {
        if (note.length() == 0)
            return;
        section->addRepeatParagraph(1);
        addMarkupText(*section, expandedText(str(note)), true, false);
    };
    description(model_.extraTextA());
    section->addRepeatParagraph(1);
    // The chapter indexes do not exist yet. The link works because they are added later with this
    // same text as their key.
    section->addPairParagraph(text(classChapterText), text(classChapterText), true);
    section->addRepeatParagraph(1);
    section->addPairParagraph(text(typeChapterText), text(typeChapterText), true);
    description(model_.extraTextB());
    addToDocument(std::move(section), text(titleKeyText));
}

// An empty filter admits every class, but a class marked as not generated is left out whatever the
// filter says. The chapter index and the section loop share this test, so they list the same
// classes.
bool RtfModelDocumenter::documents(ModelClass& modelClass) const
{
    return (!filter_ || filter_(&modelClass)) && !modelClass.isNotGenerated();
}

void RtfModelDocumenter::addClassChapter()
{
    const std::vector<ModelClass*> classes = classesByName(model_);
    auto index = newSection(text(classChapterText));
    index->addKeyword(text(classKeywordText));
    for (ModelClass* modelClass : classes) {
        BusyIndicator::instance().step();
        if (documents(*modelClass))
            index->addPairParagraph(str(modelClass->qualifiedName()), str(modelClass->qualifiedName()), true);
    }
    addToDocument(std::move(index), text(classChapterText));
    const auto chain = rtf_.newBrowseChain();
    std::int32_t done = 0;
    for (ModelClass* modelClass : classes) {
        // Skipped classes are counted too, so the count keeps pace with classes.size(). Classes
        // take the first 90 parts of the progress range and data types the remaining 10.
        showStep(done++, std::int32_t(classes.size()), 0, 90);
        if (documents(*modelClass)) {
            const std::string name = str(modelClass->qualifiedName());
            // classSection() runs before the class section gets its key, so the text, derived
            // class and member type sections it creates enter the document ahead of it.
            addToDocument(classSection(*modelClass), name.empty() ? noClassKey : name, chain.get());
        }
    }
}

// fill runs at once, before the section is handed over, so it may capture the caller's locals by
// reference. The link is added last because it needs the final key from addToDocument().
void RtfModelDocumenter::addClassTextSection(RtfParagraph& links, const std::string& keyText, const std::string& label,
                                             const std::function<void(RtfSectionEntry&)>& fill)
{
    auto section = newSection("");
    fill(*section);
    links.addPair(label, addToDocument(std::move(section), keyText), false);
    links.addFixed();
}

std::string RtfModelDocumenter::templateLine(ModelClass& modelClass)
{
    return nameText(NameTable::templateWord) + templateOpening + str(modelClass.templateParameters()) + templateClosing;
}

std::unique_ptr<RtfParagraph> RtfModelDocumenter::classDeclaration(ModelClass& modelClass)
{
    auto declaration = std::make_unique<RtfParagraph>();
    std::string line;
    if (NamedValue* kind = modelClass.assignedItem())
        line = str(kind->name()) + itemSeparator;
    if (modelClass.extraText().length() != 0)
        line += str(modelClass.extraText()) + itemSeparator;
    declaration->addText(line + str(modelClass.qualifiedName()));
    // Two passes group the bases: unflagged ones first, then flagged ones. The first base of a
    // group brings the group's label and the others a comma, so unflagged A, flagged B, unflagged
    // C reads as label A, C, then the second label and B.
    for (const bool flagged : {false, true}) {
        bool first = true;
        for (ItemListIter it(modelClass.baseRefs()); it.valid();) {
            // advance() is what moves the loop on, so it must come before the continue. References
            // without a target class are skipped and do not use up the group's label.
            auto* base = static_cast<BaseClassRef*>(it.advance());
            if (base->isFlagged() != flagged || !base->targetClass())
                continue;
            std::string lead = first ? baseOpening : baseSeparator;
            if (first)
                lead.append(kitText(flagged ? flaggedBaseClassText : baseClassText)).append(baseClosing);
            declaration->addText(std::move(lead));
            first = false;
            const std::string baseName = str(base->targetClass()->qualifiedName());
            declaration->addPair(baseName, baseName, true);
        }
    }
    return declaration;
}

std::unique_ptr<RtfParagraph> RtfModelDocumenter::aliasLine(DataTypeItem& type) const
{
    auto paragraph = std::make_unique<RtfParagraph>();
    paragraph->addText(nameText(NameTable::aliasWord) + aliasSeparator);
    ElementList links;
    addDeclarationLinks(str(type.definition()), links);
    for (auto& element : links)
        paragraph->appendElement(std::move(element));
    paragraph->addText(aliasClosing);
    return paragraph;
}

// The result has at least three lines: header, opening brace and closing line. Literals Red and
// Green give the header, "{", "Red,", "Green,", "};". addDataTypeSection() picks its styles by
// these positions, so the layout must not change on one side alone.
std::vector<std::string> RtfModelDocumenter::enumerationLines(DataTypeItem& type)
{
    std::string header = nameText(NameTable::enumerationWord);
    // A type that still has the catalog's name for new types is shown without a name.
    if (str(type.nameRef()) != text(newNameText))
        header += std::string(enumerationSeparator) + str(type.nameRef());
    std::vector<std::string> lines = {header, enumerationOpening};
    for (ItemListIter it(type.literals()); it.valid();)
        lines.push_back(str(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry()) + ",");
    lines.push_back(enumerationClosing);
    return lines;
}

std::unique_ptr<RtfSectionEntry> RtfModelDocumenter::classSection(ModelClass& modelClass)
{
    const std::string name = str(modelClass.qualifiedName());
    auto section = newSection(name);
    section->addKeyword(str(modelClass.name()));
    // A nested class is indexed under both its short and its qualified name; for other classes the
    // short name is enough.
    if (modelClass.isNested())
        section->addKeyword(name);
    // A borrowed pointer for the member methods, while the local unique_ptr keeps ownership. It is
    // cleared before the section is returned, so those methods work only between these two points.
    classSection_ = section.get();

    auto links = std::make_unique<RtfParagraph>();
    const std::pair<const DynString*, std::uint32_t> texts[] = {{&modelClass.comment(), firstClassTextLabel},
                                                               {&modelClass.secondComment(), secondClassTextLabel}};
    // With this switch on, each non-empty note becomes a section of its own, linked from the top.
    // With it off, the notes follow the member list in this section instead.
    if (classTextSections_)
        for (const auto& [note, label] : texts)
            if (note->length() != 0)
                // Captured by name: a structured binding is not captured by every compiler.
                addClassTextSection(*links, name + text(label), text(label), [&, shown = note](RtfSectionEntry& sub) {
                    addMarkupText(sub, expandedText(str(*shown), modelClass), true, false);
                });
    if (modelClass.derivedRefs().count() != 0)
        addClassTextSection(*links, name + text(derivedClassesText), text(derivedClassesText), [&](RtfSectionEntry& sub) {
            auto paragraph = std::make_unique<RtfParagraph>();
            paragraph->setSeparatorMode(2);
            for (ItemListIter it(modelClass.derivedRefs()); it.valid();)
                if (ModelClass* derived = static_cast<BaseClassRef*>(it.advance())->targetClass())
                    paragraph->addPair(str(derived->qualifiedName()), str(derived->qualifiedName()), true);
            sub.appendParagraph(std::move(paragraph));
        });
    // Without notes or derived classes to link, neither the paragraph nor its gap is added.
    if (!links->isEmpty()) {
        section->appendParagraph(std::move(links));
        section->addRepeatParagraph(1);
    }

    switchStyle(*section, codeStyleText);
    if (modelClass.isTemplate())
        section->addTextParagraph(templateLine(modelClass));
    section->appendParagraph(classDeclaration(modelClass));

    section->addTextParagraph(nameText(NameTable::membersOpen));
    switchStyle(*section, memberStyleText);
    // Set before addMembers(), so the prefix always belongs to the class whose members are being
    // added.
    classPrefix_ = name + scopeSeparator;
    addMembers(modelClass);
    switchStyle(*section, codeStyleText);
    section->addTextParagraph(nameText(NameTable::membersClose));
    section->addRepeatParagraph(1);

    if (!classTextSections_)
        for (const auto& [note, label] : texts)
            if (note->length() != 0) {
                addMarkupText(*section, expandedText(str(*note), modelClass), true, false);
                section->addRepeatParagraph(1);
            }
    classSection_ = nullptr;
    return section;
}

// Needs classSection_ to be set, so it is called from classSection(). The browse chain lasts for
// this one class, which keeps the member sections of different classes in separate sequences.
void RtfModelDocumenter::addMembers(ModelClass& modelClass)
{
    commentOnlyShown_ = model_.viewSettings().scope() == commentOnlyOrder;
    const std::vector<ClassMember*> members = shownMembers(modelClass, model_.viewSettings());
    memberChain_ = rtf_.newBrowseChain();
    const bool visibilityHeadings = modelClass.assignedItem() && modelClass.assignedItem()->isBinaryFlag();
    std::int32_t heading = -1;
    for (ClassMember* member : members) {
        // A heading appears whenever the visibility differs from the previous member's, so members
        // ordered public, private, public get three headings. Starting at -1 gives the first
        // member its heading.
        if (visibilityHeadings && member->visibility() != heading) {
            heading = member->visibility();
            switchStyle(*classSection_, codeStyleText);
            classSection_->addTextParagraph(visibilityText(heading) + visibilityEnd);
            switchStyle(*classSection_, memberStyleText);
        }
        addMember(*member);
    }
    memberChain_.reset();
}

void RtfModelDocumenter::addDataTypeChapter()
{
    const std::vector<DataTypeItem*> types = dataTypesByName(model_);
    auto index = newSection(text(typeChapterText));
    index->addKeyword(text(typeKeywordText));
    for (DataTypeItem* type : types)
        if (!type->notGenerated())
            index->addPairParagraph(str(type->nameRef()), str(type->nameRef()), true);
    addToDocument(std::move(index), text(typeChapterText));
    typeChain_ = rtf_.newBrowseChain();
    std::int32_t done = 0;
    for (DataTypeItem* type : types) {
        showStep(done++, std::int32_t(types.size()), 90, 10);
        if (!type->notGenerated())
            addDataTypeSection(*type, false);
    }
    typeChain_.reset();
}

void RtfModelDocumenter::addMemberDataType(ClassMember& member)
{
    DataTypeItem* type = member.typeItem();
    if (!type)
        return;
    // The name must be brought up to date first, because the link and the section key below are
    // both taken from it.
    type->syncNameWithMember();
    auto paragraph = std::make_unique<RtfParagraph>();
    const bool alias = type->form() == DataTypeForm::alias;
    paragraph->addText(nameText(alias ? NameTable::aliasWord : NameTable::enumerationWord) + typeLinkSeparator);
    paragraph->addPair(str(type->nameRef()), str(type->nameRef()), true);
    classSection_->appendParagraph(std::move(paragraph));
    // Passing true puts the section in the current class's member chain, so this method belongs
    // inside the addMembers() loop.
    addDataTypeSection(*type, true);
}

// An owned type belongs to a member: it is also indexed under that member's name and joins
// memberChain_, while other types join typeChain_. Every form except alias is laid out as an
// enumeration.
void RtfModelDocumenter::addDataTypeSection(DataTypeItem& type, bool owned)
{
    const std::string name = str(type.nameRef());
    auto section = newSection(name);
    switchStyle(*section, codeStyleText);
    section->addKeyword(name);
    if (owned && type.ownerMember())
        section->addKeyword(str(type.ownerMember()->nameRef()));
    if (type.form() == DataTypeForm::alias) {
        section->appendParagraph(aliasLine(type));
    } else {
        const std::vector<std::string> lines = enumerationLines(type);
        section->addTextParagraph(lines[0]);
        section->addTextParagraph(lines[1]);
        switchStyle(*section, memberStyleText);
        // Stops before the last line, which is the closing one and needs the code style. Five
        // lines give i = 2 and 3; an enumeration without literals has three lines and skips the
        // loop.
        for (std::size_t i = 2; i + 1 < lines.size(); ++i)
            section->addTextParagraph(lines[i]);
        switchStyle(*section, codeStyleText);
        section->addTextParagraph(lines.back());
    }
    switchStyle(*section, bodyStyleText);
    section->addRepeatParagraph(1);
    // Placeholders are expanded only when the type has a document; otherwise the comment is used
    // as it stands.
    if (type.comment().length() != 0)
        addMarkupText(*section, type.document() ? expandedText(str(type.comment()), type) : str(type.comment()), true,
                      false);
    addToDocument(std::move(section), name.empty() ? noTypeKey : name, owned ? memberChain_.get() : typeChain_.get());
}

}  // namespace modelyard
