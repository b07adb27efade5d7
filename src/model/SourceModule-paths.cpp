// The module's file: its computed name, its full and include paths, the file times
// that decide whether it is written or compiled again, and its package.
#include "model/SourceModule.h"

#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathText.h"
#include "foundation/SourceScanner.h"
#include "kit/KitFileEntry.h"
#include "model/ClassUnit.h"
#include "model/DocumentBase.h"
#include "model/DocumentHost.h"
#include "model/ModelClass.h"
#include "model/ValueUnits.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace modelyard {
namespace {

// The header pair of settings or the source pair.
const DynString& directoryListOf(SourceModule& module)
{
    DocumentBase& document = *module.document();
    return module.isHeader() ? document.outputDirA() : document.outputDirB();
}

const char* extensionOfKind(SourceModule& module)
{
    DocumentBase& document = *module.document();
    return module.isHeader() ? document.fileExtA().chars : document.fileExtB().chars;
}

// A directory entry the path object takes: something besides blanks, and none of
// the characters that no path of either platform holds.
bool isPathEntry(std::string_view entry)
{
    return entry.find_first_not_of(" \t") != std::string_view::npos &&
           entry.find_first_of("*?\"<>|") == std::string_view::npos;
}

// A path of the module's document: a relative one is the document folder's.
DynString inDocumentFolder(DocumentBase& document, const char* path)
{
    const DynString plain = platformPath(path);
    if (plain.length() == 0 || plain.chars()[0] == KitFileEntry::separator)
        return plain;
    return joinPathChars(document.documentFolder().chars(), plain.chars());
}

// The absolute path in the platform's form (pathText's), the path object asked only
// for a path that is not plain already: generation asks this for every include line.
DynString platformPathText(DynString path, bool trailingSeparator)
{
    if (!isPlainAbsolutePath(path.chars()))
        return pathText(path.chars(), pathStyles::platform, trailingSeparator);
    if (trailingSeparator)
        path.appendChar(KitFileEntry::separator);
    return path;
}

// platformPathText(inDocumentFolder(document, path), trailingSeparator) written into
// out: include lines ask for a module's path and for every directory, and a path that
// is plain already needs no path object and no text of its own.
void appendResolvedPath(std::string& out, DocumentBase& document, std::string_view path, bool trailingSeparator)
{
    constexpr char separator = KitFileEntry::separator;
    const std::string_view folder = document.documentFolder().chars();
    const std::size_t start = out.size();
    const bool relative = !path.empty() && path.front() != separator && path.front() != '\\';
    if (relative && !folder.empty()) {
        out.append(folder);
        if (folder.back() != separator)
            out.push_back(separator);
    }
    const std::size_t pathStart = out.size();
    out.append(path);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(pathStart), out.end(), '\\', separator);
    const std::string_view joined = std::string_view(out).substr(start);
    // A text past the window library's length is cut where the path object takes it.
    if (joined.size() <= KitString::maxLength && isPlainAbsolutePath(joined)) {
        if (trailingSeparator)
            out.push_back(separator);
        return;
    }
    const DynString whole = platformPathText(inDocumentFolder(document, std::string(path).c_str()), trailingSeparator);
    out.resize(start);
    out.append(whole.chars());
}

// The module's stored path, else its file name, resolved as appendResolvedPath does.
void appendModulePath(std::string& out, SourceModule& module)
{
    DocumentBase& document = *module.document();
    if (module.filePath().length() != 0)
        appendResolvedPath(out, document, module.filePath().chars(), false);
    else
        appendResolvedPath(out, document, moduleFileName(module).chars(), false);
}

// Styles 5 and 6 write the separators otherwise; the others keep the platform's form.
bool keepsPlatformForm(std::int32_t style)
{
    return style != pathStyles::backslashes && style != pathStyles::escapedBackslashes;
}

std::string cutAt(std::string name, const char* marker)
{
    std::string::size_type at = name.find(marker);
    if (at != std::string::npos)
        name.erase(at);
    return name;
}

// One component of a path, whatever the name holds.
std::string asFileName(std::string name)
{
    for (char& c : name) {
        if (c == '/' || c == '\\')
            c = '_';
    }
    if (name.find_first_not_of('.') == std::string::npos)
        name.assign(name.size() + 1, '_');
    return name;
}

std::string withExtension(std::string name, const char* extension)
{
    if (*extension && *extension != '.')
        name.push_back('.');
    return name + extension;
}

}  // namespace

bool readPackageStatement(const char* text, DynString& name)
{
    SourceScanner scanner(text);
    DynString token;
    if (scanSignificantToken(token, scanner) != ScanTokenCode::word || std::strcmp(token.chars(), packageKeyword) != 0)
        return false;
    name = DynString();
    for (ScanTokenCode code; (code = scanSignificantToken(token, scanner)) != ScanTokenCode::end;) {
        if (code == ScanTokenCode::word || std::strcmp(token.chars(), packageSeparator) == 0)
            name.append(token);
    }
    return true;
}

DynString moduleFileName(SourceModule& module)
{
    DocumentBase& document = *module.document();
    const bool shortNames = documentHost().pathStyle() == pathStyles::shortNames;
    std::string directory;
    // Only the first entry counts: a file has one place.
    std::string_view first;
    forEachListEntry(directoryListOf(module).chars(), [&first](std::string_view entry) {
        first = entry;
        return true;
    });
    if (!first.empty() && isPathEntry(first))
        directory = platformPathText(inDocumentFolder(document, std::string(first).c_str()), true).chars();
    const std::string name = asFileName(cutAt(cutAt(module.name().chars(), moduleNameMarkerA), moduleNameMarkerB));
    std::string suffix;
    for (std::int32_t counter = 1;; ++counter) {
        std::string base = name;
        if (shortNames && base.size() + suffix.size() > 8)
            base.resize(suffix.size() < 8 ? 8 - suffix.size() : 0);
        const std::string candidate = directory + withExtension(base + suffix, extensionOfKind(module));
        const bool own = candidate == module.filePath().chars();
        if (document.modulesWithPath(candidate) == (own ? 1 : 0))
            return DynString::fromChars(candidate.c_str());
        suffix = std::to_string(counter);
    }
}

void appendIncludeGuardSymbol(std::string& out, SourceModule& module)
{
    if (module.guardSymbolText().length() != 0) {
        out.append(module.guardSymbolText().chars());
        return;
    }
    // A stored path may be written with either platform's separators; a computed one
    // has the platform's.
    const bool stored = module.filePath().length() != 0;
    const DynString computed = stored ? DynString() : moduleFileName(module);
    const std::string_view path = stored ? module.filePath().chars() : computed.chars();
    // The name after the last separator, as a path object of the window library's
    // length finds it.
    const std::string_view kept = path.substr(0, KitString::maxLength);
    const std::string_view::size_type last = kept.find_last_of(stored ? "/\\" : "/");
    const std::string_view name = last == std::string_view::npos ? kept : kept.substr(last + 1);
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front())))
        out.push_back('_');
    for (const char character : name) {
        const auto c = static_cast<unsigned char>(character);
        out.push_back(std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_');
    }
}

DynString includeGuardSymbol(SourceModule& module)
{
    if (module.guardSymbolText().length() != 0)
        return module.guardSymbolText();
    std::string symbol;
    appendIncludeGuardSymbol(symbol, module);
    return DynString::fromChars(symbol.c_str());
}

void SourceModule::computePathAndGuard(const char* name, bool header, DynString& path, DynString& guard)
{
    const DynString keptName = name_;
    const std::uint8_t keptHeader = header_;
    const DynString keptPath = path_;
    name_.assignChars(name);
    header_ = header ? 1 : 0;
    path = moduleFileName(*this);
    storePath(path);
    guard = includeGuardSymbol(*this);
    storePath(keptPath);
    header_ = keptHeader;
    name_ = keptName;
}

DynString SourceModule::resolvedPath(bool replaceExtension)
{
    std::string resolved;
    appendModulePath(resolved, *this);
    DynString path = DynString::fromChars(resolved.c_str());
    if (replaceExtension)
        path = modelyard::replaceExtension(path.chars(), derivedExtension + 1);
    return path;
}

void SourceModule::appendIncludePath(std::string& out)
{
    const std::int32_t style = documentHost().pathStyle();
    // The resolved path is already the platform's form, which most styles keep.
    const bool ownForm = keepsPlatformForm(style);
    std::string path;
    appendModulePath(path, *this);
    if (!ownForm)
        path = pathText(path.c_str(), style, false).chars();
    std::string prefix;
    // The directory's text in the style, with its separator at the end; true when it
    // holds the path, whose rest is then written.
    auto below = [&](std::string_view directory) {
        prefix.clear();
        if (ownForm)
            appendResolvedPath(prefix, *document_, directory, true);
        else
            prefix = pathText(inDocumentFolder(*document_, std::string(directory).c_str()).chars(), style, true).chars();
        if (prefix.empty() || prefix.size() >= path.size() || path.compare(0, prefix.size(), prefix) != 0)
            return false;
        out.append(path, prefix.size());
        return true;
    };
    if (forEachListEntry(document_->outputDirA().chars(), below) || forEachListEntry(document_->outputDirB().chars(), below) ||
        below(document_->documentFolder().chars()))
        return;
    out.append(path);
}

DynString SourceModule::includePath()
{
    std::string path;
    appendIncludePath(path);
    return DynString::fromChars(path.c_str());
}

std::int32_t SourceModule::currentFileTime()
{
    return std::int32_t(fileModifiedTime(resolvedPath(false).chars()));
}

bool SourceModule::needsRegeneration()
{
    if (isEmpty())
        return false;
    const std::int32_t time = currentFileTime();
    if (time == 0)
        return true;
    if (storedFileTime_ != 0 && storedFileTime_ != time)
        return true;
    return modified() > time;
}

bool SourceModule::needsCompile(bool force)
{
    if (isExcludedFromGeneration())
        return false;
    if (force)
        return true;
    const std::int32_t time = currentFileTime();
    if (time == 0)
        return false;
    for (ItemListIter it(units_); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() != ModuleUnitKind::classUnit)
            continue;
        ModelClass* modelClass = static_cast<ClassUnit*>(unit)->modelClass();
        DynString folder;
        DynString name;
        splitPath(resolvedPath(false), folder, name);
        DynString derivedName = modelClass->simpleName();
        derivedName.appendChars(compiledSuffix);
        const std::int64_t derived = fileModifiedTime(joinPathChars(folder.chars(), derivedName.chars()).chars());
        return derived == 0 || derived < time;
    }
    return true;
}

DynString SourceModule::packageName()
{
    DynString name;
    for (ItemListIter it(units_); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == ModuleUnitKind::statement &&
            readPackageStatement(static_cast<StatementUnit*>(unit)->text().chars(), name))
            return name;
    }
    return name;
}

}  // namespace modelyard
