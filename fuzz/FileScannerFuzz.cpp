// Fuzz target: the scanner reading a file through its window. The input is put
// into a file behind a filler that brings its middle onto the first window
// border, so that tokens cross it and the scanner steps back over it; every token
// must move the scanner on, and where the same text fits in memory, the file
// scanner must give the same tokens and line count as the in-memory one.
#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "foundation/FileStream.h"
#include "foundation/UserNotice.h"
#include "platform/TemporaryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace modelyard;

namespace {

struct Scanned {
    std::vector<std::pair<ScanTokenCode, std::string>> tokens;
    std::int32_t lines = 0;
};

Scanned scanAll(SourceScanner& scanner, std::size_t size)
{
    Scanned scanned;
    DynString token;
    std::uint32_t before = 0;
    for (ScanTokenCode code; (code = scanToken(token, scanner)) != ScanTokenCode::end;) {
        if (scanner.position() <= before || scanner.position() > size)
            std::abort();
        before = scanner.position();
        scanned.tokens.emplace_back(code, token.chars());
    }
    scanned.lines = scanner.line();
    return scanned;
}

bool writeWhole(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// A token longer than the window is told to the user; here nobody is there.
void ignoreNotice(UserNoticeKind, const KitString&, std::int32_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::optional<TemporaryFile> file = [] {
        initScannerTables();
        setUserNoticeHandler(ignoreNotice);
        return TemporaryFile::create("file-scanner-fuzz");
    }();
    if (!file)
        std::abort();

    // The filler is a few long comments, then short lines up to the exact length.
    std::string text;
    const std::size_t half = size / 2;
    const std::size_t fillerLength = half < SourceScanner::windowSize ? SourceScanner::windowSize - half : 0;
    const std::string comment = "/*" + std::string(995, ' ') + "*/\n";
    while (text.size() + comment.size() <= fillerLength)
        text += comment;
    while (text.size() + 2 <= fillerLength)
        text += "x\n";
    text.append(fillerLength - text.size(), ' ');
    text.append(reinterpret_cast<const char*>(data), size);
    if (!writeWhole(file->path(), text))
        std::abort();

    FileStream stream;
    if (!stream.open(file->path().c_str(), FileAccess::read))
        std::abort();
    SourceScanner fromFile(stream);
    const Scanned read = scanAll(fromFile, text.size());
    stream.close();

    // The in-memory scanner ends at a zero byte and takes at most 65535 bytes.
    if (text.size() <= SourceScanner::maxTextLength && std::memchr(text.data(), 0, text.size()) == nullptr) {
        SourceScanner fromMemory(text.c_str());
        const Scanned expected = scanAll(fromMemory, text.size());
        if (read.tokens != expected.tokens || read.lines != expected.lines)
            std::abort();
    }
    return 0;
}
