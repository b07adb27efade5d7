#pragma once
// The imports and the package of one Java source file under analysis, and the class path.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <vector>

namespace modelyard {

class AnalysisDocument;

// The environment variable that names the folders of compiled classes.
inline constexpr const char* classPathVariable = "CLASSPATH";

// The class path: the folders of classPathVariable as a ';'-separated list (the
// platform's ':' separates entries too, so that the value Java tools use works
// unchanged); empty when the variable is not set.
DynString classPathFromEnvironment();

// Resolves the simple names that the file uses into qualified names. Made when
// the analysis of a source starts, it already holds the classes of java.lang
// found along the document's folders or the class path.
class JavaImportList : public ObjectBase {
public:
    static constexpr const char* defaultImport = "java.lang.*";
    static constexpr const char* classFilePattern = "*.class";
    static constexpr const char* classFileExtension = ".class";

    // The class path is read now. Without a document only the class path is
    // searched for wildcard imports, and nothing is analysed.
    explicit JavaImportList(AnalysisDocument* document = nullptr);

    void setPackage(const char* package) { package_.assignChars(package); }
    const DynString& package() const { return package_; }
    // One import declaration's name: a class (a.b.C), or a package with '*'
    // whose class files are listed from the first folder that holds the package,
    // along the document's folder list and then the class path. A package found
    // nowhere adds nothing. With analyse set, each class added is handed to the
    // document's class resolution as an import, in the order added.
    void addImport(const char* name, bool analyse = false);

    // The first import that ends in "." and the name, or equals it; else the
    // package, "." and the name when the file has a package and the name does not
    // already start with it; else the name.
    DynString resolve(const char* name) const;

    const DynString& classPath() const { return classPath_; }
    const std::vector<DynString>& imports() const { return imports_; }

private:
    void addClass(DynString name, bool analyse);

    DynString classPath_;
    std::vector<DynString> imports_;
    DynString package_;
    AnalysisDocument* document_;
};

}  // namespace modelyard
