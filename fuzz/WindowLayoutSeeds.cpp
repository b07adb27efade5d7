// Writes the seed corpus of the layout file fuzz target: the layout files that closing
// the fuzz target's model writes with the program's own writer, after windows were
// opened on it as a user opens them.
// Usage: layout_seeds <corpus folder>; writes WindowLayoutFuzz/ below it.
#include "LayoutProgram.h"

#include "app/Application.h"
#include "diagram/EntityDiagram.h"
#include "model/DocumentBase.h"
#include "kit/KitFont.h"
#include "views/ClassWindow.h"
#include "views/EntityDiagramView.h"
#include "views/GoToItem.h"
#include "views/GraphDiagramView.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace modelyard;

ProjectDocument& open(fuzzing::LayoutProgram& program)
{
    std::remove(program.layoutPath().c_str());
    Application& application = Application::instance();
    if (!application.openDocumentFile(KitString(program.modelPath().c_str())))
        std::abort();
    return *application.documents().back();
}

// Closes the document, which writes its layout, and keeps the file as a seed. The
// editor windows' files are kept relative to the model's folder, which opening
// makes the current one: the fuzz target's folder has another name.
void keep(fuzzing::LayoutProgram& program, ProjectDocument& document, const std::filesystem::path& into,
          const char* name)
{
    document.setModified(false);
    if (!document.close(true) || !program.closeAll())
        std::abort();
    std::ifstream in(program.layoutPath(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string folder = program.file("");
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
        text.erase(at, folder.size());
    std::ofstream(into / name, std::ios::binary) << text;
}

// A graph view of the whole model moved and sorted, an entity view of a view
// definition with its side panes and fonts, a maximised class window, the find
// window (never kept), the model browser, an editor window, multi-line default
// texts, settings and the document's fonts.
void everyWindow(fuzzing::LayoutProgram& program, const std::filesystem::path& into)
{
    ProjectDocument& document = open(program);
    auto* graph = dynamic_cast<GraphDiagramView*>(document.windows().at(1));
    graph->setPosSize(Point16(20, 30), Size16(420, 300));
    graph->setOption774(1);
    graph->setOption680(1);
    graph->setNameFont(KitFont(KitString("DejaVu Serif"), Size16(0, 12)));
    EntityDiagramView* entities = openEntityDiagramView(document, document.findViewByName("Orders"));
    entities->setPosSize(Point16(300, 80), Size16(460, 320));
    entities->setZoom(70);
    entities->showOverview();
    entities->showBrowserPanel();
    entities->setNameFont(KitFont(KitString("DejaVu Sans"), Size16(0, 14)));
    entities->setLabelFont(KitFont(KitString("DejaVu Sans Mono"), Size16(0, 9)));
    entities->diagram().setShowLabels(false);
    entities->diagram().setShowRelationsKind1(false);
    ClassWindow& window = *document.findClass("Invoice")->openClassWindow();
    window.setPosSize(Point16(120, 140), Size16(360, 280));
    window.maximise();
    showFindWindow(document);
    showModelBrowser(document);
    if (!Application::instance().openEditorWindow(program.file("notes.txt").c_str()))
        std::abort();
    document.setNewClassTextA("// A class of the orders.\n\tkept \\ as typed\r\n");
    document.setNewMemberTextA("int");
    document.setBackupCount(5);
    document.setAutosaveOn(true);
    document.viewFont(1) = KitFont(KitString("DejaVu Sans"), Size16(0, 11));
    document.setViewFontValue(1, 11);
    keep(program, document, into, "every-window.layout");
}

// A graph view of the other view definition minimised, an entity view of the whole
// model with its text scale fixed, two class windows.
void minimisedAndFixed(fuzzing::LayoutProgram& program, const std::filesystem::path& into)
{
    ProjectDocument& document = open(program);
    auto* first = dynamic_cast<GraphDiagramView*>(document.windows().at(1));
    first->showViewDefinition(document.findViewByName("Billing"));
    first->minimise();
    EntityDiagramView* entities = openEntityDiagramView(document, nullptr);
    entities->setPosSize(Point16(0, 0), Size16(640, 400));
    entities->diagram().setTextScale(true, 12, 15);
    document.findClass("Order")->openClassWindow()->setPosSize(Point16(500, 20), Size16(300, 240));
    document.findClass("Customer")->openClassWindow();
    keep(program, document, into, "minimised-fixed-scale.layout");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: layout_seeds <corpus folder>\n");
        return 2;
    }
    // Opening a model file makes its folder the current one.
    const std::filesystem::path into = std::filesystem::absolute(argv[1]) / "WindowLayoutFuzz";
    std::filesystem::create_directories(into);
    fuzzing::LayoutProgram program;
    everyWindow(program, into);
    minimisedAndFixed(program, into);
    return 0;
}
