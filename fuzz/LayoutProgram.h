#pragma once
// The program that the layout file fuzz target and its seed writer run in: the Kit
// application on the offscreen platform, started as the program starts, with its
// folders and a small saved model file in a temporary folder of its own.

#include "app/Application.h"
#include "app/MainWindow.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "editor/EditorManager.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace modelyard::fuzzing {

// Three classes, a member each, and two view definitions of two classes each.
inline void buildLayoutModel(ProjectDocument& document)
{
    const char* const names[] = {"Order", "Invoice", "Customer"};
    ModelClass* classes[3] = {};
    for (int i = 0; i < 3; ++i) {
        classes[i] = new ModelClass(&document);
        document.addItem(classes[i]);
        classes[i]->setName(names[i]);
        (new ClassMember(classes[i]))->setName("id");
    }
    const struct {
        const char* name;
        int first;
        int second;
    } views[] = {{"Orders", 0, 1}, {"Billing", 1, 2}};
    for (const auto& view : views) {
        auto* definition = new ViewDefinition(&document);
        definition->setName(view.name);
        document.views().append(definition);
        definition->addClass(classes[view.first], true);
        definition->addClass(classes[view.second], true);
    }
}

// Made and ended within main: Qt's per-thread data is gone before the destructors
// of statics run. A fuzzer that keeps it to the end of the process leaves it
// undestroyed and removes only its folder at exit (removeFolderAtExit).
class LayoutProgram {
public:
    LayoutProgram()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "modelyard-layoutXXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        dataOption_ = "--data-dir=" + folder_ + "/data";
        configOption_ = "--config-dir=" + folder_ + "/config";
        std::filesystem::create_directories(folder_ + "/data");
        arguments_ = {programName_.data(), dataOption_.data(), configOption_.data(), nullptr};
        int count = static_cast<int>(arguments_.size()) - 1;
        library_ = std::make_unique<KitApplication>(count, arguments_.data());
        Application& application = Application::instance();
        if (!application.startUp({}))
            std::abort();
        library_->processPendingEvents();
        // A file that an editor window of the layout can open.
        std::ofstream(file("notes.txt"), std::ios::binary) << "Orders ship on Mondays.\n";
        auto* document = new ProjectDocument;
        application.addDocument(document);
        buildLayoutModel(*document);
        if (!saveProjectFile(*document, nullptr, modelPath().c_str()))
            std::abort();
        closeAll();
    }
    ~LayoutProgram()
    {
        Application::instance().shutDown();
        library_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LayoutProgram(const LayoutProgram&) = delete;
    LayoutProgram& operator=(const LayoutProgram&) = delete;

    void removeFolderAtExit()
    {
        static std::string folder;
        folder = folder_;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    }

    std::string file(const char* name) const { return folder_ + "/" + name; }
    std::string modelPath() const { return file("orders.mod"); }
    std::string layoutPath() const { return file("orders.layout"); }
    MainWindow& mainWindow() const { return *Application::instance().mainWindow(); }

    // Closes the documents without asking and without writing their layouts, and the
    // editor windows; false when a window stayed.
    bool closeAll()
    {
        Application& application = Application::instance();
        while (!application.documents().empty()) {
            ProjectDocument* document = application.documents().back();
            document->setModified(false);
            if (!document->close(false))
                return false;
        }
        application.editorManager()->closeAllForced();
        library_->processPendingEvents();
        // Without the event loop nothing else deletes the tool buttons that each
        // window's menus replaced.
        library_->deletePendingObjects();
        return mainWindow().windows().empty();
    }

private:
    // Boxes and dialogs are answered at once, as a user who closes them.
    KitScopedModalRunner runner_{[](KitModal&) -> std::uint16_t { return 0; }};
    std::string folder_;
    std::string programName_ = "modelyard";
    std::string dataOption_;
    std::string configOption_;
    std::vector<char*> arguments_;
    std::unique_ptr<KitApplication> library_;
};

}  // namespace modelyard::fuzzing
