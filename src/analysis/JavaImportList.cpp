/*
 * Turns import declarations into a flat list of dotted class names and uses that list to qualify
 * names found in source. A plain import is stored as given, while one with a star is expanded at
 * once into the class files of a matching folder. The list starts with the default import, and
 * lookups walk it in insertion order before falling back to the current package.
 */
#include "analysis/JavaImportList.h"

#include "analysis/AnalysisDocument.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace modelyard {
namespace {

bool namesImport(const DynString& import, const char* name)
{
    const std::size_t importLength = import.length();
    const std::size_t nameLength = std::strlen(name);
    if (importLength == nameLength)
        return std::strcmp(import.chars(), name) == 0;
    // At least one character must precede the tail, or tail[-1] would read before the text. For
    // "a.b.C" and "C" the tail starts at offset 4 and the dot at 3 confirms a whole name part.
    if (importLength < nameLength + 1)
        return false;
    const char* tail = import.chars() + importLength - nameLength;
    return tail[-1] == '.' && std::strcmp(tail, name) == 0;
}

// "a.b." (or "a.b" with the class cut off) as the folder path "a/b": the first
// as many dot-separated parts as the text has dots.
std::string packageFolder(const std::string& package)
{
    std::string folder;
    std::size_t start = 0;
    for (std::size_t dot = package.find('.'); dot != std::string::npos; dot = package.find('.', start)) {
        if (!folder.empty())
            folder += KitFileEntry::separator;
        folder.append(package, start, dot - start);
        start = dot + 1;
    }
    return folder;
}

}  // namespace

DynString classPathFromEnvironment()
{
    const char* value = std::getenv(classPathVariable);
    // An unset variable gives an empty class path.
    DynString classPath = DynString::fromKitString(textFromOutside(value ? value : ""));
    for (char* c = classPath.chars(); *c; ++c)
        if (*c == ':')
            *c = ';';
    return classPath;
}

JavaImportList::JavaImportList(AnalysisDocument* document)
    : classPath_(classPathFromEnvironment()), document_(document)
{
    addImport(defaultImport, false);
}

void JavaImportList::addClass(DynString name, bool analyse)
{
    // Duplicates are kept; lookup stops at the first match.
    imports_.push_back(name);
    if (analyse && document_)
        document_->resolveClass(name.chars(), false);
}

void JavaImportList::addImport(const char* name, bool analyse)
{
    const char* safe = name ? name : "";
    const char* star = std::strchr(safe, '*');
    if (!star) {
        addClass(DynString::fromChars(safe), analyse);
        return;
    }
    const std::string folder = packageFolder(std::string(safe, star));
    if (folder.empty())
        return;
    const KitString relative(folder);
    KitFileEntry found;
    // The document's directories take precedence; the class path is searched only when they yield
    // nothing.
    if (document_)
        found = KitFileEntry::searchOnPath(relative, document_->directoryList().toKitString());
    if (found.text().isEmpty())
        found = KitFileEntry::searchOnPath(relative, classPath_.toKitString());
    if (found.text().isEmpty())
        return;
    const std::string foundText(found.text().chars(), found.text().length());
    // The last occurrence marks where the package begins, even if the root repeats that folder
    // name. For "/lib/java/util" and "java/util" it is 5, so "/lib/java/util/List.class" becomes
    // "java.util.List".
    const std::size_t rootLength = foundText.rfind(folder);
    const std::size_t extensionLength = std::strlen(classFileExtension);
    for (const KitFileEntry& entry : found.list(KitString(classFilePattern))) {
        std::string path(entry.text().chars(), entry.text().length());
        // Keeps the unsigned subtraction below from wrapping.
        if (path.size() < rootLength + extensionLength)
            continue;
        path = path.substr(rootLength, path.size() - extensionLength - rootLength);
        for (char& c : path)
            if (c == KitFileEntry::separator)
                c = '.';
        addClass(DynString::fromChars(path.c_str()), analyse);
    }
}

DynString JavaImportList::resolve(const char* name) const
{
    const char* safe = name ? name : "";
    for (const DynString& import : imports_) {
        if (namesImport(import, safe))
            return import;
    }
    // A name already under the package stays unchanged. The dot test matters: with package "a.b",
    // "a.b.C" is returned as is, but "a.bc.C" still gets the prefix.
    const std::size_t packageLength = package_.length();
    if (packageLength == 0 ||
        (std::strncmp(safe, package_.chars(), packageLength) == 0 && safe[packageLength] == '.'))
        return DynString::fromChars(safe);
    DynString qualified = package_;
    qualified.appendChar('.');
    qualified.appendChars(safe);
    return qualified;
}

}  // namespace modelyard
