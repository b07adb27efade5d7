#pragma once
// ModuleListWindow: the modeless window of a document's source modules (layout 293).

#include "dialogs/layouts/ModuleListWindowLayout.h"
#include "document/ModelExplorer.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class ProjectDocument;
class SourceModule;

// One entry per module that passes the filter, in the document's order, and the
// default module last whatever the filter. Filter bit 4 lists the modules at all,
// bit 1 also those excluded from generation; bit 2 is kept set. The window's
// buttons make a module from the default module's pattern, open, delete and
// generate the selected ones and delete the empty ones. Modules the user may not
// change are never deleted.
//
// The document keeps the window (its module window slot) and refills it with every
// module notice; closing hides it and deletes it later, and it leaves the document.
class ModuleListWindow final : public ModuleListWindowLayout, public ItemListWindow {
public:
    static constexpr std::uint32_t newNameText = 1132;
    static constexpr std::uint32_t deleteOneText = 13156;
    static constexpr std::uint32_t deleteSeveralText = 13157;
    static constexpr std::int32_t deleteHelp = 3071;
    static constexpr std::uint32_t nothingToGenerateText = 1666;
    static constexpr std::int32_t nothingToGenerateHelp = 3073;
    static constexpr std::int32_t filterExcluded = 1;
    static constexpr std::int32_t filterKept = 2;
    static constexpr std::int32_t filterListed = 4;

    ModuleListWindow(KitWindow* parent, ProjectDocument& document, std::int32_t flags);
    ~ModuleListWindow() override;

    // The entries again; with keepSelection the first selected module stays selected.
    void refill(bool keepSelection = true);
    void refreshList() override { refill(); }
    bool close() override;
    // The latest change among the document's modules.
    std::int32_t changeLevel() const override;
    void changed() override { refill(); }
    void onActivate() override;

    ProjectDocument* document() const { return document_; }
    std::int32_t flags() const { return flags_; }
    // The selected modules, in list order.
    std::vector<SourceModule*> selectedModules() const;

    void openModule();
    void newModule();
    void deleteModules();
    void deleteEmpty();
    void generateModules();

private:
    void enableButtons();
    long onSelection(void*);
    long onFilter(KitButton*);
    long onOpen(void*);
    long onNew(KitButton*);
    long onDelete(KitButton*);
    long onDeleteEmpty(KitButton*);
    long onGenerate(KitButton*);

    // Null once the window has left the document.
    ProjectDocument* document_;
    std::int32_t flags_;
};

// The document's one module window: made over the parent when there is none, from
// the document's filter flags, then shown and raised.
ModuleListWindow* showModuleWindow(KitWindow* parent, ProjectDocument& document);

}  // namespace modelyard
