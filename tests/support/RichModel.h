#pragma once
// Models with something of every kind that code generation writes, laid out in
// modules as a project keeps them: for C++ a header per group of classes and a
// source that includes them and defines what the headers only declare; for Java a
// file per class under the folders of its package.

#include "support/ModelFixtures.h"

#include <string>
#include <vector>

namespace modelyard {

class ClassMember;
class ModelClass;
class SourceModule;

// What the tests of the C++ model look at. The modules' files are computed: the
// headers in "include" and the source in "src" below the document's folder.
struct RichCppModel {
    // Colour, List, Shape (with its nested Corner), the template Box, Circle.
    SourceModule* shapesHeader = nullptr;
    // Area, in two-way relation with Shape; includes the shapes header.
    SourceModule* areaHeader = nullptr;
    // Includes both headers; defines the virtual operations and the static attributes.
    SourceModule* source = nullptr;
    std::vector<SourceModule*> modules;  // the three, in that order

    ModelClass* shape = nullptr;
    ModelClass* corner = nullptr;  // nested in Shape
    ModelClass* box = nullptr;     // a class template
    ModelClass* circle = nullptr;  // derives from Shape
    ModelClass* area = nullptr;
    ClassMember* shapeArea = nullptr;    // virtual, its body defined in the source
    ClassMember* circleArea = nullptr;   // virtual, its body defined in the source
    ClassMember* shapeWidth = nullptr;   // an attribute with an initial value
    ClassMember* shapeCount = nullptr;   // static, defined in the source
    ClassMember* shapeResize = nullptr;  // its body written in the class
};

// Builds the C++ model into the document (made C++: no flavour A), whose folder
// becomes `folder`.
RichCppModel buildRichCppModel(RecordingDocument& document, const std::string& folder);

// What the tests of the Java model look at. Each module's path is stored: below
// "java" in the document's folder, in the folders of the package.
struct RichJavaModel {
    std::string package;         // "shop.orders"
    std::string classPathRoot;   // the folder above the package's folders
    SourceModule* drawable = nullptr;  // an interface
    SourceModule* figure = nullptr;    // an abstract base class
    SourceModule* square = nullptr;    // extends Figure, implements Drawable
    SourceModule* order = nullptr;     // in relation with Square; imports java.util.List
    std::vector<SourceModule*> modules;  // the four, in that order

    ModelClass* squareClass = nullptr;
    ModelClass* orderClass = nullptr;
    ClassMember* squareDraw = nullptr;
};

// Builds the Java model into the document (made flavour A), whose folder becomes
// `folder`.
RichJavaModel buildRichJavaModel(RecordingDocument& document, const std::string& folder);

// The module's file path, with the folders above it made.
std::string makeModuleFolder(SourceModule& module);

}  // namespace modelyard
