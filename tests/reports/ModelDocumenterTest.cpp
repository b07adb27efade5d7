// The model documentation of a fixture model whose names hold markup, RTF and
// non-ASCII characters: the pages as xmllint and a link walk take them, the help
// sources as an RTF reader takes them, the member texts and note links, and the
// messages of a run.
#include "reports/ModelDocumenter.h"

#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitPrinter.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "foundation/NamedCode.h"
#include "reports/DocumentationChecks.h"
#include "reports/ModelReport.h"
#include "reports/PrintJob.h"
#include "support/FileSizeLimit.h"
#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace modelyard {
namespace {

// Each test gets a fresh instance of this fixture, so a test may add members, flags or switches to
// the model without touching its neighbours. The constructor fills the document; a documenter then
// reads it in build(), and the tests inspect either the sections held in memory or the files
// written from them. Model changes therefore have to come before build().
class ModelDocumenterTest : public testing::Test {
protected:
    ModelDocumenterTest()
    {
        // One title serves both outputs: the angle brackets, quotes and ampersand need entities in
        // a page, while the braces need a backslash in RTF.
        document.documentTitle().assign("Shop <\"&\"> {model}");
        // Three targets with three fates: the https address must survive as a link on the index
        // page, the javascript one must reach no href, and the one starting with '!' must appear
        // in the help source but not on the index page. Its unbalanced braces put the RTF escaping
        // to the test.
        document.extraTextA().assignChars("Read %h%the site%https://example.org/?q=\"x\"&y=<1>% first.\r\n"
                                          "%h%evil%javascript:alert(1)% and %w%help%!Exec(}{)%.");
        shape = makeClass("Shape");
        // The literal is split after \xdf because a hex escape takes in all hex digits that
        // follow, and the 'e' would become part of it. The same bytes name the class made next, so
        // the note's link has a target.
        shape->setComment("A figure.\r$Kinds$\rsee %i%Gr\xfc\xdf" "e<&>%Gr\xfc\xdf" "e<&>% too");
        odd = makeClass("Gr\xfc\xdf" "e<&>");
        odd->setComment("Braces {\\b x} and a back\\slash");
        spaced = makeClass("a b");
        joined = makeClass("aAb");
        odd->addBaseRef(shape, 0, 0, "", 0);
        ClassMember* area = makeMember(shape, "area", 5);
        area->setReturnType("int");
        area->setParameterText("int count, Shape *next");
        area->setComment("The area.");
        makeMember(shape, "size", 1);

        // The enumeration and the first class are both called Shape, so the check for distinct
        // context ids in the help test also covers two items of one name.
        auto* colour = new DataTypeItem(&document);
        colour->setName("Shape");
        colour->setForm(DataTypeForm::enumeration);
        colour->appendLiteral("red");
        colour->appendLiteral("blue");
        document.dataTypes().append(colour);
        auto* hidden = new DataTypeItem(&document);
        hidden->setName("Hidden");
        hidden->setNotGenerated(1);
        document.dataTypes().append(hidden);
    }

    // The new class is handed to the document and the fixture does not delete it; the returned
    // pointer serves for further set-up.
    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    // The null second argument means that no class is filtered out; the test of scope and switches
    // passes a predicate there instead.
    std::unique_ptr<RtfModelDocumenter> built()
    {
        auto documenter = std::make_unique<RtfModelDocumenter>(document, nullptr);
        documenter->build();
        return documenter;
    }

    TestFolder folder;
    ProjectDocument document;
    // Collects the message boxes a run shows, so that a test can count them and read their kind
    // and text.
    ScriptedUser user;
    ModelClass* shape;
    ModelClass* odd;
    ModelClass* spaced;
    ModelClass* joined;
};

TEST_F(ModelDocumenterTest, PagesValidateAndEveryLinkFindsItsPage)
{
    const std::string pages = folder.file("pages");
    // The folder has to exist before the pages are written: a run into a missing folder ends in an
    // error, as the last test shows.
    std::filesystem::create_directories(pages);
    auto documenter = built();
    ASSERT_EQ(documenter->writePagesTo(pages + "/index.html", false), nullptr);

    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pages)) {
        const std::string path = entry.path().string();
        ++count;
        std::string output;
        // The exit status is not the whole check: the output must be empty too, which also rejects
        // a page that draws a message while the program still returns 0.
        EXPECT_EQ(runProgram({"xmllint", "--html", "--noout", path}, output), 0) << path << "\n" << output;
        EXPECT_EQ(output, "") << path;
        const std::string page = readTextFile(path);
        // Gathered before the links are walked, since a link may point to an anchor further down
        // the page. Entities are already decoded on both sides, so names and fragments compare as
        // plain text.
        std::set<std::string> anchors;
        for (const std::string& name : attributeValues(page, "name"))
            anchors.insert(name);
        // Outside https addresses are not followed. A link starting with '#' must match an anchor
        // of this same page, so "#area" looks for "area"; anything else is taken as a file name in
        // the pages folder.
        for (const std::string& href : attributeValues(page, "href")) {
            if (href.rfind("https:", 0) == 0)
                continue;
            EXPECT_EQ(href.find("javascript"), std::string::npos) << path;
            if (href[0] == '#')
                EXPECT_EQ(anchors.count(href.substr(1)), 1u) << href << " in " << path;
            else
                EXPECT_TRUE(std::filesystem::exists(pages + "/" + href)) << href << " in " << path;
        }
    }
    // "a b" and "aAb" share a context id: each still has a page of its own.
    EXPECT_EQ(count, documenter->document().sectionCount() + 1) << "a page per section and the index";
    const std::string top = readTextFile(pages + "/index.html");
    EXPECT_NE(top.find("<a href=\"https://example.org/?q=&quot;x&quot;&amp;y=&lt;1&gt;\">the site</a>"), std::string::npos);
    EXPECT_NE(top.find("Shop &lt;&quot;&amp;&quot;&gt; {model}"), std::string::npos);
    EXPECT_EQ(top.find("Exec"), std::string::npos);
    EXPECT_FALSE(documenter->document().findSection("Hidden")) << "a flagged data type has no section";
}

TEST_F(ModelDocumenterTest, HelpSourcesAreReadWithEveryLinkOnATopic)
{
    auto documenter = built();
    const std::string path = folder.file("shop.rtf");
    ASSERT_EQ(documenter->writeRtfTo(path), nullptr);
    const std::string rtf = readTextFile(path);
    EXPECT_EQ(rtfGroupFault(rtf), "");
    const std::vector<std::string> ids = footnotes(rtf, '#');
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "no two topics share a context id";
    for (const std::string& target : hiddenTargets(rtf)) {
        // A target starting with '!' is a macro and not a topic, so it has no footnote to match.
        // The reader of hidden targets stops at the first closing brace, even an escaped one, and
        // returns "!Exec(\" for the link in the title note; the first character is still enough to
        // tell it apart.
        if (target[0] != '!') {
            EXPECT_NE(std::find(ids.begin(), ids.end(), target), ids.end()) << target;
        }
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), makeContextId("Gr\xfc\xdf" "e<&>")), ids.end());
    // A bare closing brace in the target would end the hidden group early and leave the rest of
    // the macro in the visible text.
    EXPECT_NE(rtf.find("{\\v !Exec(\\}\\{)}"), std::string::npos) << "the help link's target is escaped";

    std::string text;
    // A separate RTF reader turns the file into text, which shows that the escaped braces and
    // backslashes come back as the characters the model holds.
    ASSERT_EQ(runProgram({"unrtf", "--text", path}, text), 0) << text;
    for (const char* expected : {"Shop <\"&\"> {model}", "Braces {\\b x} and a back\\slash", "Kinds", "red,", "area"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // Writing the topic file also leaves a project file beside it, with the same base name and its
    // own suffix. Its contents entry has to name the topic made from the title key.
    const IniFile project = parseIni(readTextFile(folder.file("shop") + RtfDocument::projectSuffix));
    ASSERT_EQ(project.fault, "");
    EXPECT_EQ(project.sections.at("OPTIONS").at("CONTENTS"), makeContextId(StringCatalog::text(RtfModelDocumenter::titleKeyText).chars()));
}

// The texts of the paragraph's elements, each as kind:text (links with their target).
std::vector<std::string> elementsOf(const ElementList& elements)
{
    std::vector<std::string> shown;
    for (const auto& element : elements) {
        // Any element that carries a target is shown as a link, whatever its kind; pop-up links
        // are told apart by kind() where that matters.
        auto* pair = dynamic_cast<const RtfPairElement*>(element.get());
        shown.push_back(pair ? "link:" + element->text() + ">" + pair->target() : "text:" + element->text());
    }
    return shown;
}

TEST_F(ModelDocumenterTest, DeclarationLinksAndMemberKeys)
{
    // No build() is needed here: names are looked up in the document itself.
    RtfModelDocumenter documenter(document, nullptr);
    ElementList elements;
    documenter.addDeclarationLinks("int count, Shape *next", elements);
    // The pieces joined together give the declaration back unchanged, blanks included. Shape is
    // the one name the model knows, so it alone becomes a link.
    EXPECT_EQ(elementsOf(elements), (std::vector<std::string>{"text:int ", "text:count", "text:,", "text: ",
                                                              "link:Shape>Shape", "text: *", "text:next"}));
    elements.clear();
    documenter.addDeclarationLinks("::Shape x", elements);
    EXPECT_EQ(elementsOf(elements), (std::vector<std::string>{"text:::", "link:Shape>Shape", "text: ", "text:x"}))
        << "a scope before any name stays plain text";

    ClassMember* area = shape->findOperation("area");
    ASSERT_NE(area, nullptr);
    // A scope without a trailing "::" gets one, and a scope that already ends in it is not given a
    // second. The parameter text belongs to the key, which keeps overloads apart.
    EXPECT_EQ(RtfModelDocumenter::memberKey(*area, "Shape"), "Shape::area(int count, Shape *next)");
    EXPECT_EQ(RtfModelDocumenter::memberKey(*area, "Outer::"), "Outer::area(int count, Shape *next)");
    EXPECT_EQ(RtfModelDocumenter::stripLeadingScope("::x"), "x");

    // The local variable hides the method of the same name from its own initialiser on, so the
    // call needs this->.
    auto built = this->built();
    const RtfSectionEntry* operation = built->document().findSection(makeContextId("Shape::area(int count, Shape *next)"));
    ASSERT_NE(operation, nullptr) << "an operation has a section of its own";
    EXPECT_EQ(operation->keywords(), std::vector<std::string>{"area"});
}

TEST_F(ModelDocumenterTest, NoteLinksAndHighlights)
{
    struct Case {
        const char* note;
        std::vector<std::string> elements;
    };
    // Markup that is incomplete, unknown or without a target in the model falls back to plain
    // text, cut before each percent sign: "a%%b" gives "a", "%" and "%b", and nothing of the note
    // is lost. The last case shows a member named without parameters being completed to its full
    // key.
    const std::vector<Case> cases = {
        {"see %i%Shape%Shape% here", {"text:see ", "link:Shape>Shape", "text: here"}},
        {"see %I%Shape%Shape% here", {"text:see ", "link:Shape>Shape", "text: here"}},
        {"see %i%Nothing%Nothing% here", {"text:see ", "text:%i", "text:%Nothing", "text:%Nothing", "text:% here"}},
        {"100%", {"text:100", "text:%"}},
        {"a%%b", {"text:a", "text:%", "text:%b"}},
        {"%x%a%b%", {"text:%x", "text:%a", "text:%b", "text:%"}},
        {"x%w%Site%Address", {"text:x", "text:%w", "text:%Site", "text:%Address"}},
        {"go %i%area%Shape::area% now", {"text:go ", "link:area>Shape::area(int count, Shape *next)", "text: now"}},
    };
    for (const Case& c : cases) {
        RtfModelDocumenter documenter(document, nullptr);
        RtfSectionEntry section;
        documenter.addMarkupText(section, c.note, true, false);
        ASSERT_EQ(section.paragraphs().size(), 1u) << c.note;
        EXPECT_EQ(elementsOf(section.paragraphs()[0]->elements()), c.elements) << c.note;
    }

    RtfModelDocumenter documenter(document, nullptr);
    RtfSectionEntry section;
    section.addStyleParagraph("Before");
    // A CR ends a paragraph and an LF right after it is swallowed, while a lone LF stays inside
    // the text. A line between two '$' is a highlight; a single '$' is ordinary text.
    documenter.addMarkupText(section, "one\r\ntwo\nstill two\r$high$\r$\r\r", true, false);
    std::vector<std::string> shown;
    for (const auto& paragraph : section.paragraphs())
        for (const std::string& element : elementsOf(paragraph->elements()))
            shown.push_back(element);
    const std::string highlight = StringCatalog::text(RtfModelDocumenter::highlightStyleText).chars();
    EXPECT_EQ(shown, (std::vector<std::string>{"text:Before", "text:one", "text:two\nstill two", "text:" + highlight,
                                               "text:high", "text:Before", "text:$"}))
        << "two CRs give an empty paragraph; the style returns after the highlight";
    // Seven paragraphs show up in the list above; the eighth is the empty one, which has no
    // element and so adds nothing to it.
    EXPECT_EQ(section.paragraphs().size(), 8u);
}

// The section's paragraphs as their plain texts.
std::vector<std::string> linesOf(const RtfSectionEntry& section)
{
    std::vector<std::string> lines;
    for (const auto& paragraph : section.paragraphs())
        lines.push_back(paragraph->plainText());
    return lines;
}

// Compares whole lines, so a text that is merely part of a longer line does not count as held.
bool holds(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_F(ModelDocumenterTest, ClassSectionsFollowTheScopeAndTheSwitches)
{
    spaced->setNotGenerated(true);
    shape->setSecondComment("The second text.");
    makeMember(shape, "note", 21)->setComment("Only a comment.");
    makeMember(shape, "X 1", 22)->setDirectiveText("define X 1");
    NamedValue kind(0, "class", 1);
    shape->setAssignedItem(&kind);
    shape->findMember("size", 1)->setVisibility(2);

    struct Case {
        bool textSections;
        bool operationComments;
    };
    // Both switches are turned together, so the expectations below can be written as equal to a
    // switch or to its opposite. The trace reads "00" or "11" in a failure.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.textSections) + std::to_string(c.operationComments));
        // Two ways of leaving a class out are tried at once: the predicate drops "aAb", and the
        // flag set above drops "a b".
        RtfModelDocumenter documenter(document, [&](ModelClass* modelClass) { return modelClass != joined; });
        documenter.setClassTextSections(c.textSections);
        documenter.setOperationCommentsInClass(c.operationComments);
        documenter.build();
        const RtfDocument& rtf = documenter.document();
        // Out of scope, or not generated: no section and no index entry.
        EXPECT_FALSE(rtf.findSection("aAb"));
        // The chapter is found through the catalogue text it is titled with, and its paragraphs
        // list the classes by name.
        const std::vector<std::string> index = linesOf(*rtf.findSection(makeContextId(StringCatalog::text(RtfModelDocumenter::classChapterText).chars())));
        EXPECT_FALSE(holds(index, "aAb"));
        EXPECT_FALSE(holds(index, "a b"));
        EXPECT_TRUE(holds(index, "Shape"));

        const RtfSectionEntry& section = *rtf.findSection("Shape");
        const std::vector<std::string> lines = linesOf(section);
        const std::string visibility2 = std::string(NameTable::instance().view(NameTable::visibility2Section));
        EXPECT_TRUE(holds(lines, visibility2 + ":")) << "a visibility heading before the private member";
        EXPECT_TRUE(holds(lines, "// Only a comment.")) << "comment-only members show in the default member order";
        EXPECT_TRUE(holds(lines, "#define X 1"));
        EXPECT_EQ(holds(lines, "// The area."), c.operationComments);
        EXPECT_EQ(holds(lines, "The second text."), !c.textSections);
        // With text sections on, the second text moves out of the class section into one whose id
        // is made from the class name and this label, and a pop-up link with the label takes its
        // place.
        const std::string label = StringCatalog::text(RtfModelDocumenter::secondClassTextLabel).chars();
        bool popUp = false;
        for (const auto& paragraph : section.paragraphs())
            for (const auto& element : paragraph->elements())
                popUp = popUp || (element->kind() == RtfElement::popUpLink && element->text() == label);
        EXPECT_EQ(popUp, c.textSections) << "class texts on sections of their own are linked as pop-ups";
        if (c.textSections) {
            EXPECT_EQ(linesOf(*rtf.findSection(makeContextId("Shape" + label))), std::vector<std::string>{"The second text."});
        }
    }
}

TEST_F(ModelDocumenterTest, AMemberWithAPartnerInFlavourBIsARelationSentence)
{
    document.setFlavourB(true);
    ClassMember* owner = makeMember(shape, "owner", 8);
    ClassMember* shapes = makeMember(odd, "shapes", 8);
    // The partners are set on both ends, each member pointing to the other.
    owner->setPartnerMember(shapes);
    shapes->setPartnerMember(owner);
    RtfModelDocumenter documenter(document, nullptr);
    documenter.build();
    const std::vector<std::string> lines = linesOf(*documenter.document().findSection("Shape"));
    // The sentence must begin with this catalogue text and the class name, and must mention the
    // member at the other end.
    const std::string kind = StringCatalog::text(12370).chars();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(kind + " Shape", 0) == 0 && line.find("shapes") != std::string::npos; }),
              lines.end());
}

TEST_F(ModelDocumenterTest, ARunShowsTheNoticeOnlyWhenItsFilesWereWritten)
{
    KitPrinter printer;
    ModelReport job(nullptr, printer, document, nullptr);
    const std::string notice = StringCatalog::text(RtfModelDocumenter::writtenNoticeText).chars();

    const std::string path = folder.file("shop.rtf");
    EXPECT_TRUE(RtfModelDocumenter::writeRtfFile(job, path));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, notice);
    EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::notice);
    // Kept to compare with the file after the failing run below, which aims at the same path.
    const std::string written = readTextFile(path);

    struct Case {
        const char* name;
        std::function<bool(const std::string&)> run;
        std::string target;
        const char* error;
    };
    // With the folder in place, the size limit is what makes the page run fail, not a missing
    // path.
    std::filesystem::create_directories(folder.file("pages"));
    const std::vector<Case> cases = {
        {"help sources on a full disk", [&](const std::string& p) { return RtfModelDocumenter::writeRtfFile(job, p); }, path,
         RtfDocument::topicFileError},
        {"pages on a full disk", [&](const std::string& p) { return RtfModelDocumenter::writeMarkupPages(job, p, false); },
         folder.file("pages/top.html"), RtfDocument::indexPageError},
    };
    for (const Case& c : cases) {
        user.boxes.clear();
        bool result = true;
        {
            // The limit holds for the whole process, so its scope ends right after the run; the
            // checks and their messages are then free to write again.
            FileSizeLimit limit(512);
            result = c.run(c.target);
        }
        EXPECT_FALSE(result) << c.name;
        ASSERT_EQ(user.boxes.size(), 1u) << c.name;
        EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::error) << c.name;
        EXPECT_NE(user.boxes[0].text.find(c.error), std::string::npos) << c.name << ": " << user.boxes[0].text;
    }
    // A failed run must not replace or cut short an earlier result, even though it wrote to the
    // same path.
    EXPECT_EQ(readTextFile(path), written) << "the file of the run before stays whole";

    user.boxes.clear();
    EXPECT_FALSE(RtfModelDocumenter::writeMarkupPages(job, folder.file("missing/top.html"), false));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::error);
}

}  // namespace
}  // namespace modelyard
