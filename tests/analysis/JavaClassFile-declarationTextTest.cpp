// A read class file as declaration text, its referenced classes, and the
// descriptor and flag texts they are built from.
#include "analysis/JavaClassFile.h"

#include "ClassFileBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace modelyard {
namespace {

using testing::be16;
using testing::ClassBuilder;
using testing::ClassFileBytes;

// Reads the bytes into the file, failing the test when that does not work.
void readInto(JavaClassFile& file, const std::string& bytes)
{
    std::istringstream stream(bytes, std::ios::binary);
    // ASSERT_TRUE can only stand in a function returning void, and on failure it leaves just this
    // helper. The calling test then goes on with the file as it is, already marked as failed.
    ASSERT_TRUE(file.read(stream));
}

TEST(JavaClassFileDeclarationTextTest, DecodesDescriptors)
{
    // A method descriptor gives its return type, then " ;", then the parameter list:
    // "(ILjava/lang/String;)V" becomes "void ;(int, java.lang.String)". The semicolon marks where
    // the member's name belongs, as in "void run(int, java.lang.String)". Array lengths come out
    // innermost first, so "[5[3I" is "int[3][5]". A class name without its closing ';' keeps its
    // slashes, and an unknown letter is passed through with the rest of the text.
    const struct {
        const char* descriptor;
        const char* text;
    } cases[] = {
        {"I", "int"},
        {"Z", "boolean"},
        {"[[I", "int[][]"},
        {"[5[3I", "int[3][5]"},
        {"Ljava/lang/String;", "java.lang.String"},
        {"[Ljava/util/Map$Entry;", "java.util.Map$Entry[]"},
        {"(ILjava/lang/String;)V", "void ;(int, java.lang.String)"},
        {"()V", "void ;()"},
        {"(J[DLp/Q;)[Ljava/lang/Object;", "java.lang.Object[] ;(long, double[], p.Q)"},
        {"(I", "void /* bad descriptor */()"},
        {"II(", "void /* bad descriptor */()"},
        {"Lx/y", "x/y"},
        {"IQrest", "int, Qrest"},
        {"[", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeDescriptor(c.descriptor), c.text) << c.descriptor;
}

TEST(JavaClassFileDeclarationTextTest, DeeplyNestedDescriptorsStayBounded)
{
    // What follows "()" is the return type, so each further pair nests one level deeper, 30000
    // levels in all. The limit of 1000 characters holds only if the decoder stops following the
    // nesting; even one character per level would give 30000.
    std::string descriptor;
    for (int i = 0; i < 30000; ++i)
        descriptor += "()";
    const std::string text = decodeDescriptor(descriptor + "V");
    EXPECT_LT(text.size(), 1000u);
    // 65535 bytes is the longest text a Utf8 pool entry can hold, and this descriptor is one
    // longer. Only the start is compared, so the number of bracket pairs written is left open.
    EXPECT_EQ(decodeDescriptor(std::string(65535, '[') + "I").substr(0, 5), "int[]");
}

TEST(JavaClassFileDeclarationTextTest, WritesAccessWords)
{
    // Each word brings its own trailing space, so the text can stand directly before a type or
    // name. Only one visibility is written: public wins over private (0x0003) and protected over
    // private (0x0006). 0x0200, the interface flag, has no word here, which is why 0x07FF shows
    // none for it; the bits from 0x0800 up are ignored as well.
    const struct {
        std::uint16_t flags;
        const char* text;
    } cases[] = {
        {0x0000, ""},
        {0x0001, "public "},
        {0x0003, "public "},
        {0x0006, "protected "},
        {0x0002, "private "},
        {0x0021, "public synchronized "},
        {0x0019, "public static final "},
        {0x07FF, "public static final synchronized volatile transient native abstract "},
        {0xF800 | 0x0200, ""},
    };
    // std::hex only affects how the flags appear in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(accessFlagsText(c.flags), c.text) << std::hex << c.flags;
}

TEST(JavaClassFileDeclarationTextTest, ConvertsClassNames)
{
    EXPECT_EQ(javaClassNameText("java/util/Map$Entry"), "java.util.Map$Entry");
    EXPECT_EQ(javaClassNameText(""), "");
    // One name per line, parameters before the return type. Primitives are dropped and an array
    // counts as its element class, so "[Lp/Q;" gives p.Q. A class name that never reaches its ';'
    // gives no line.
    EXPECT_EQ(descriptorClassNames("(Ljava/lang/String;I[Lp/Q;)Lp/R;"), "java.lang.String\np.Q\np.R\n");
    EXPECT_EQ(descriptorClassNames("[I"), "");
    EXPECT_EQ(descriptorClassNames("(Lp/Q"), "");
}

// The class p/Q of one field and one method, as a compiler writes it.
TEST(JavaClassFileDeclarationTextTest, WritesAWholeClass)
{
    ClassBuilder builder;
    // A SourceFile attribute holds the two-byte pool index of the name, not the name itself, so
    // the text has to be in the pool before the attribute is built.
    const std::uint16_t sourceName = builder.utf8("Q.java");
    // The Code contents are not valid bytecode and need not be: the body is written as " { }"
    // because the attribute is there, whatever it holds. In the class flags 0x0021, the 0x0020 bit
    // is the class-file super flag, which the shared flag words write as "synchronized".
    builder.attribute("SourceFile", be16(sourceName))
        .field(0x0002, "count", "I")
        .method(0x0001, "run", "(ILjava/lang/String;)V", {{"Code", "xyz"}});
    JavaClassFile file;
    readInto(file, builder.bytes(0x0021, "p/Q", "java/lang/Object"));
    EXPECT_EQ(file.declarationText(),
              "//SourceFile: Q.java\n"
              "public synchronized class p.Q extends java.lang.Object {\n"
              "    private int count;\n"
              "    public void run(int, java.lang.String) { };\n"
              "}\n");
    EXPECT_TRUE(file.declarationText().starts_with(javaSourceFileLeadIn));
}

// Members share the pool's texts, so the texts can be many times longer than the
// file: every member's line stays whole wherever the text had to grow, constructors
// included (their names go in the middle of the line).
TEST(JavaClassFileDeclarationTextTest, TextsFarLongerThanTheFileStayWhole)
{
    const std::string packageName(120, 'p');
    const std::string className = packageName + "/Q";
    const std::string longName(200, 'n');
    const std::string descriptor = "(Ljava/lang/String;[[I)L" + packageName + "/R;";
    ClassBuilder builder;
    std::string expectedMembers;
    const std::string dotted = packageName + ".Q";
    // Every third method is a constructor, whose pool name "<init>" must come out as the dotted
    // class name. A line takes 285 characters for a constructor and 363 for the long name, so 500
    // of one and 1000 of the other make 505500 characters.
    for (int i = 0; i < 1500; ++i) {
        builder.method(0x0001, i % 3 == 0 ? "<init>" : longName, descriptor);
        expectedMembers += "    public " + packageName + ".R " + (i % 3 == 0 ? dotted : longName)
                           + "(java.lang.String, int[][]);\n";
    }
    std::vector<std::string> classNames;
    for (int i = 0; i < 300; ++i)
        classNames.push_back(packageName + "/C" + std::to_string(i));
    for (const std::string& name : classNames)
        builder.classNamed(name);
    const std::string bytes = builder.bytes(0x0001, className, "java/lang/Object");
    JavaClassFile file;
    readInto(file, bytes);

    const std::string text = file.declarationText();
    // Guards the test itself: without this growth the comparisons below would pass without showing
    // that long texts survive.
    ASSERT_GT(text.size(), bytes.size() * 4);
    EXPECT_EQ(text, "public class " + dotted + " extends java.lang.Object {\n" + expectedMembers + "}\n");
    EXPECT_EQ(file.methodsText(), expectedMembers);

    std::string expectedClasses;
    for (const std::string& name : classNames)
        expectedClasses += packageName + ".C" + name.substr(name.rfind('C') + 1) + "\n";
    // The classes named in the pool come first, in pool order, ending with the class and its
    // superclass. The two found only in the method descriptors follow, once each although 1500
    // methods name them.
    expectedClasses += dotted + "\njava.lang.Object\njava.lang.String\n" + packageName + ".R\n";
    const std::string referenced = file.referencedClasses();
    ASSERT_GT(referenced.size(), bytes.size() / 2);
    EXPECT_EQ(referenced, expectedClasses);
}

TEST(JavaClassFileDeclarationTextTest, HeadsOfRootClassInterfacesAndPlainClasses)
{
    {
        ClassBuilder builder;
        JavaClassFile file;
        // java.lang.Object is the one class written without an "extends" part; the last case below
        // shows that another class with no superclass name is given java.lang.Object.
        readInto(file, builder.bytes(0x0001, "java/lang/Object", ""));
        EXPECT_EQ(file.declarationText(), "public class java.lang.Object {\n}\n");
    }
    {
        ClassBuilder builder;
        builder.interfaceNamed("p/A").interfaceNamed("p/B");
        JavaClassFile file;
        // 0x0601 is public, interface and abstract. The interface flag replaces the word "class"
        // by "interface", while the superclass and the list after "implements" are written just as
        // for a class.
        readInto(file, builder.bytes(0x0601, "p/I", "java/lang/Object"));
        EXPECT_EQ(file.declarationText(),
                  "public abstract interface p.I extends java.lang.Object implements p.A, p.B {\n}\n");
    }
    {
        ClassBuilder builder;
        JavaClassFile file;
        readInto(file, builder.bytes(0x0000, "p/Q", ""));
        EXPECT_EQ(file.superClassText(), "java.lang.Object");
        EXPECT_EQ(file.interfacesText(), "");
        EXPECT_EQ(file.declarationText(), "class p.Q extends java.lang.Object {\n}\n");
    }
}

TEST(JavaClassFileDeclarationTextTest, InterfacesThatDoNotResolveAreLeftOut)
{
    ClassBuilder builder;
    const std::uint16_t text = builder.utf8("not a class");
    builder.interfaceNamed("p/A");
    JavaClassFile file;
    std::string bytes = builder.bytes(0, "p/Q", "p/S");
    // Point the one interface at a Utf8 entry instead of a Class entry.
    // The file ends with that index and three empty counts.
    bytes.replace(bytes.size() - 8, 2, be16(text));
    readInto(file, bytes);
    EXPECT_EQ(file.interfacesText(), "");
}

TEST(JavaClassFileDeclarationTextTest, WritesConstantValues)
{
    ClassBuilder builder;
    // The second argument is the number of pool slots the entry takes. Long and double constants
    // take two, so a wrong number would shift the index of each entry added after them.
    const std::uint16_t five = builder.add(ClassFileBytes().integer(5), 1);
    const std::uint16_t minusOne = builder.add(ClassFileBytes().integer(0xFFFFFFFF), 1);
    // The bits are IEEE 754: 0x3E800000 has a biased exponent of 125 and no fraction, which is 2
    // to the power -2, or 0.25.
    const std::uint16_t quarter = builder.add(ClassFileBytes().integer(0x3E800000, 4), 1);
    const std::uint16_t bigLong = builder.add(ClassFileBytes().wide(2, 0x4CB016EA, 5), 2);
    const std::uint16_t third = builder.add(ClassFileBytes().wide(0x3FD55555, 0x55555555, 6), 2);
    // Sign bit set, biased exponent 1 and no fraction: the negative normal double closest to zero.
    const std::uint16_t tiny = builder.add(ClassFileBytes().wide(0x80100000, 0, 6), 2);
    const std::uint16_t quoted = builder.add(ClassFileBytes().stringRef(builder.utf8("say \"hi\"")), 1);
    builder.field(0x0019, "FIVE", "I", {{"ConstantValue", be16(five)}})
        .field(0x0019, "MINUS", "I", {{"ConstantValue", be16(minusOne)}})
        .field(0x0019, "QUARTER", "F", {{"ConstantValue", be16(quarter)}})
        .field(0x0019, "BIG", "J", {{"ConstantValue", be16(bigLong)}})
        .field(0x0019, "THIRD", "D", {{"ConstantValue", be16(third)}})
        .field(0x0019, "TINY", "D", {{"ConstantValue", be16(tiny)}})
        .field(0x0019, "TEXT", "Ljava/lang/String;", {{"ConstantValue", be16(quoted)}})
        .field(0x0019, "BAD", "I", {{"ConstantValue", "abc"}})
        .field(0x0019, "EMPTY", "I", {{"ConstantValue", ""}})
        .field(0x0019, "NOWHERE", "I", {{"ConstantValue", be16(999)}});
    JavaClassFile file;
    readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
    // The last three fields differ in how their attribute fails. BAD has three bytes where a
    // two-byte index is due and gets a comment, EMPTY has none and is written as if it had no
    // value, and NOWHERE has a proper index beyond the pool, so the text after "=" is empty.
    EXPECT_EQ(file.fieldsText(),
              "    public static final int FIVE = 5;\n"
              "    public static final int MINUS = -1;\n"
              "    public static final float QUARTER = 0.25;\n"
              "    public static final long BIG = /* long value */;\n"
              "    public static final double THIRD = 0.3333333333333333;\n"
              "    public static final double TINY = -2.22507385851e-308;\n"
              "    public static final java.lang.String TEXT = \"say \\\"hi\\\"\";\n"
              "    public static final int BAD /* bad ConstantValue attribute */;\n"
              "    public static final int EMPTY;\n"
              "    public static final int NOWHERE = ;\n");
    // Pool indexes start at 1, so 0 refers to no entry.
    EXPECT_EQ(file.constantText(0), "");
    EXPECT_EQ(file.constantText(builder.utf8("FIVE")), "");  // a Utf8 entry
}

// A string constant reads back as one Java literal whatever it holds; the bytes are
// modified UTF-8 (a zero as C0 80, a supplementary character as two surrogates).
TEST(JavaClassFileDeclarationTextTest, StringConstantsAreEscapedAsJavaSource)
{
    const struct {
        std::string bytes;
        const char* literal;
    } cases[] = {
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"\xC0\x80", R"("\u0000")"},
        {"caf\xC3\xA9", R"("caf\u00e9")"},
        {"\xE2\x82\xAC", R"("\u20ac")"},
        {"\xED\xA0\xBD\xED\xB8\x80", R"("\ud83d\ude00")"},
        // Bytes that start no well-formed sequence keep their values.
        {"\xC3", R"("\u00c3")"},
        {"\xE2\x82x", R"("\u00e2\u0082x")"},
        {"\xF0\x9F\x98\x80", R"("\u00f0\u009f\u0098\u0080")"},
        {"'/* not a comment */'", R"("'/* not a comment */'")"},
        {"", R"("")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(javaStringLiteral(c.bytes), c.literal) << c.literal;
}

// Java has no literals for NaN and the infinities: they are written as the
// expressions Java defines them by.
TEST(JavaClassFileDeclarationTextTest, NonFiniteConstantsAreJavaExpressions)
{
    ClassBuilder builder;
    // An exponent of all ones means NaN when the fraction is not zero and infinity when it is; the
    // top bit gives the sign. The "f" suffix in the texts keeps the float expressions of type
    // float.
    const std::uint16_t floatNaN = builder.add(ClassFileBytes().integer(0x7FC00000, 4), 1);
    const std::uint16_t floatUp = builder.add(ClassFileBytes().integer(0x7F800000, 4), 1);
    const std::uint16_t floatDown = builder.add(ClassFileBytes().integer(0xFF800000, 4), 1);
    const std::uint16_t doubleNaN = builder.add(ClassFileBytes().wide(0x7FF80000, 0, 6), 2);
    const std::uint16_t doubleUp = builder.add(ClassFileBytes().wide(0x7FF00000, 0, 6), 2);
    const std::uint16_t doubleDown = builder.add(ClassFileBytes().wide(0xFFF00000, 0, 6), 2);
    JavaClassFile file;
    readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
    EXPECT_EQ(file.constantText(floatNaN), "0.0f/0.0f");
    EXPECT_EQ(file.constantText(floatUp), "1.0f/0.0f");
    EXPECT_EQ(file.constantText(floatDown), "-1.0f/0.0f");
    EXPECT_EQ(file.constantText(doubleNaN), "0.0/0.0");
    EXPECT_EQ(file.constantText(doubleUp), "1.0/0.0");
    EXPECT_EQ(file.constantText(doubleDown), "-1.0/0.0");
}

TEST(JavaClassFileDeclarationTextTest, WritesInitialisersAndMethodAttributes)
{
    ClassBuilder builder;
    const std::uint16_t ioException = builder.classNamed("java/io/IOException");
    const std::uint16_t error = builder.classNamed("java/lang/Error");
    // "odd" announces three exceptions but holds two indexes and a stray byte: the first resolves,
    // 400 becomes "UnresolvedClass" and the incomplete third is dropped. Its bad descriptor has no
    // ';' to mark the place of the name, so the name follows the text. The single byte in
    // "shortList" cannot even hold the count, so no "throws" is written.
    builder.method(0x0001, "<init>", "(I)V", {{"Code", "."}})
        .method(0x0008, "<clinit>", "()V", {{"Code", "."}})
        .method(0x0401, "load", "()[B",
                {{"Code", "."}, {"Deprecated", "x"}, {"Exceptions", be16(2) + be16(ioException) + be16(error)}})
        .method(0x0001, "odd", "(I", {{"Exceptions", be16(3) + be16(ioException) + be16(400) + "z"}})
        .method(0x0001, "shortList", "()V", {{"Exceptions", "z"}});
    JavaClassFile file;
    readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
    // The class initialiser is written without type or name, which leaves the two spaces after
    // "static". "Deprecated" on "load" leaves no trace in the text.
    EXPECT_EQ(file.methodsText(),
              "    public void p.Q(int) { };\n"
              "    static  { };\n"
              "    public abstract byte[] load() throws java.io.IOException, java.lang.Error { };\n"
              "    public void /* bad descriptor */() odd throws java.io.IOException, UnresolvedClass;\n"
              "    public void shortList();\n");
}

TEST(JavaClassFileDeclarationTextTest, OtherAttributesAreCommentsOnFieldsAndClassesOnly)
{
    ClassBuilder builder;
    const std::uint16_t sourceName = builder.utf8("Q.java");
    // The contents given to Signature and InnerClasses are arbitrary, since only the attribute's
    // name is written. The same Signature that becomes a comment on the field is left out on the
    // method.
    builder.attribute("Signature", "ab")
        .attribute("SourceFile", be16(sourceName))
        .attribute("InnerClasses", "cd")
        .field(0x0000, "values", "Ljava/util/List;", {{"Signature", "ef"}})
        .method(0x0000, "get", "()Ljava/lang/Object;", {{"Signature", "gh"}});
    JavaClassFile file;
    readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
    // The source-file line comes first although the compiler wrote Signature before it.
    EXPECT_EQ(file.declarationText(),
              "//SourceFile: Q.java\n"
              " /* Signature */ /* InnerClasses */public class p.Q extends java.lang.Object {\n"
              "    java.util.List values /* Signature */;\n"
              "    java.lang.Object get();\n"
              "}\n");
}

TEST(JavaClassFileDeclarationTextTest, SourceFileAttributeThatIsNotWellFormed)
{
    // Contents of the wrong length are reported by a comment, while a two-byte index that leads to
    // no Utf8 entry gives no text at all.
    const struct {
        std::string contents;
        const char* text;
    } cases[] = {
        {"abc", "/* bad SourceFile attribute */\n"},
        {be16(2), ""},  // a Class entry, not a Utf8 entry
        {be16(500), ""},
    };
    for (const auto& c : cases) {
        ClassBuilder builder;
        builder.attribute("SourceFile", c.contents);
        JavaClassFile file;
        readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
        EXPECT_EQ(file.attributesText(), c.text);
        EXPECT_FALSE(file.declarationText().starts_with(javaSourceFileLeadIn));
    }
}

TEST(JavaClassFileDeclarationTextTest, ListsReferencedClassesOnce)
{
    ClassBuilder builder;
    builder.classNamed("p/R");
    builder.classNamed("[Lp/S;");
    builder.classNamed("[I");
    builder.classNamed("p/R");
    const std::uint16_t name = builder.utf8("call");
    const std::uint16_t descriptor = builder.utf8("(Lp/T;Lp/R;)Lp/U;");
    // Tag 12 is a name-and-type entry; its descriptor is searched for classes too, which brings in
    // p.T and p.U. The order expected below is the pool's, then the fields', then the methods',
    // with repeats of p.R and p.S dropped and nothing written for "[I".
    builder.add(ClassFileBytes().pair(12, name, descriptor), 1);
    builder.field(0, "f", "Lp/V;").field(0, "g", "[[Lp/S;").method(0, "m", "(Lp/W;)V");
    JavaClassFile file;
    readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
    EXPECT_EQ(file.referencedClasses(), "p.R\np.S\np.T\np.U\np.Q\njava.lang.Object\np.V\np.W\n");
}

TEST(JavaClassFileDeclarationTextTest, ListsMemberReferences)
{
    ClassBuilder builder;
    const std::uint16_t owner = builder.classNamed("p/R");
    const std::uint16_t field = builder.add(ClassFileBytes().pair(12, builder.utf8("size"), builder.utf8("I")), 1);
    const std::uint16_t method =
        builder.add(ClassFileBytes().pair(12, builder.utf8("put"), builder.utf8("(Ljava/lang/String;)Z")), 1);
    // Tags 9, 10 and 11 are field, method and interface method references, each pairing a class
    // with a name-and-type entry. The text groups them under a heading by kind. The last one
    // points at no name-and-type entry, so its type and name are empty and only " p.R." remains.
    builder.add(ClassFileBytes().pair(9, owner, field), 1);
    builder.add(ClassFileBytes().pair(10, owner, method), 1);
    builder.add(ClassFileBytes().pair(11, owner, method), 1);
    builder.add(ClassFileBytes().pair(10, owner, 999), 1);
    JavaClassFile file;
    readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
    EXPECT_EQ(file.memberReferencesText(),
              "// Field references\n"
              "int p.R.size\n"
              "// Method references\n"
              "boolean p.R.put(java.lang.String)\n"
              " p.R.\n"
              "// Interface method references\n"
              "boolean p.R.put(java.lang.String)\n");
    EXPECT_EQ(JavaClassFile().memberReferencesText(), "");
}

TEST(JavaClassFileDeclarationTextTest, TextsOfEntriesThatDoNotResolveAreEmpty)
{
    ClassBuilder builder;
    // The pool is still empty, so this entry gets slot 1 and the string constant slot 2. The entry
    // itself is found through its index; only the name it points to is not. A string constant
    // keeps its quotes even when its text does not resolve.
    builder.add(ClassFileBytes().classRef(999), 1);
    builder.add(ClassFileBytes().stringRef(1), 1);
    JavaClassFile file;
    readInto(file, builder.bytes(0x0001, "p/Q", "java/lang/Object"));
    EXPECT_EQ(file.classEntry(1)->text(), "");
    EXPECT_EQ(file.constantText(2), "\"\"");  // slot 1 is a Class entry, not a Utf8 entry
}

}  // namespace
}  // namespace modelyard
