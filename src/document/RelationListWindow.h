#pragma once
// RelationListWindow: the modeless window that lists a document's relations.

#include "foundation/ObjectBase.h"
#include "kit/KitTopWindow.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class ProjectDocument;
class TableControl;

// One table row per relation of the document's relation list, in list order: the
// relation's name and the classes at its first and second end, under a row that
// names the columns. The document makes it once and keeps it
// (ProjectDocument::showRelationWindow); the rows are made again whenever the
// document refreshes its views and whenever the window becomes active, so that a
// change the document tells no view of shows the next time the user turns to it.
// Closing the window hides it and deletes it later, never inside the close
// request; from then on the document makes a new one when asked.
class RelationListWindow : public KitTopWindow, public ObjectBase {
public:
    static constexpr std::uint32_t titleText = 13100;
    // The captions of the three columns.
    static constexpr std::uint32_t nameCaptionText = 13101;
    static constexpr std::uint32_t firstCaptionText = 13102;
    static constexpr std::uint32_t secondCaptionText = 13103;

    // A top-level window of its own, placed over the window it was asked from
    // (none: where the system puts it); it lives as long as the document keeps it,
    // whichever diagram window closes first.
    RelationListWindow(KitWindow* window, ProjectDocument& document);
    // Tells the document, which then holds no relation window.
    ~RelationListWindow() override;
    RelationListWindow(const RelationListWindow&) = delete;
    RelationListWindow& operator=(const RelationListWindow&) = delete;

    void refresh();
    TableControl& table() const { return *table_; }

    bool close() override;
    void onResize() override;
    void onActivate() override;

private:
    // Null once the window has left the document.
    ProjectDocument* document_;
    std::unique_ptr<TableControl> table_;
    bool closing_ = false;
};

// The handler of command 746 for the command tables: shows the document's relation
// window over the window. False (not handled) without a document.
constexpr std::uint16_t relationWindowCommand = 746;
bool runRelationWindowCommand(ProjectDocument* document, KitWindow* window);

}  // namespace modelyard
