/*
 * Builds two sample models in a given RecordingDocument, one of C++ classes about shapes and one
 * of Java classes about orders, so that tests have a document with many kinds of items and links.
 * Both builders first set flavours, folder and default module, then make the modules, and then
 * fill them with classes, members and relations through the small helpers above them. They return
 * structs of pointers to the items that tests want to reach directly, and the document must
 * outlive the use of those pointers. The order of the calls matters: modules are cloned from the
 * default module, and a member that refers to a class can be made only once that class exists.
 */
#include "support/RichModel.h"

#include "foundation/FilePaths.h"
#include "foundation/NamedCode.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "model/TypedefItem.h"
#include "model/ValueUnits.h"

#include <filesystem>

namespace modelyard {
namespace {

// The visibility codes go to setVisibility through attribute and operation. The two type codes are
// passed on to setTypeCode, in the same argument as the codes from MemberTypeCode.
constexpr std::int32_t visibilityPrivate = 0;
constexpr std::int32_t visibilityPublic = 1;
constexpr std::int32_t visibilityProtected = 2;
constexpr std::int32_t intType = 0;
constexpr std::int32_t doubleType = 2;

// A top-level class declared in the module (no module of its own name is made).
ModelClass* classIn(RecordingDocument& document, SourceModule* module, const char* name, NamedValue* kind)
{
    // The class joins the document before it gets its module and name, and the module is set
    // before the name.
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setModule(module);
    modelClass->setName(name);
    modelClass->setAssignedItem(kind);
    return modelClass;
}

// The code is either one of the basic type numbers above or a MemberTypeCode; for a named or a
// class type the caller must still set the type text or the class. The member is returned for such
// further settings. Without a value the initial value is the empty text.
ClassMember* attribute(ModelClass* owner, const char* name, std::int32_t code, std::int32_t visibility,
                       const char* value = "")
{
    ClassMember* member = makeMember(owner, name, code);
    member->setVisibility(visibility);
    member->setInitialValue(value);
    return member;
}

// An empty type is passed for constructors and destructors, which have no return type. The
// parameters are a single text in source form, such as "int by, int times = 1", and the body is
// given without its outer braces.
ClassMember* operation(ModelClass* owner, const char* name, const char* type, const char* parameters,
                       const char* body, std::int32_t visibility = visibilityPublic)
{
    ClassMember* member = makeMember(owner, name, MemberTypeCode::operation);
    member->setVisibility(visibility);
    member->setReturnType(type);
    member->setParameterText(parameters);
    member->setBody(body);
    return member;
}

// Puts one line of source text into the module. The unit gets its module through the constructor,
// and no separate append follows.
StatementUnit* statement(SourceModule* module, const char* text)
{
    auto* unit = new StatementUnit(module);
    unit->setText(text);
    unit->setFlag(0);
    return unit;
}

// The module that receives the line comes first: include(areas, shapes) makes the area header
// include the shapes header.
IncludeUnit* include(SourceModule* into, SourceModule* included)
{
    auto* unit = new IncludeUnit(into);
    unit->setIncludedModule(included);
    unit->setDelimiterFlag(0);
    return unit;
}

// A header module whose guard is the symbol of its file name.
SourceModule* headerModule(RecordingDocument& document, const char* name, const char* text)
{
    // The default module is dereferenced, so ensureDefaultModule has to run first. The file path
    // is set before the guard is asked for, because the guard follows the file name. The guard is
    // left open here, and closeGuard must be called once the module has its contents.
    auto* module = SourceModule::cloneFrom(*document.defaultModule(), name);
    module->setHeader(1);
    module->setFilePath(moduleFileName(*module).chars());
    module->setText(text);
    const DynString guard = includeGuardSymbol(*module);
    statement(module, ("#ifndef " + std::string(guard.chars())).c_str());
    statement(module, ("#define " + std::string(guard.chars())).c_str());
    return module;
}

// Ends the guard that headerModule opened. It is called once for each header, after the classes
// declared there have been made; declarations added later would come behind the #endif.
void closeGuard(SourceModule* module)
{
    statement(module, "#endif");
}

// Both ends of a relation between two classes: the members point at each other and
// the document holds the relation.
void relate(RecordingDocument& document, ClassMember* one, ClassMember* other, const char* name)
{
    // The call that makes the relation receives just the first member, so the second end can be
    // found only through the partner pointers. They therefore have to be set before it.
    one->setPartnerMember(other);
    other->setPartnerMember(one);
    Relation* relation = document.createRelationForMember(one->ownerClass(), one, nullptr);
    relation->setName(name);
}

}  // namespace

// Creates the folder of the module's file with any missing parents and returns the full file path,
// not the folder. For out/include/shapes.h it makes out and out/include. Folders that exist
// already are no error, while a failure to create one throws.
std::string makeModuleFolder(SourceModule& module)
{
    const DynString path = module.resolvedPath(false);
    DynString folder;
    DynString name;
    splitPath(path, folder, name);
    std::filesystem::create_directories(folder.chars());
    return path.chars();
}

// Builds two headers and one source file under the given folder. Shape, Box and Circle go into the
// first header and Area into the second; the source file takes the definitions that are assigned
// to it at the end.
RichCppModel buildRichCppModel(RecordingDocument& document, const std::string& folder)
{
    document.setFlavours(false, false, false);
    document.documentFolder().assignChars(folder.c_str());
    document.outputDirA().assignChars("include");
    document.outputDirB().assignChars("src");
    document.fileExtA().assign(".h");
    document.fileExtB().assign(".cpp");
    // Must come before the modules, because cloneFrom dereferences the default module. With no
    // module selected, the classes below get their module from the argument of classIn.
    document.ensureDefaultModule();
    document.setSelectedModule(nullptr);
    // Every include line stands inside a test of the included header's guard.
    document.setGenOptionA(1);
    NamedValue* classKind = document.findNamedValue("class");
    // The operations of a class of this kind are all defined outside it.
    auto* definedOutside = new NamedValue(0, "struct", 1);
    // The kind is added to the kinds of the document before Circle, its one user here, is made.
    document.namedKinds().append(definedOutside);

    RichCppModel model;
    model.shapesHeader = headerModule(document, "shapes", "Shapes and boxes.\nDrawn in pixels.");
    model.areaHeader = headerModule(document, "area", "The areas that hold shapes.");
    model.source = SourceModule::cloneFrom(*document.defaultModule(), "rich");
    model.source->setText("What the headers only declare.");
    model.modules = {model.shapesHeader, model.areaHeader, model.source};

    SourceModule* shapes = model.shapesHeader;
    // The two includes serve the typedefs below, which stand for std::vector and std::shared_ptr.
    // The forward declaration is needed because Shape gets a member that refers to Area, while the
    // header of Area includes this one; an include in both directions could not resolve that.
    statement(shapes, "#include <memory>");
    statement(shapes, "#include <vector>");
    statement(shapes, "class Area;");
    auto* colour = new DataTypeItem(&document, shapes);
    document.dataTypes().append(colour);
    colour->setName("Colour");
    colour->setForm(DataTypeForm::enumeration);
    colour->appendLiteral("red");
    colour->appendLiteral("green");
    colour->setComment("The paints of a shape.");
    auto* pixels = new DataTypeItem(&document, shapes);
    document.dataTypes().append(pixels);
    pixels->setName("Pixels");
    pixels->setDefinition("unsigned long");
    // The names List and Owner return below as multiplicities: Shape's sizes and Area's shapes use
    // List, and Shape's place uses Owner.
    document.typedefs().append(new TypedefItem(&document, "List", "std::vector", 1, 1, shapes));
    document.typedefs().append(new TypedefItem(&document, "Owner", "std::shared_ptr", 1, 1, shapes));

    ModelClass* shape = classIn(document, shapes, "Shape", classKind);
    model.shape = shape;
    shape->setComment("A figure on the canvas.\nIt knows its width and its area.");
    operation(shape, "Shape", "", "int w = 2", "width = w;")->setSecondComment("Makes a shape of the width.");
    ClassMember* destructor = operation(shape, "~", "", "", "");
    destructor->setVirtual(true);
    model.shapeWidth = attribute(shape, "width", intType, visibilityProtected, "1");
    model.shapeWidth->setComment("In pixels.");
    model.shapeCount = attribute(shape, "count", intType, visibilityPublic, "0");
    model.shapeCount->setStatic(true);
    model.shapeCount->setComment("How many shapes there are.");
    model.shapeCount->setSecondComment("Counted by the constructors.");
    // The multiplicity is a text and appears in three forms in this model: the name of a typedef,
    // as here, a number, as with the 4 corners, and a template parameter, as with the N items of
    // Box.
    ClassMember* sizes = attribute(shape, "sizes", intType, visibilityPrivate);
    sizes->setMultiplicity("List");
    ClassMember* corners = attribute(shape, "corners", intType, visibilityPrivate);
    corners->setMultiplicity("4");
    ClassMember* paint = attribute(shape, "paint", MemberTypeCode::namedType, visibilityPublic);
    paint->setNamedTypeText("Colour");
    model.shapeArea = operation(shape, "area", "double", "", "return width * width;");
    model.shapeArea->setVirtual(true);
    model.shapeArea->setComment("The surface it covers.");
    model.shapeArea->setSecondComment("A square of the width.");
    ClassMember* size = operation(shape, "size", "int", "", "return width;");
    size->setOperationFlagB(true);
    model.shapeResize = operation(shape, "resize", "void", "int by, int times = 1",
                                  "for (int i = 0; i < times; ++i)\n    width += by;");
    model.shapeResize->setComment("Grows by the step, times over.");
    ClassMember* check = operation(shape, "check", "void", "", "");
    check->setThrowsClause(true);
    check->setExceptionList("std::bad_alloc");
    // A nested class takes two objects, a member of the outer class and the class itself. They are
    // linked both ways, through the constructor argument and through setNestedClass. The name
    // Corner is given to the member, and the class gets no name or module of its own here.
    ClassMember* cornerMember = makeMember(shape, "Corner", MemberTypeCode::nestedClass);
    auto* corner = new ModelClass(&document, cornerMember);
    document.addItem(corner);
    cornerMember->setNestedClass(corner);
    corner->setAssignedItem(classKind);
    corner->setComment("One corner of a shape.");
    model.corner = corner;
    attribute(corner, "x", intType, visibilityPublic, "0");
    attribute(corner, "y", intType, visibilityPublic, "0");
    ClassMember* origin = attribute(corner, "origin", intType, visibilityPublic, "0");
    origin->setStatic(true);

    ModelClass* box = classIn(document, shapes, "Box", classKind);
    model.box = box;
    // The member items uses both parameters, T as its type and N as its length. The operations of
    // Box are not assigned to the source file below, which fits a template: its definitions must
    // be visible where it is used.
    box->setTemplate(true);
    box->setTemplateParameters("class T, int N");
    box->setComment("Holds N things of a kind.");
    ClassMember* items = attribute(box, "items", MemberTypeCode::namedType, visibilityPrivate);
    items->setNamedTypeText("T");
    items->setMultiplicity("N");
    operation(box, "first", "T", "", "return items[0];")->setOperationFlagB(true);
    operation(box, "capacity", "int", "", "return N;");

    ModelClass* circle = classIn(document, shapes, "Circle", definedOutside);
    model.circle = circle;
    circle->setComment("A round shape.");
    // The base class comes first and the derived class second, the reverse of the order that
    // inherit takes.
    document.addBaseLink(shape, circle, 0, 0, "Shape", 0);
    ClassMember* circleMade = operation(circle, "Circle", "", "double r", "radius = r;");
    // Gives the constructor of Circle an initialiser for its base, so the constructor of Shape
    // runs with w = 2 instead of relying on its default.
    circleMade->setExtraInitText("Shape(2)");
    operation(circle, "~", "", "", "--count;");
    attribute(circle, "radius", doubleType, visibilityPrivate, "0");
    model.circleArea = operation(circle, "area", "double", "", "return 3.14159 * radius * radius;");
    model.circleArea->setVirtual(true);
    model.circleArea->setSecondComment("Pi r squared.");
    operation(circle, "diameter", "double", "", "return 2 * radius;")->setOperationFlagB(true);
    closeGuard(shapes);

    SourceModule* areas = model.areaHeader;
    include(areas, shapes);
    ModelClass* area = classIn(document, areas, "Area", classKind);
    model.area = area;
    area->setComment("Where shapes are placed.");
    ClassMember* held = attribute(area, "shapes", MemberTypeCode::classType, visibilityPublic);
    held->setReferencedClass(shape);
    held->setMultiplicity("List");
    held->setComment("The shapes in the area, front to back.");
    // Shape gets this member only now because it refers to Area, which did not exist when Shape
    // was filled. It therefore comes after the other members of Shape, behind the nested Corner.
    ClassMember* owner = attribute(shape, "place", MemberTypeCode::classType, visibilityPublic);
    owner->setReferencedClass(area);
    owner->setMultiplicity("Owner");
    relate(document, held, owner, "holds");
    operation(area, "Area", "", "", "");
    operation(area, "count", "int", "", "return static_cast<int>(shapes.size());");
    closeGuard(areas);

    SourceModule* source = model.source;
    include(source, shapes);
    include(source, areas);
    // These members are defined in the source file. For the static count and origin this matters
    // in C++: a definition in a header included by several files would be repeated in each and
    // clash when linking.
    for (ClassMember* member : {model.shapeCount, origin, destructor, model.shapeArea})
        member->setModule(source);
    // Carries out what the kind of Circle asks for. The constructor, the destructor, area and
    // diameter get the source module, while radius is passed over because it is data.
    for (ItemListIter it(circle->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (member->effectiveTypeCode() == MemberTypeCode::operation)
            member->setModule(source);
    }
    return model;
}

// Builds four Java modules, one for each top-level class. Flavour A is switched on before the
// default module is made and the kinds are looked up.
RichJavaModel buildRichJavaModel(RecordingDocument& document, const std::string& folder)
{
    document.setFlavours(true, false, false);
    document.documentFolder().assignChars(folder.c_str());
    document.ensureDefaultModule();
    document.setSelectedModule(nullptr);
    NamedValue* classKind = document.findNamedValue("class");
    NamedValue* interfaceKind = document.findNamedValue("interface");

    RichJavaModel model;
    // Package, folders and class path root must agree, since Java finds a class by its package
    // path. With the folder out, the root is out/java and Figure has the file path
    // java/shop/orders/Figure.java, so the part below the root matches shop.orders.
    model.package = "shop.orders";
    model.classPathRoot = folder + "/java";
    // Makes a module and adds it to the list in call order. The package statement is added first
    // because Java requires it ahead of the imports; the import for Order follows after this has
    // run.
    auto module = [&](const char* name) {
        auto* made = SourceModule::cloneFrom(*document.defaultModule(), name);
        made->setFilePath(("java/shop/orders/" + std::string(name) + ".java").c_str());
        statement(made, "package shop.orders;");
        model.modules.push_back(made);
        return made;
    };
    model.drawable = module("Drawable");
    model.figure = module("Figure");
    model.square = module("Square");
    model.order = module("Order");
    statement(model.order, "import java.util.List;");

    ModelClass* drawable = classIn(document, model.drawable, "shop.orders.Drawable", interfaceKind);
    drawable->setExtraText("public");
    drawable->setComment("What can be drawn.");
    operation(drawable, "draw", "void", "", "")->setComment("Paints it.");

    ModelClass* figure = classIn(document, model.figure, "shop.orders.Figure", classKind);
    figure->setExtraText("public abstract");
    figure->setComment("A figure with an area.");
    // The operation has no body and belongs to a class marked abstract; Square supplies the body
    // under the same name.
    ClassMember* figureArea = operation(figure, "area", "double", "", "");
    figureArea->setVirtual(true);
    ClassMember* made = attribute(figure, "made", intType, visibilityProtected, "0");
    made->setStatic(true);
    made->setComment("How many figures were made.");
    operation(figure, "Figure", "", "", "made = made + 1;", visibilityProtected);

    ModelClass* square = classIn(document, model.square, "shop.orders.Square", classKind);
    model.squareClass = square;
    square->setExtraText("public");
    square->setComment("A square figure.\nIts side is whole pixels.");
    // The third argument separates the two links: 0 for the class Figure and 1 for the interface
    // Drawable. Java allows one superclass but several interfaces.
    document.addBaseLink(figure, square, 0, 0, "shop.orders.Figure", 0);
    document.addBaseLink(drawable, square, 1, 0, "shop.orders.Drawable", 0);
    operation(square, "Square", "", "int side", "this.side = side;");
    attribute(square, "side", intType, visibilityPrivate, "1")->setComment("In pixels.");
    attribute(square, "limit", intType, visibilityPublic, "9")->setOperationFlagB(true);
    ClassMember* names = attribute(square, "names", MemberTypeCode::namedType, visibilityPrivate);
    names->setNamedTypeText("String[]");
    operation(square, "area", "double", "", "return side * side;");
    model.squareDraw = operation(square, "draw", "void", "", "side = side + 0;");
    // The body throws a checked exception, so Java accepts the method only with the throws clause
    // set on the next two lines.
    ClassMember* failing = operation(square, "check", "void", "", "if (side < 0)\n    throw new Exception();");
    failing->setThrowsClause(true);
    failing->setExceptionList("Exception");
    ClassMember* cornerMember = makeMember(square, "Corner", MemberTypeCode::nestedClass);
    auto* corner = new ModelClass(&document, cornerMember);
    document.addItem(corner);
    cornerMember->setNestedClass(corner);
    corner->setAssignedItem(classKind);
    corner->setExtraText("static");
    attribute(corner, "x", intType, visibilityPublic, "0");

    ModelClass* order = classIn(document, model.order, "shop.orders.Order", classKind);
    model.orderClass = order;
    order->setExtraText("public");
    order->setComment("Squares ordered together.");
    ClassMember* squares = attribute(order, "squares", MemberTypeCode::namedType, visibilityPrivate);
    squares->setNamedTypeText("List<Square>");
    // Square and Order refer to each other, so this member has to wait until Order exists. Unlike
    // the C++ model, no forward declaration is needed.
    ClassMember* orderedIn = attribute(square, "order", MemberTypeCode::classType, visibilityPublic);
    orderedIn->setReferencedClass(order);
    ClassMember* first = attribute(order, "first", MemberTypeCode::classType, visibilityPublic);
    first->setReferencedClass(square);
    relate(document, first, orderedIn, "orders");
    // The field squares has no initial value, so it is null in a new Order, and the test for null
    // makes size return 0 then.
    operation(order, "size", "int", "", "return squares == null ? 0 : squares.size();");
    return model;
}

}  // namespace modelyard
