// Class files of the machine's JDK: every class of java.base reads, a sample agrees
// with javap, and classes compiled here turn into declaration text of their members.
#include "analysis/JavaClassFile.h"

#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "foundation/FileStream.h"

#include "JdkTools.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace modelyard {
namespace {

namespace fs = std::filesystem;
using testing::classFilesBelow;
using testing::jdkTool;

bool readFile(JavaClassFile& file, const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return stream && file.read(stream);
}

// What javap and the reader both tell of one class: interface names, then
// "name descriptor" of each field and method in file order.
struct ClassOutline {
    std::vector<std::string> interfaces;
    std::vector<std::string> fields;
    std::vector<std::string> methods;
};

// javap writes a constructor under the class's name and the class initialiser as
// "static {}".
ClassOutline outlineOf(const JavaClassFile& file)
{
    ClassOutline outline;
    for (std::uint16_t index : file.interfaces())
        outline.interfaces.push_back(file.classEntry(index) ? file.classEntry(index)->text() : "?");
    for (const auto& field : file.fields())
        outline.fields.push_back(field.nameText() + " " + field.typeText(false));
    for (const auto& method : file.methods()) {
        std::string name = method.nameText();
        if (name == "<init>")
            name = file.classNameText();
        else if (name == "<clinit>")
            name = "static {}";
        outline.methods.push_back(name + " " + method.typeText(false));
    }
    return outline;
}

std::string withoutTypeArguments(const std::string& text)
{
    std::string plain;
    int depth = 0;
    for (char c : text) {
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0)
            plain += c;
    }
    return plain;
}

std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> names;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(", ", start), text.size());
        names.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return names;
}

// The interfaces of a javap class head: after "implements" for a class, after
// "extends" for an interface.
std::vector<std::string> headInterfaces(const std::string& head)
{
    std::string plain = withoutTypeArguments(head);
    plain = plain.substr(0, plain.rfind(" {"));
    const bool isInterface = plain.find(" interface ") != std::string::npos || plain.starts_with("interface ");
    const std::string word = isInterface ? " extends " : " implements ";
    const std::size_t start = plain.find(word);
    return start == std::string::npos ? std::vector<std::string>() : splitList(plain.substr(start + word.size()));
}

// The member name of a javap declaration line (without its trailing ';').
std::string memberName(const std::string& declaration)
{
    if (declaration == "static {}")
        return declaration;
    const std::string beforeArguments = declaration.substr(0, declaration.find('('));
    return beforeArguments.substr(beforeArguments.rfind(' ') + 1);
}

// Splits the output of javap -p -s into one outline per class, in output order.
std::vector<ClassOutline> parseJavap(const std::string& output)
{
    std::vector<ClassOutline> outlines;
    std::istringstream lines(output);
    std::string pendingMember;
    for (std::string line; std::getline(lines, line);) {
        const std::string descriptorLead = "    descriptor: ";
        if (line.starts_with(descriptorLead)) {
            const std::string entry = memberName(pendingMember) + " " + line.substr(descriptorLead.size());
            (pendingMember.find('(') != std::string::npos || pendingMember == "static {}" ? outlines.back().methods
                                                                                           : outlines.back().fields)
                .push_back(entry);
        } else if (line.starts_with("  ") && line.ends_with(";")) {
            pendingMember = line.substr(2, line.size() - 3);
        } else if (!line.starts_with(" ") && line.ends_with("{") && !line.starts_with("Compiled from")) {
            outlines.push_back({headInterfaces(line), {}, {}});
        }
    }
    return outlines;
}

// Every class file of java.base reads, and its texts are built; measured at
// about 6500 files.
TEST(JavaClassFileJdkTest, EveryClassFileOfJavaBaseReads)
{
    std::string whyNot;
    const fs::path classes = testing::javaBaseClasses(whyNot);
    if (classes.empty())
        GTEST_SKIP() << "java.base cannot be extracted: " << whyNot;
    const std::vector<fs::path> files = classFilesBelow(classes);
    ASSERT_GT(files.size(), 1000u);
    for (const fs::path& path : files) {
        JavaClassFile file;
        ASSERT_TRUE(readFile(file, path)) << path;
        EXPECT_FALSE(file.referencedClasses().empty()) << path;
        // Every class names its source file, except the few that the JDK's image
        // builder generates without one.
        if (!file.declarationText().starts_with(javaSourceFileLeadIn)) {
            EXPECT_NE(path.string().find("jdk/internal/module/SystemModules"), std::string::npos) << path;
        }
    }
}

// Where the text's semicolons stand: each must close a member inside the body,
// and the body must close at the very end. A string constant that is not a
// well-formed literal ends early and lets its contents count.
struct TextShape {
    int memberEnds = 0;
    bool wellFormed = true;
};

TextShape shapeOf(SourceScanner& scanner)
{
    TextShape shape;
    int depth = 0;
    bool closedAtTheEnd = false;
    DynString token;
    for (ScanTokenCode code; (code = scanSignificantToken(token, scanner)) != ScanTokenCode::end;) {
        if (closedAtTheEnd)
            shape.wellFormed = false;
        if (code == ScanTokenCode::semicolon) {
            ++shape.memberEnds;
            shape.wellFormed = shape.wellFormed && depth == 1;
        } else if (code == ScanTokenCode::openBrace) {
            ++depth;
        } else if (code == ScanTokenCode::closeBrace) {
            closedAtTheEnd = --depth == 0;
        }
    }
    shape.wellFormed = shape.wellFormed && closedAtTheEnd;
    return shape;
}

// A text longer than the scanner takes from memory goes through a file, as a
// source file would.
TextShape shapeOf(const std::string& text, const TestFolder& folder)
{
    if (text.size() <= SourceScanner::maxTextLength) {
        SourceScanner scanner(text.c_str());
        return shapeOf(scanner);
    }
    const std::string path = folder.file("long-declaration.java");
    writeTextFile(path, text);
    FileStream stream;
    if (!stream.open(path.c_str(), FileAccess::read))
        return {0, false};
    SourceScanner scanner(stream);
    return shapeOf(scanner);
}

// Every declaration text of java.base reads as a class head and one declaration
// per member: string constants with quotes, backslashes and any character, and
// NaN and infinite constants, included.
TEST(JavaClassFileJdkTest, EveryDeclarationTextOfJavaBaseScansToOneDeclarationPerMember)
{
    std::string whyNot;
    const fs::path classes = testing::javaBaseClasses(whyNot);
    if (classes.empty())
        GTEST_SKIP() << "java.base cannot be extracted: " << whyNot;
    initScannerTables();
    TestFolder folder;
    const std::vector<fs::path> files = classFilesBelow(classes);
    ASSERT_GT(files.size(), 1000u);
    for (const fs::path& path : files) {
        JavaClassFile file;
        ASSERT_TRUE(readFile(file, path)) << path;
        const std::string text = file.declarationText();
        const TextShape shape = shapeOf(text, folder);
        EXPECT_TRUE(shape.wellFormed) << path;
        EXPECT_EQ(static_cast<std::size_t>(shape.memberEnds), file.fields().size() + file.methods().size()) << path;
    }
}

TEST(JavaClassFileJdkTest, SampleOfJavaBaseAgreesWithJavap)
{
    std::string whyNot;
    const fs::path classes = testing::javaBaseClasses(whyNot);
    const fs::path javap = jdkTool("javap");
    if (classes.empty() || javap.empty())
        GTEST_SKIP() << (classes.empty() ? "java.base cannot be extracted: " + whyNot : "javap is missing");
    std::vector<fs::path> files = classFilesBelow(classes);
    std::erase_if(files, [](const fs::path& path) { return path.filename() == "module-info.class"; });
    std::vector<fs::path> sample = {classes / "java/lang/Object.class", classes / "java/util/HashMap.class",
                                    classes / "java/lang/Thread$State.class"};
    const std::size_t stride = files.size() / 40;
    for (std::size_t i = stride / 2; i < files.size(); i += stride)
        sample.push_back(files[i]);

    std::vector<std::string> arguments = {javap.string(), "-p", "-s"};
    for (const fs::path& path : sample)
        arguments.push_back(path.string());
    std::string output;
    ASSERT_EQ(runProgram(arguments, output), 0) << output;
    const std::vector<ClassOutline> expected = parseJavap(output);
    ASSERT_EQ(expected.size(), sample.size());

    for (std::size_t i = 0; i < sample.size(); ++i) {
        JavaClassFile file;
        ASSERT_TRUE(readFile(file, sample[i])) << sample[i];
        const ClassOutline outline = outlineOf(file);
        EXPECT_EQ(outline.interfaces, expected[i].interfaces) << sample[i];
        EXPECT_EQ(outline.fields, expected[i].fields) << sample[i];
        EXPECT_EQ(outline.methods, expected[i].methods) << sample[i];
    }
}

// Lines the declaration text of each compiled class must hold. Access words follow
// the flags: the class-file super flag reads as synchronized, a bridge method's
// flag as volatile and a varargs flag as transient.
const struct {
    const char* classFile;
    std::vector<std::string> lines;
} compiledClasses[] = {
    {"Shapes.class",
     {"//SourceFile: Shapes.java\n",
      "public synchronized class fixtures.shapes.Shapes extends java.lang.Object implements java.lang.Iterable {\n",
      "    public static final long BIG = /* long value */;\n", "    public static final double RATIO = 0.25;\n",
      "    public static final float SCALE = 1.5;\n", "    public static final int NEGATIVE = -7;\n",
      "    public static final java.lang.String GREETING = \"hello\";\n",
      "    public static final char LETTER = 97;\n", "    private final java.util.List items /* Signature */;\n",
      "    protected int[][] grid;\n", "    public void fixtures.shapes.Shapes() { };\n",
      "    public void fixtures.shapes.Shapes(int) throws java.io.IOException, java.lang.InterruptedException { };\n",
      "    public void add(java.lang.Comparable) { };\n",
      "    public java.util.List mapAll(java.util.function.Function) { };\n",
      "    public static transient java.lang.String describe(java.lang.Object[]) { };\n",
      "    public java.util.Iterator iterator() { };\n",
      "    private static void lambda$mapAll$0(java.util.List, java.util.function.Function, java.lang.Comparable) { };\n"}},
    {"Shapes$Cursor.class",
     {"public synchronized class fixtures.shapes.Shapes$Cursor extends java.lang.Object {\n", "    int position;\n",
      "    final fixtures.shapes.Shapes this$0;\n",
      "    public void fixtures.shapes.Shapes$Cursor(fixtures.shapes.Shapes) { };\n",
      "    java.lang.Comparable current() { };\n"}},
    {"Shapes$Counter.class",
     {"synchronized class fixtures.shapes.Shapes$Counter extends java.lang.Object {\n", "    static int created;\n",
      "    static  { };\n"}},
    {"Shapes$1.class",
     {"synchronized class fixtures.shapes.Shapes$1 extends java.lang.Object implements java.lang.Runnable {\n",
      "    public void run() { };\n"}},
    {"Colour.class",
     {"public final synchronized class fixtures.shapes.Colour extends java.lang.Enum {\n",
      "    public static final fixtures.shapes.Colour RED;\n", "    private final int blue;\n",
      "    public static fixtures.shapes.Colour[] values() { };\n",
      "    public static fixtures.shapes.Colour valueOf(java.lang.String) { };\n",
      "    private void fixtures.shapes.Colour(java.lang.String, int, int, int, int) { };\n",
      "    public int brightness() { };\n", "    static  { };\n"}},
    {"Outline.class",
     {"public abstract interface fixtures.shapes.Outline extends java.lang.Object implements java.lang.Comparable, "
      "java.io.Serializable {\n",
      "    public static final double PI_ISH = 3;\n", "    public abstract double area();\n",
      "    public boolean isLargerThan(fixtures.shapes.Outline) { };\n",
      "    public static fixtures.shapes.Outline unit() { };\n",
      "    public int compareTo(fixtures.shapes.Outline) { };\n",
      "    public volatile int compareTo(java.lang.Object) { };\n",
      // The interface is serializable, so its lambdas are too.
      "    private static java.lang.Object $deserializeLambda$(java.lang.invoke.SerializedLambda) { };\n",
      "    private static double lambda$unit$"}},
};

TEST(JavaClassFileJdkTest, CompiledClassesNameTheirMembers)
{
    const fs::path javac = jdkTool("javac");
    if (javac.empty())
        GTEST_SKIP() << "javac is not on the search path";
    TestFolder output;
    std::vector<std::string> arguments = {javac.string(), "-d", output.path()};
    for (const char* source : {"Shapes.java", "Colour.java", "Outline.java"})
        arguments.push_back(MODELYARD_TEST_DATA "/" + std::string(source));
    std::string messages;
    ASSERT_EQ(runProgram(arguments, messages), 0) << messages;

    for (const auto& compiled : compiledClasses) {
        JavaClassFile file;
        ASSERT_TRUE(readFile(file, std::filesystem::path(output.path()) / "fixtures/shapes" / compiled.classFile)) << compiled.classFile;
        const std::string text = file.declarationText();
        EXPECT_TRUE(text.starts_with(javaSourceFileLeadIn)) << compiled.classFile;
        for (const std::string& line : compiled.lines)
            EXPECT_NE(text.find(line), std::string::npos) << compiled.classFile << " lacks " << line << "in\n" << text;
    }

    JavaClassFile shapes;
    ASSERT_TRUE(readFile(shapes, std::filesystem::path(output.path()) / "fixtures/shapes/Shapes.class"));
    const std::string referenced = shapes.referencedClasses();
    for (const char* name : {"fixtures.shapes.Shapes\n", "java.io.IOException\n", "java.util.ArrayList\n",
                             "java.util.function.Function\n", "java.lang.invoke.LambdaMetafactory\n"})
        EXPECT_NE(referenced.find(name), std::string::npos) << name << "in\n" << referenced;
}

}  // namespace
}  // namespace modelyard
