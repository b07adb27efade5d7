// The template outputs: listings of the document's free data types and classes in a
// C++ form, put where a template's marker lines stand.
#include "codegen/TemplateOutputs.h"

#include "codegen/GeneratedFile.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace modelyard {
namespace {

namespace Fixed {
// What every listing line is made of: a text before the name and one after it.
constexpr const char* nameBefore = "    \"";
constexpr const char* nameAfter = "\",\n";
constexpr const char* pairBefore = "    {\"";
constexpr const char* pairBetween = "\", &";
constexpr const char* pairAfter = "::describe},\n";
constexpr const char* secondBefore = "    ";
constexpr const char* secondAfter = "::registerType();\n";
constexpr const char* classBefore = "    \"";
constexpr const char* classAfter = "\",\n";
constexpr const char* moduleBefore = "#include \"";
constexpr const char* moduleAfter = "\"\n";
// The default sequences of the outputs without a template.
constexpr const char* firstText1 = "};\n\nconst TypeEntry typeEntries[] = {\n";
constexpr const char* firstText2 = "};\n";
constexpr const char* secondText = "void registerTypes()\n{\n";
constexpr const char* thirdText1 = "// The headers of the listed classes.\n";
constexpr const char* thirdText2 = "\nconst char* const classNames[] = {\n";
constexpr const char* thirdText3 = "};\n";
// After the lines of a template.
constexpr const char* closing = "// The end of the generated listing.\n";
}  // namespace Fixed

constexpr int pieceLength = 256;

// A class with an option word of its own or of a base class, not nested.
bool isListedClass(const ModelClass& modelClass)
{
    return modelClass.optionInherited() && !modelClass.isNested();
}

// Everything an output writes goes through here: one step of the busy indicator per
// text, so the application stays responsive.
class Emitter {
public:
    void emit(const std::string& text)
    {
        BusyIndicator::instance().step();
        out += text;
    }
    std::string out;
};

class Listings {
public:
    Listings(DocumentBase& document, Emitter& emitter) : document_(document), emitter_(emitter) {}

    void names() { eachName(Fixed::nameBefore, nullptr, Fixed::nameAfter, true); }
    void namePairs() { eachName(Fixed::pairBefore, Fixed::pairBetween, Fixed::pairAfter, true); }
    void secondNames() { eachName(Fixed::secondBefore, nullptr, Fixed::secondAfter, true); }
    void classNames() { eachName(Fixed::classBefore, nullptr, Fixed::classAfter, false); }

    // The outermost module of each listed class that has one, each once, in class order.
    void classModules()
    {
        std::vector<SourceModule*> modules;
        std::unordered_set<SourceModule*> seen;
        for (ItemListIter it(document_.classes()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            if (!isListedClass(*modelClass))
                continue;
            SourceModule* module = classModule(modelClass, true);
            if (module && seen.insert(module).second)
                modules.push_back(module);
        }
        for (SourceModule* module : modules)
            emitter_.emit(Fixed::moduleBefore + std::string(module->includePath().chars()) + Fixed::moduleAfter);
    }

private:
    // Each listed data type (with dataTypes) and then each listed class: before, the
    // name, and with a text between, that text and the name again, then after.
    void eachName(const char* before, const char* between, const char* after, bool dataTypes)
    {
        auto line = [&](const char* name) {
            std::string text = before;
            text += name;
            if (between) {
                text += between;
                text += name;
            }
            emitter_.emit(text + after);
        };
        if (dataTypes) {
            for (ItemListIter it(document_.dataTypes()); it.valid();) {
                auto* dataType = static_cast<DataTypeItem*>(it.advance());
                if (!dataType->notGenerated())
                    line(dataType->nameRef().chars());
            }
        }
        for (ItemListIter it(document_.classes()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            if (isListedClass(*modelClass))
                line(modelClass->name().chars());
        }
    }

    DocumentBase& document_;
    Emitter& emitter_;
};

struct Marker {
    std::string_view text;
    std::function<void()> listing;
};

// Copies the template (pieces of at most 256 characters count as lines), a marker
// line replaced by its listing, then the closing text; without a template, the
// default sequence. The output is written whole at the end.
bool writeOutput(const DynString& templateName, const DynString& outputName, const std::vector<Marker>& markers,
                 const std::function<void()>& defaults, std::int32_t helpId, Emitter& emitter)
{
    BusyIndicator::instance().setStatus(StringCatalog::text(templateOutputTexts::writing).chars(),
                                        {outputName.chars()});
    std::unique_ptr<FileStream> templateFile =
        openFileShared(templateName.chars(), FileAccess::read, FileSharing::denyWrite);
    if (templateFile) {
        char piece[pieceLength + 1];
        while (readRawLine(piece, pieceLength, *templateFile)) {
            const std::size_t length = std::strlen(piece);
            const Marker* found = nullptr;
            for (const Marker& marker : markers) {
                if (length >= marker.text.size() && std::memcmp(piece, marker.text.data(), marker.text.size()) == 0) {
                    found = &marker;
                    break;
                }
            }
            if (found)
                found->listing();
            else
                emitter.emit(piece);
        }
        closeFile(templateFile.get());
        emitter.emit(Fixed::closing);
    } else {
        defaults();
    }
    if (writeGeneratedFile(outputName.chars(), emitter.out) == GeneratedFileWrite::written)
        return true;
    reportUnwrittenFile(programShell().mainWindow(), MessageBoxStyle::ok, outputName.chars(), helpId);
    return false;
}

}  // namespace

bool writeTemplateOutput1(DocumentBase& document)
{
    Emitter emitter;
    Listings listings(document, emitter);
    // The include marker's hook writes nothing: its line goes.
    const std::vector<Marker> markers = {{templateMarkers::namePairs, [&] { listings.namePairs(); }},
                                         {templateMarkers::names, [&] { listings.names(); }},
                                         {templateMarkers::includes, [] {}}};
    return writeOutput(
        document.outputPathA(), document.outputPathB(), markers,
        [&] {
            listings.names();
            emitter.emit(Fixed::firstText1);
            listings.namePairs();
            emitter.emit(Fixed::firstText2);
        },
        templateOutputTexts::helpFirst, emitter);
}

bool writeTemplateOutput2(DocumentBase& document)
{
    Emitter emitter;
    Listings listings(document, emitter);
    const std::vector<Marker> markers = {{templateMarkers::secondNames, [&] { listings.secondNames(); }}};
    // The header and footer hooks around the text write nothing.
    return writeOutput(
        document.outputPathC(), document.outputPathD(), markers,
        [&] {
            emitter.emit(Fixed::secondText);
            listings.secondNames();
        },
        templateOutputTexts::helpSecond, emitter);
}

bool writeTemplateOutput3(DocumentBase& document)
{
    Emitter emitter;
    Listings listings(document, emitter);
    const std::vector<Marker> markers = {{templateMarkers::classNames, [&] { listings.classNames(); }},
                                         {templateMarkers::classModules, [&] { listings.classModules(); }}};
    return writeOutput(
        document.outputPathE(), document.outputPathF(), markers,
        [&] {
            emitter.emit(Fixed::thirdText1);
            listings.classModules();
            emitter.emit(std::string(Fixed::thirdText1) + Fixed::thirdText2);
            listings.classNames();
            emitter.emit(Fixed::thirdText3);
        },
        templateOutputTexts::helpThird, emitter);
}

}  // namespace modelyard
