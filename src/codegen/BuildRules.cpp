// The build-rules file and the response file, and the include scan behind the
// dependency rules. The fixed texts make a makefile for make and a response file
// that the linker reads with '@'.
#include "codegen/BuildRules.h"

#include "codegen/GeneratedFile.h"
#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace modelyard {
namespace {

namespace Fixed {
constexpr const char* headerLine = "# ";
constexpr const char* lineEnd = "\n";
// keywordLength must be changed along with this text, as the comparison in parseLine uses both.
constexpr const char* includeKeyword = "include";
constexpr const char* targetEnd = ":";
constexpr const char* dependencySeparator = " ";
// Make recognises a recipe line by its leading tab and puts the target's name in place of $@. The
// trailing blank separates the source file that writeDependencies appends.
constexpr const char* compileRule = "\t$(CXX) $(CXXFLAGS) -c -o $@ ";
constexpr const char* objectListEnd = " =";
// Written before each object, so every line but the last ends in a continuation: a list named L
// with objects x and y becomes "L = \", then a tab and "x \", then a tab and "y".
constexpr const char* objectEntry = " \\\n\t";
// The first line end closes the last object's line; the second leaves a blank line before the link
// rule.
constexpr const char* objectSectionEnd = "\n\n";
constexpr const char* linkRuleResponse = " @";
// The response file's last line: the values one after the other, and the texts that
// stand for whether a typedef multiplicity or the extra source is there.
constexpr const char* responseValueSeparator = " ";
constexpr const char* typedefsUsed = "-lstdc++";
constexpr const char* typedefsUsedMore = "";
constexpr const char* noTypedefs = "";
constexpr const char* extraSource = "";
constexpr const char* extraSourceMore = "";
constexpr const char* noExtraSource = "";
}  // namespace Fixed

constexpr std::size_t keywordLength = 7;
// The most characters taken from the line reader at once. The buffers are one larger for the
// terminating zero.
constexpr int pieceLength = 256;

// A node of the include graph. The pointers do not own their records, which live in
// IncludeScan::files_, and they may form cycles. scanned says that the file's lines have been
// dealt with, marked that it already stands in the line being composed.
struct IncludeFileRecord {
    std::string name;
    std::vector<IncludeFileRecord*> includes;
    bool scanned = false;
    bool marked = false;
};

// The files met by one dependency line, in the order first met.
class IncludeScan {
public:
    // Both pointers are kept as they are, so the path text and the cancel flag must outlive the
    // scan. A null cancel means that it cannot be interrupted.
    IncludeScan(const char* searchPath, bool systemIncludes, const std::uint8_t* cancel)
        : searchPath_(searchPath), systemIncludes_(systemIncludes), cancel_(cancel)
    {
    }

    // Records are told apart by the exact spelling of the name, so one file reached under two
    // spellings has two records.
    IncludeFileRecord* findOrAdd(const std::string& name)
    {
        auto found = byName_.find(name);
        if (found != byName_.end())
            return found->second;
        files_.push_back(IncludeFileRecord{name, {}, false, false});
        byName_[name] = &files_.back();
        return &files_.back();
    }

    // Passes over the records until one scans none; records added meanwhile are met
    // in the same pass.
    void scanPending()
    {
        for (bool scannedAny = true; scannedAny && !cancelled();) {
            scannedAny = false;
            for (std::size_t index = 0; index < files_.size() && !cancelled(); ++index) {
                if (files_[index].scanned)
                    continue;
                scanFile(files_[index]);
                // Set even when the file could not be opened, so that it is not tried again and
                // the passes come to an end.
                files_[index].scanned = true;
                scannedAny = true;
            }
        }
    }

    // Lists the includes first and the source last: if a.cpp includes b.h and b.h includes c.h,
    // the files after the colon are b.h, c.h and a.cpp. If an include leads back to the source, it
    // appears at that point instead. After a cancel the line holds just the files found so far.
    std::string compose(IncludeFileRecord& root)
    {
        std::string text = replaceExtension(root.name.c_str(), objectExtension).chars();
        text += Fixed::targetEnd;
        for (IncludeFileRecord& file : files_)
            file.marked = false;
        for (IncludeFileRecord* include : root.includes)
            mark(*include, text);
        mark(root, text);
        return text;
    }

private:
    // Asked between files and not within one, so a file that has been started is read to its end.
    bool cancelled() const { return cancel_ && *cancel_; }

    // Depth first along an explicit stack, so that no chain of includes exhausts the
    // call stack.
    void mark(IncludeFileRecord& start, std::string& text)
    {
        std::vector<IncludeFileRecord*> pending{&start};
        while (!pending.empty()) {
            IncludeFileRecord* file = pending.back();
            pending.pop_back();
            // A file can be waiting on the stack several times, so the test belongs here, when it
            // is taken off. It also ends cycles.
            if (file->marked)
                continue;
            file->marked = true;
            text += Fixed::dependencySeparator;
            text += file->name;
            // Pushed in reverse so that the first include is taken off first, which keeps the
            // order of the source text.
            for (auto it = file->includes.rbegin(); it != file->includes.rend(); ++it)
                pending.push_back(*it);
        }
    }

    void scanFile(IncludeFileRecord& file)
    {
        std::unique_ptr<FileStream> stream = openFileShared(file.name.c_str(), FileAccess::read, FileSharing::denyWrite);
        // A file that cannot be opened has no includes of its own but stays in the dependency line
        // by name.
        if (!stream)
            return;
        // Whole lines of any length, from pieces of the line reader.
        std::string line;
        char piece[pieceLength + 1];
        while (readRawLine(piece, pieceLength, *stream)) {
            line += piece;
            const std::size_t length = std::strlen(piece);
            // A full piece without a line end means that the line goes on. The length test comes
            // first, so piece[length - 1] is reached only for a full piece and never for an empty
            // one.
            if (length < std::size_t(pieceLength) || piece[length - 1] == '\n') {
                parseLine(file, line);
                line.clear();
            }
        }
        // Left over only when the file ends without a line end just after a full piece.
        if (!line.empty())
            parseLine(file, line);
        closeFile(stream.get());
    }

    // Looks at the text of one line and evaluates no conditions, so an include inside an inactive
    // #if block counts as well.
    void parseLine(IncludeFileRecord& file, const std::string& line)
    {
        BusyIndicator::instance().step();
        auto blank = [](char c) { return c == ' ' || c == '\t'; };
        std::size_t at = 0;
        while (at < line.size() && blank(line[at]))
            ++at;
        // The number sign was found inside the line, so at + 1 is at most its length, which
        // compare accepts; a rest that is too short simply does not match.
        if (at >= line.size() || line[at] != '#' || line.compare(at + 1, keywordLength, Fixed::includeKeyword) != 0)
            return;
        at += 1 + keywordLength;
        // "#include" must end at white space or at the name's opening character.
        while (at < line.size() && blank(line[at]))
            ++at;
        if (at >= line.size())
            return;
        const char open = line[at];
        const char close = open == '"' ? '"' : '>';
        // Also turns away an include whose name is a macro, and words that merely begin with the
        // keyword, such as #include_next.
        if (open != '"' && !(open == '<' && systemIncludes_))
            return;
        const std::size_t start = at + 1;
        std::size_t end = line.find(close, start);
        // Without a closing character the name runs to the end of the line, leaving out the line
        // end itself.
        if (end == std::string::npos) {
            end = line.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = line.size();
        }
        const std::string name = line.substr(start, end - start);
        std::string found;
        // A quoted name is first tried as written, relative to the current folder, and only then
        // along the search path. A name in angle brackets goes straight to the search path.
        if (open == '"' && fileExists(name.c_str()))
            found = name;
        else
            found = findFileOnPath(name.c_str(), searchPath_).chars();
        // A file found nowhere keeps its written name and so still becomes a dependency.
        if (found.empty())
            found = name;
        // Repeated includes are recorded again; mark() writes each file once. Adding to the deque
        // leaves the reference to file valid, which a vector would not.
        file.includes.push_back(findOrAdd(found));
    }

    const char* searchPath_;
    bool systemIncludes_;
    const std::uint8_t* cancel_;
    std::deque<IncludeFileRecord> files_;  // stable addresses while it grows
    std::unordered_map<std::string, IncludeFileRecord*> byName_;
};

std::string searchPathOf(DocumentBase& document)
{
    std::string path = document.outputDirA().chars();
    // The separator goes in only between two folders, so a missing one leaves no empty entry in
    // the path.
    if (!path.empty() && document.outputDirB().length() != 0)
        path += searchPathSeparator;
    path += document.outputDirB().chars();
    return path;
}

void notice(std::uint32_t textId, std::int32_t helpId)
{
    NoticeBox box(programShell().mainWindow(), StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
}

std::string objectName(const std::string& path)
{
    return replaceExtension(path.c_str(), objectExtension).chars();
}

// The module's file as its rules name it: the stored path as the user gave it, so that
// the object of a dependency rule and of the object list is one name for make; the
// computed one when none is stored.
std::string rulePath(SourceModule& module)
{
    return module.filePath().length() != 0 ? module.filePath().chars() : module.resolvedPath(false).chars();
}

// Composes the build file from the template: marker lines give way to generated sections, and the
// rest is copied. It holds references only, so document, settings and cancel flag must outlive it.
class BuildFileWriter {
public:
    BuildFileWriter(DocumentBase& document, const BuildSettings& settings, std::uint8_t& cancel)
        : document_(document), settings_(settings), cancel_(cancel)
    {
    }

    std::string text()
    {
        std::string out;
        out += Fixed::headerLine + settings_.headerText1 + Fixed::lineEnd;
        out += Fixed::headerLine + settings_.headerText2 + Fixed::lineEnd;
        std::unique_ptr<FileStream> templateFile =
            openFileShared(settings_.buildTemplate.c_str(), FileAccess::read, FileSharing::denyWrite);
        // Without a template just the header lines and the dependency rules are written, with no
        // object list and no link rule.
        if (!templateFile) {
            writeDependencies(out);
            return out;
        }
        const std::string dependencyMarker = StringCatalog::text(buildRuleTexts::dependencyMarker).chars();
        const std::string objectMarker = StringCatalog::text(buildRuleTexts::objectMarker).chars();
        char piece[pieceLength + 1];
        while (readRawLine(piece, pieceLength, *templateFile)) {
            // Only the start of the line is compared, and a matching piece is not copied, so text
            // after the marker is dropped with it.
            if (std::strncmp(piece, dependencyMarker.c_str(), buildRuleTexts::dependencyMarkerLength) == 0)
                writeDependencies(out);
            else if (std::strncmp(piece, objectMarker.c_str(), buildRuleTexts::objectMarkerLength) == 0)
                writeObjects(out);
            else
                out += piece;
        }
        closeFile(templateFile.get());
        return out;
    }

private:
    void writeDependencies(std::string& out)
    {
        const std::string searchPath = searchPathOf(document_);
        BusyIndicator& busy = BusyIndicator::instance();
        for (ItemListIter it(document_.modules()); it.valid() && !cancel_;) {
            auto* module = static_cast<SourceModule*>(it.advance());
            if (module->isExcludedFromGeneration())
                continue;
            const std::string file = rulePath(*module);
            busy.step();
            busy.setStatus(StringCatalog::text(buildRuleTexts::scanning).chars(), {file.c_str()});
            // Only quoted includes are followed here, as system includes are switched off. The
            // recipe line must come directly after its target line for make to join the two.
            out += dependencyLine(file.c_str(), searchPath.c_str(), false, &cancel_) + Fixed::lineEnd;
            out += Fixed::compileRule + file + Fixed::lineEnd;
        }
    }

    // Does not look at the cancel flag, so the object list is complete even when the dependency
    // rules were cut short.
    void writeObjects(std::string& out)
    {
        BusyIndicator::instance().setStatus(StringCatalog::text(buildRuleTexts::listingObjects).chars());
        out += settings_.objectListText + Fixed::objectListEnd;
        for (ItemListIter it(document_.modules()); it.valid();) {
            auto* module = static_cast<SourceModule*>(it.advance());
            if (!module->isExcludedFromGeneration())
                out += Fixed::objectEntry + objectName(rulePath(*module));
        }
        if (settings_.extraSourceFlag)
            out += Fixed::objectEntry + objectName(settings_.extraSourceFile);
        out += Fixed::objectSectionEnd;
        // The response file's name is derived just as generateBuildFile derives it; the two must
        // agree, or the link rule would name a file that is not written.
        out += settings_.linkRuleText + Fixed::linkRuleResponse +
               replaceExtension(settings_.buildFile.c_str(), responseExtension).chars() + Fixed::lineEnd;
    }

    DocumentBase& document_;
    const BuildSettings& settings_;
    std::uint8_t& cancel_;
};

// A single such member in any class is enough for responseText to add the library text.
bool usesTypedefMultiplicity(DocumentBase& document)
{
    for (ItemListIter classes(document.classes()); classes.valid();) {
        auto* modelClass = static_cast<ModelClass*>(classes.advance());
        for (ItemListIter members(modelClass->members()); members.valid();)
            if (static_cast<ClassMember*>(members.advance())->multiplicityIsTypedef())
                return true;
    }
    return false;
}

// The objects come first, one to a line, and the options share the last line. A linker that
// searches libraries in the order given needs them after the objects that use them.
std::string responseText(DocumentBase& document, const BuildSettings& settings)
{
    std::vector<std::string> objects;
    for (ItemListIter it(document.modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (!module->isExcludedFromGeneration())
            objects.push_back(objectName(rulePath(*module)));
    }
    if (settings.extraSourceFlag)
        objects.push_back(objectName(settings.extraSourceFile));
    std::string out;
    for (const std::string& object : objects)
        out += object + Fixed::lineEnd;
    const bool more = !settings.responseText6.empty();
    // The additional text is for when a later value follows: responseText6 after p, and either the
    // extra source or responseText6 after q.
    std::string p = settings.extraSourceFlag ? std::string(Fixed::extraSource) + (more ? Fixed::extraSourceMore : "")
                                             : Fixed::noExtraSource;
    std::string q = usesTypedefMultiplicity(document)
                        ? std::string(Fixed::typedefsUsed) +
                              (more || settings.extraSourceFlag ? Fixed::typedefsUsedMore : "")
                        : Fixed::noTypedefs;
    const std::string values[] = {settings.objectListText, settings.responseText2, settings.responseText3, q, p,
                                  settings.responseText6, settings.responseText7};
    std::string last;
    // Empty values are passed over, so no doubled blanks arise: "a", "" and "b" give "a b".
    for (const std::string& value : values) {
        if (value.empty())
            continue;
        if (!last.empty())
            last += Fixed::responseValueSeparator;
        last += value;
    }
    return out + last + Fixed::lineEnd;
}

}  // namespace

// Copies the document's texts, so later steps work from one fixed set. The letters and numbers in
// the names do not run in parallel; infoTextA goes to responseText3, for example.
BuildSettings BuildSettings::of(DocumentBase& document)
{
    BuildSettings settings;
    settings.buildFile = document.pathTextB().chars;
    settings.buildTemplate = document.pathTextA().chars;
    settings.headerText1 = document.infoTextD().chars;
    settings.headerText2 = document.infoTextC().chars;
    settings.linkRuleText = document.infoTextG().chars;
    settings.responseText3 = document.infoTextA().chars();
    settings.responseText6 = document.infoTextB().chars();
    settings.objectListText = document.infoTextE().chars;
    settings.responseText2 = document.infoTextF().chars;
    settings.responseText7 = document.infoTextH().chars;
    settings.extraSourceFile = document.projectOptionText().chars;
    settings.extraSourceFlag = document.projectOptionFlag() != 0;
    return settings;
}

std::string dependencyLine(const char* fileName, const char* searchPath, bool systemIncludes,
                           const std::uint8_t* cancel)
{
    IncludeScan scan(searchPath, systemIncludes, cancel);
    // The root has to be added before the scan, which starts from the records already there.
    IncludeFileRecord* root = scan.findOrAdd(fileName);
    scan.scanPending();
    return scan.compose(*root);
}

// Writes the build file and then the response file; if the first fails, the second is not
// attempted. Each path that began the busy indicator ends it before a notice is shown.
void generateBuildFile(DocumentBase& document, KitWindow* owner)
{
    const BuildSettings settings = BuildSettings::of(document);
    if (settings.buildFile.empty()) {
        notice(buildRuleTexts::noBuildFile, buildRuleTexts::helpNoBuildFile);
        return;
    }
    BusyIndicator& busy = BusyIndicator::instance();
    std::uint8_t cancel = 0;
    // The indicator gets the address of this local flag, so end() must be called before the
    // function returns.
    busy.begin(owner ? owner : programShell().mainWindow(), StringCatalog::kitText(buildRuleTexts::title), 1, &cancel);
    // Relative names are resolved against the current folder, so this precedes the opening of the
    // template, the modules and the output files.
    document.enterDocumentFolder();
    const std::string buildText = BuildFileWriter(document, settings, cancel).text();
    // A cancel shortens the dependency rules but does not stop the writing.
    if (writeGeneratedFile(settings.buildFile.c_str(), buildText) != GeneratedFileWrite::written) {
        busy.end();
        notice(buildRuleTexts::buildFileNotWritten, buildRuleTexts::helpBuildFileNotWritten);
        return;
    }
    busy.setTitle(StringCatalog::text(buildRuleTexts::responseTitle).chars());
    busy.setTitle(StringCatalog::text(buildRuleTexts::responseListing).chars());
    const DynString responseFile = replaceExtension(settings.buildFile.c_str(), responseExtension);
    const bool written =
        writeGeneratedFile(responseFile.chars(), responseText(document, settings)) == GeneratedFileWrite::written;
    busy.end();
    if (!written)
        notice(buildRuleTexts::responseFileNotWritten, buildRuleTexts::helpResponseFileNotWritten);
}

}  // namespace modelyard
