// The include lines of include units and of the numbered sections 1 to 4, and a
// header and a source written from them that g++ compiles.
#include "codegen/IncludeGeneration.h"

#include "codegen/GeneratedText.h"
#include "codegen/UnitGeneration.h"
#include "foundation/FilePaths.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/MemberUnit.h"
#include "model/ModuleDependencies.h"
#include "model/SourceModule.h"
#include "model/TypedefItem.h"
#include "model/ValueUnits.h"
#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Gives each test a document with known output folders and file extensions, plus helpers that add
// one unit at the end of a module. The order of the helper calls is therefore the order of the
// generated text.
class IncludeGenerationTest : public ::testing::Test {
protected:
    IncludeGenerationTest()
    {
        // Headers resolve to include/<name>.h and other modules to src/<name>.cpp below the test
        // folder. The last test writes its files to these paths and reads them back.
        document.documentFolder().assignChars(folder.path().c_str());
        document.outputDirA().assignChars("include");
        document.outputDirB().assignChars("src");
        document.fileExtA().assign(".h");
        document.fileExtB().assign(".cpp");
        document.ensureDefaultModule();
        // Section 2 writes the selected module, and a new include unit takes it as its target, so
        // each test starts without one.
        document.setSelectedModule(nullptr);
    }

    // A header module of that name, at its computed path.
    SourceModule* header(const char* name)
    {
        auto* module = new SourceModule(document, name);
        // Marks the module as a header, which gives it the .h extension and the include folder.
        module->setHeader(1);
        return module;
    }
    // Flag 0 writes quotes and flag 1 angle brackets. The included module may be null.
    IncludeUnit* include(SourceModule* into, SourceModule* included, std::uint8_t flag)
    {
        auto* unit = new IncludeUnit(into);
        unit->setIncludedModule(included);
        unit->setDelimiterFlag(flag);
        return unit;
    }
    NumberUnit* section(SourceModule* into, std::int32_t number)
    {
        auto* unit = new NumberUnit(into);
        unit->setNumber(number);
        return unit;
    }
    static std::string generated(ModuleUnit& unit, bool expected = true)
    {
        GeneratedText out(unit.module(), true, true);
        EXPECT_EQ(generateUnit(unit, out), expected);
        auto* link = dynamic_cast<ItemSourceLink*>(out.linkAt(1));
        EXPECT_EQ(link ? &link->unit() : nullptr, expected ? &unit : nullptr);
        return out.text();
    }
    // A top-level class in a header module of its own name.
    ModelClass* headerClass(const char* name)
    {
        ModelClass* modelClass = document.makeClass(name);
        SourceModule* module = classModule(modelClass, false);
        module->setHeader(1);
        // Clearing the path after the header mark lets it be computed anew, now as a header: Shape
        // gives Shape.h.
        module->setFilePath("");
        return modelClass;
    }

    // Declared before the document, so the folder is there first and goes last.
    TestFolder folder;
    RecordingDocument document;
};

TEST_F(IncludeGenerationTest, AnIncludeUnitWritesTheIncludePathBetweenItsDelimiters)
{
    SourceModule* shape = header("shape");
    SourceModule* circle = new SourceModule(document, "circle");
    // The flag chooses the delimiters and option A the guard around the line, whose symbol comes
    // from the file name: shape.h gives SHAPE_H.
    struct Case {
        std::uint8_t flag;
        std::uint8_t optionA;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "#include \"shape.h\"\n"},
        {1, 0, "#include <shape.h>\n"},
        {0, 1, "#ifndef SHAPE_H\n#include \"shape.h\"\n#endif\n"},
        {1, 1, "#ifndef SHAPE_H\n#include <shape.h>\n#endif\n"},
    };
    for (const Case& c : cases) {
        document.setGenOptionA(c.optionA);
        IncludeUnit* unit = include(circle, shape, c.flag);
        EXPECT_EQ(generated(*unit), c.expected);
        // Taken out so that the units of earlier cases do not pile up in circle.
        unit->remove();
    }
    // A unit that refers to no module writes nothing.
    EXPECT_EQ(generated(*include(circle, nullptr, 0)), "");
    // A header the project does not generate is tested only by the guard read from it.
    document.setGenOptionA(1);
    SourceModule* library = header("memory");
    library->setExcludedFromGeneration(1);
    library->setFilePath("memory");
    EXPECT_EQ(generated(*include(circle, library, 1)), "#include <memory>\n");
    // With a symbol of its own the header is tested like a generated one. Before that, option A
    // had no effect on it.
    library->setGuardSymbol("STD_MEMORY");
    EXPECT_EQ(generated(*include(circle, library, 1)), "#ifndef STD_MEMORY\n#include <memory>\n#endif\n");
}

// Gives Circle one member for each way of needing another module, then compares the text of
// section 1 with gen option B off and on.
TEST_F(IncludeGenerationTest, TheDependenciesOfTheUnitsAreIncludedOnce)
{
    document.setGenOptionA(0);
    ModelClass* shape = headerClass("Shape");
    ModelClass* style = headerClass("Style");
    ModelClass* label = headerClass("Label");
    ModelClass* circle = headerClass("Circle");
    SourceModule* circleModule = classModule(circle, false);
    inherit(circle, shape);
    // Shape is needed twice, as the base and by this reference, yet must be included once.
    makeMember(circle, "outline", MemberTypeCode::classReference)->setReferencedClass(shape);
    // Left out while option B is off and included when it is on.
    makeMember(circle, "style", MemberTypeCode::classType)->setReferencedClass(style);
    // A reference to its own class must not make the module include itself.
    makeMember(circle, "self", MemberTypeCode::classReference)->setReferencedClass(circle);
    // A named type and a typedef of other modules, one of them not generated.
    SourceModule* colours = header("colours");
    auto* colour = new DataTypeItem(&document, colours);
    colour->setName("Colour");
    document.dataTypes().append(colour);
    // The type is found by its name, which leads to the module the data type was put in.
    makeMember(circle, "fill", MemberTypeCode::namedType)->setNamedTypeText("Colour");
    SourceModule* library = header("vector");
    library->setExcludedFromGeneration(1);
    // The leading "include/" is the header output folder and drops out of the include line. As the
    // module is excluded from generation, the line gets angle brackets.
    library->setFilePath("include/vector");
    document.typedefs().append(new TypedefItem(&document, "Points", "std::vector", 0, 1, library));
    // The multiplicity names the typedef, and through it the module vector.
    makeMember(circle, "points", 0)->setMultiplicity("Points");
    // The selected module is included by section 2, not here.
    makeMember(circle, "label", MemberTypeCode::classReference)->setReferencedClass(label);
    document.setSelectedModule(classModule(label, false));

    NumberUnit* includes = section(circleModule, 1);
    // The lines follow the order in which the base and members need them, and a blank line ends
    // the section.
    const std::string withoutB = "#include \"Shape.h\"\n#include \"colours.h\"\n#include <vector>\n\n";
    EXPECT_EQ(generated(*includes), withoutB);
    document.setGenOptionB(1);
    // Style comes second because its member stands between outline and fill.
    EXPECT_EQ(generated(*includes), "#include \"Shape.h\"\n#include \"Style.h\"\n#include \"colours.h\"\n#include <vector>\n\n");
    EXPECT_EQ(generated(*section(circleModule, 2)), "#include \"Label.h\"\n\n");
}

// Collects what the unit of one relation member needs, with its partner in another module, for
// both settings of flavour B.
TEST_F(IncludeGenerationTest, MemberAndCodeItemUnitsNeedTheirClassesModules)
{
    ModelClass* order = headerClass("Order");
    ModelClass* line = headerClass("Line");
    ClassMember* lines = makeMember(order, "lines", MemberTypeCode::classReference);
    lines->setReferencedClass(line);
    ClassMember* owner = makeMember(line, "order", MemberTypeCode::classReference);
    owner->setReferencedClass(order);
    lines->setPartnerMember(owner);
    owner->setPartnerMember(lines);
    // The unit lives in a third module, so neither class's module is the unit's own.
    SourceModule* definitions = new SourceModule(document, "definitions");
    MemberUnit unit(lines, definitions);
    for (bool flavourB : {false, true}) {
        document.setFlavours(false, flavourB, false);
        // A fresh collection for each round, since collectDependencies adds to what it is given.
        ModuleDependencies needed;
        unit.collectDependencies(needed);
        std::vector<SourceModule*> expected{classModule(order, false)};
        // The partner's module is needed in flavour B alone and comes after that of the member's
        // own class.
        if (flavourB)
            expected.push_back(classModule(line, false));
        EXPECT_EQ(needed.modules(), expected) << flavourB;
    }
    // With an array on either side the partner's module is not needed.
    owner->setMultiplicity("[4]");
    // Flavour B is still set from the last round, so it is the array that keeps Line's module out.
    ModuleDependencies needed;
    unit.collectDependencies(needed);
    EXPECT_EQ(needed.modules(), (std::vector<SourceModule*>{classModule(order, false)}));
}

// Tells a section that produces nothing from one that produces an empty text. Section 2 has no
// selected module to include here, so it writes nothing but still succeeds.
TEST_F(IncludeGenerationTest, SectionsOutsideOneToFourWriteNothing)
{
    SourceModule* module = new SourceModule(document, "m");
    struct Case {
        std::int32_t number;
        bool produced;
    };
    // Section 0, the header comment, has tests of its own.
    for (const Case& c : {Case{5, false}, Case{-1, false}, Case{2, true}})
        EXPECT_EQ(generated(*section(module, c.number), c.produced), "") << c.number;
    // Sections 3 and 4 name the document's classes, so they need one before there is anything to
    // find.
    document.makeClass("Shape");
    EXPECT_NE(generated(*section(module, 3)).find("Shape"), std::string::npos);
    EXPECT_NE(generated(*section(module, 4)).find("Shape"), std::string::npos);
}

// Two modules: the source includes the header through an include unit and through
// section 1 (the header declares the class the source's class derives from).
TEST_F(IncludeGenerationTest, TheHeaderAndTheSourceCompile)
{
    document.setGenOptionA(1);
    // New modules copy no header comment.
    document.defaultModule()->clearUnits();
    ModelClass* shape = headerClass("Shape");
    SourceModule* shapeModule = classModule(shape, false);
    ModelClass* circle = document.makeClass("Circle");
    SourceModule* circleModule = classModule(circle, false);
    inherit(circle, shape);
    constexpr std::int32_t visibilityPublic = 1;
    constexpr std::int32_t doubleType = 2;
    for (ModelClass* modelClass : {shape, circle})
        modelClass->setAssignedItem(document.findNamedValue("class"));
    // Must be visible to a derived class, because the body of sidesOf in Circle reads it.
    makeMember(shape, "sides", 0)->setVisibility(visibilityPublic);
    makeMember(circle, "radius", doubleType)->setVisibility(visibilityPublic);
    ClassMember* sidesOf = makeMember(circle, "sidesOf", MemberTypeCode::operation);
    sidesOf->setVisibility(visibilityPublic);
    sidesOf->setReturnType("int");
    sidesOf->setBody("return sides;");
    // Each class after what its module writes before it.
    for (const char* line : {"#ifndef SHAPE_H", "#define SHAPE_H"})
        (new StatementUnit(shapeModule))->setText(line);
    // The class has been in the module since headerClass, ahead of the guard lines. Relinking
    // moves it behind them, and the #endif added next closes the guard after it.
    shape->relinkModule(shapeModule);
    (new StatementUnit(shapeModule))->setText("#endif");
    // Section 1 and the include unit both lead to Shape.h, so the header is deliberately included
    // twice.
    section(circleModule, 1);
    include(circleModule, shapeModule, 0);
    circle->relinkModule(circleModule);

    // Units are written in the order they stand in the module, which is what puts the guard around
    // Shape and the includes before Circle.
    for (SourceModule* module : {shapeModule, circleModule}) {
        GeneratedText out(module, false, true);
        for (ItemListIter it(module->units()); it.valid();)
            EXPECT_TRUE(generateUnit(*static_cast<ModuleUnit*>(it.advance()), out));
        const DynString path = module->resolvedPath(false);
        DynString folderPart;
        DynString name;
        splitPath(path, folderPart, name);
        // The include and src folders are not there yet, and a file cannot be written into a
        // folder that does not exist.
        std::filesystem::create_directories(folderPart.chars());
        writeTextFile(path.chars(), out.text());
    }
    const std::string source = readTextFile(folder.file("src/Circle.cpp"));
    // The first block is section 1 with its closing blank line, the second the include unit. Once
    // the first has defined SHAPE_H the second is skipped, which needs the header to define
    // exactly the symbol tested here.
    EXPECT_EQ(source.rfind("#ifndef SHAPE_H\n#include \"Shape.h\"\n#endif\n\n#ifndef SHAPE_H\n#include \"Shape.h\"\n#endif\n", 0), 0u)
        << source;
    std::string output;
    EXPECT_NE(source.find("class Circle : public Shape\n{"), std::string::npos) << source;
    // The source lies in src and names the header without a folder, so the compiler needs -I to
    // find it in include.
    EXPECT_EQ(runProgram({"g++", "-std=c++17", "-fsyntax-only", "-Wall", "-Werror", "-I", folder.file("include"),
                          folder.file("src/Circle.cpp")},
                         output),
              0)
        << output << source;
}

}  // namespace
}  // namespace modelyard
