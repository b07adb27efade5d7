#pragma once
// DocumentPrintJob, which prints the class graph of a graph view, and
// EntityDiagramPrintJob, which prints the entity diagram of an entity view.

#include "kit/KitFont.h"
#include "reports/PrintJob.h"

#include <cstdint>

namespace modelyard {

class DiagramArranger;
class DiagramView;
class EntityDiagram;
class ProjectDocument;

// The graph is laid out again for the printer, with its members and twice the
// spacing when doubleSpacing is set, top-down when alternativeArrangement is set
// too; afterwards the window's view lays it out for the screen again. Nodes are
// printed in the printer's font, which starts as the window's name font.
class DocumentPrintJob : public DiagramPrintJob {
public:
    static constexpr std::uint32_t titleText = 1527;

    // The window is the view whose graph is printed when it is a DiagramView.
    DocumentPrintJob(KitWindow* parentWindow, KitPrinter& printer, ProjectDocument& document,
                     DiagramArranger* arranger, bool doubleSpacing, bool alternativeArrangement);

    DiagramArranger* arranger() const { return arranger_; }

    KitString printDialogTitle() const override;
    KitString previewTitle() const override;
    void applyFont() override;
    std::int32_t preparePrintRun() override;
    std::int32_t finishPrintRun() override;

protected:
    KitString headerText() const override;
    void drawDiagram(KitOutputDevice& device) override;

private:
    ProjectDocument& document_;
    DiagramView* view_;
    DiagramArranger* arranger_;
    std::uint8_t doubleSpacing_;
    std::uint8_t alternativeArrangement_;
};

// The boxes keep their places; the printer's metrics give the cells, and so the
// extent that is cut into tiles. The printer's font is the window's name font;
// the labels are printed in a font as much larger or smaller than it as the
// window's label font is than its name font.
class EntityDiagramPrintJob : public DiagramPrintJob {
public:
    static constexpr std::uint32_t titleText = 1530;

    EntityDiagramPrintJob(KitWindow* parentWindow, KitPrinter& printer, ProjectDocument& document,
                          EntityDiagram& diagram);

    KitString printDialogTitle() const override;
    KitString previewTitle() const override;
    void applyFont() override;
    std::int32_t preparePrintRun() override;
    std::int32_t finishPrintRun() override;

protected:
    KitString headerText() const override;
    void drawDiagram(KitOutputDevice& device) override;

private:
    // The label font from the printer's current font.
    void scaleDiagramFont();
    void measurePrintExtent();

    ProjectDocument& document_;
    EntityDiagram& diagram_;
    KitFont diagramFont_;
    double fontRatio_ = 1.0;
};


// The document's title line, and the joiner and name of the view definition the
// window shows, when it shows one.
KitString diagramHeaderText(ProjectDocument& document, const DiagramView* view);

}  // namespace modelyard
