/*
 * Supplies the texts of the template outputs, copies a document's template file and offers two
 * small text helpers. The three texts that come from paths share one routine, which reads the file
 * whole and falls back to a catalogue string when it cannot be opened. The copy checks the name,
 * then the source, then the target before it writes anything.
 */
#include "document/TemplateTexts.h"

#include "model/DocumentBase.h"
#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace modelyard {

namespace {

constexpr std::uint32_t fallbackTextB = 11137;
constexpr std::uint32_t fallbackTextD = 11138;
constexpr std::uint32_t fallbackTextF = 11139;
constexpr std::uint32_t fixedText = 11140;
constexpr std::uint32_t copyingText = 1121;

DynString templateText(const DynString& path, std::uint32_t fallback)
{
    std::unique_ptr<FileStream> file = openFileShared(path.chars(), FileAccess::read, FileSharing::denyWrite);
    if (!file)
        return StringCatalog::text(fallback);
    // The buffer is the file's size, whatever it is.
    std::int64_t length = fileLength(*file);
    auto size = static_cast<std::size_t>(length > 0 ? length : 0);
    // One byte more than the file's size leaves room for the closing zero, so a file of 0 bytes
    // gets a buffer of 1.
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    readBytesTerminated(*file, buffer.get(), size);
    closeFile(file.get());
    return DynString::fromChars(buffer.get());
}

bool pathExists(const DynString& path)
{
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present. When the status cannot be read, the answer is false.
    return std::filesystem::exists(std::filesystem::symlink_status(path.chars(), error));
}

}  // namespace

DynString templateTextB(DocumentBase& document)
{
    return templateText(document.outputPathB(), fallbackTextB);
}

DynString templateTextD(DocumentBase& document)
{
    return templateText(document.outputPathD(), fallbackTextD);
}

DynString templateTextF(DocumentBase& document)
{
    return templateText(document.outputPathF(), fallbackTextF);
}

DynString templateTextFixed()
{
    return StringCatalog::text(fixedText);
}

void copyTemplateFile(DocumentBase& document, const char* sourceFolder, const char* targetFolder)
{
    const char* name = document.pathTextA().chars;
    // The name comes from a model file: one with a folder in it could place the
    // copy outside the target folder.
    const std::string_view bare(name);
    if (bare.empty() || bare == "." || bare == ".." || bare.find_first_of("/\\") != std::string_view::npos)
        return;
    DynString source = joinPathChars(sourceFolder, name);
    DynString target = joinPathChars(targetFolder, name);
    if (!fileExists(source.chars()))
        return;
    // The indicator starts after the early returns, so that begin and end stay paired.
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(programShell().mainWindow(), StringCatalog::kitText(copyingText), 0, nullptr);
    busy.step();
    busy.setStatus("%s", {name});
    // Anything already at the target, a link too, stays as it is.
    if (!pathExists(target)) {
        std::unique_ptr<FileStream> file = openFileShared(source.chars(), FileAccess::read, FileSharing::denyWrite);
        if (file)
            copyFileBlocks(file.get(), target.chars());
    }
    busy.end();
}

DynString makeShortPath(const char* folder, const char* name, const char* extension)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    // A longer name is cut at 8 characters: folder "out", name "Inventory" and extension "txt"
    // give "out/Inventor.txt".
    path.append(name, strnlen(name, 8));
    path += '.';
    path += extension;
    return DynString::fromChars(path.c_str());
}

char* nextLine(char*& position)
{
    char* line = position;
    char* end = line + std::strcspn(line, "\r\n");
    position = end;
    // CR and LF together are one line end: "a", CR, LF, "b" yields "a" and then "b", with no empty
    // line between them.
    if (*end == '\r') {
        *end = 0;
        ++position;
        if (*position == '\n')
            *position++ = 0;
    } else if (*end == '\n') {
        *end = 0;
        ++position;
    }
    return line;
}

}  // namespace modelyard
