#include "document/RelationListWindow.h"

#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitScrollBar.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "ui/ProgramShell.h"
#include "ui/TableControl.h"

#include <algorithm>

namespace modelyard {
namespace {

// Room for about ten rows of three columns.
constexpr Size16 windowSize(480, 260);
// Down and to the right of the window it was asked from, so that both title bars show.
constexpr std::int16_t placementOffset = 40;
// The name column is as wide as the two class columns together.
constexpr std::uint16_t nameWeight = 2;

KitString className(const ModelClass* modelClass)
{
    return modelClass ? modelClass->qualifiedName().toKitString() : KitString();
}

}  // namespace

RelationListWindow::RelationListWindow(KitWindow* window, ProjectDocument& document)
    : KitTopWindow(nullptr, std::uint32_t(0x1F0u)),
      document_(&document),
      table_(std::make_unique<TableControl>(this, std::uint32_t(0)))
{
    setTitle(StringCatalog::kitText(titleText));
    setSize(windowSize);
    if (window) {
        Point16 origin = window->position();
        setPosition(Point16(static_cast<std::int16_t>(origin.getX() + placementOffset),
                            static_cast<std::int16_t>(origin.getY() + placementOffset)));
    }
    table_->setColumnCount(3);
    onResize();
    table_->show();
    refresh();
}

RelationListWindow::~RelationListWindow()
{
    if (document_)
        document_->forgetRelationWindow();
    table_.reset();
}

void RelationListWindow::refresh()
{
    TableControl& table = *table_;
    table.clear();
    table.addRow();
    table.setCell(0, 0, StringCatalog::kitText(nameCaptionText));
    table.setCell(0, 1, StringCatalog::kitText(firstCaptionText));
    table.setCell(0, 2, StringCatalog::kitText(secondCaptionText));
    if (!document_)
        return;
    for (ItemListIter it(document_->relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (!table.addRow())
            break;
        const ItemListControl::Index row = table.rowCount() - 1;
        table.setCell(row, 0, relation->displayName().toKitString());
        table.setCell(row, 1, className(relation->firstClass()));
        table.setCell(row, 2, className(relation->secondClass()));
    }
    table.invalidate();
}

bool RelationListWindow::close()
{
    // The close request is still being handled when this runs: the window goes
    // once it is over. It leaves the document at once, so that a document closed
    // in the meantime does not delete it a second time.
    if (closing_)
        return true;
    closing_ = true;
    hide();
    if (document_)
        document_->forgetRelationWindow();
    document_ = nullptr;
    programShell().postDeleteLater(this);
    return true;
}

void RelationListWindow::onResize()
{
    if (!table_)
        return;
    // The list's scroll bars sit outside it, along its right and bottom edges.
    const Size16 area = outputSizePixel();
    const std::int16_t bar = KitScrollBar::standardWidth();
    const std::int16_t width = std::max<std::int16_t>(static_cast<std::int16_t>(area.getWidth() - bar), 1);
    const std::int16_t height = std::max<std::int16_t>(static_cast<std::int16_t>(area.getHeight() - bar), 1);
    table_->setPosSize(Point16(0, 0), Size16(width, height));
    const auto part = static_cast<std::uint16_t>(width / (nameWeight + 2));
    table_->setColumnWidth(0, static_cast<std::uint16_t>(part * nameWeight));
    table_->setColumnWidth(1, part);
    table_->setColumnWidth(2, static_cast<std::uint16_t>(width - part * (nameWeight + 1)));
    table_->invalidate();
}

void RelationListWindow::onActivate()
{
    refresh();
}

bool runRelationWindowCommand(ProjectDocument* document, KitWindow* window)
{
    if (!document)
        return false;
    document->showRelationWindow(window);
    return true;
}

}  // namespace modelyard
