#pragma once
// What the print dialog and the report output dialog share: the printer and its
// font as fixed texts, the printer set-up that keeps the font's size, and the
// checks and storing of the page choice (all pages or ranges, the first number).

#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

class KitLabel;
class KitTextField;
class KitWindow;
class PrintJob;

struct PageChoiceTexts {
    static constexpr std::uint32_t noRangesText = 11002;
    static constexpr std::uint32_t badRangesText = 11003;
    static constexpr std::uint32_t badFirstPageText = 11004;
    static constexpr std::int32_t noRangesHelp = 3222;
    static constexpr std::int32_t badRangesHelp = 3223;
    static constexpr std::int32_t badFirstPageHelp = 3224;
    static constexpr std::uint32_t noPrinterText = 1667;
    static constexpr std::int32_t noPrinterHelp = 3169;
    static constexpr std::int32_t noPrinterPreviewHelp = 3170;
    // Between the font's name and its height.
    static constexpr const char* fontJoiner = ", ";
};

// The printer's name and its font (name, joiner, height in points).
void showPrinterTexts(PrintJob& job, KitLabel& printerName, KitLabel& printerFont);
// The set-up dialog; the printer's font keeps its size in points on the new device.
void runPrinterSetupKeepingFont(PrintJob& job, KitWindow* parent);
// The notice that no printer is there (help by button); false when there is one.
bool reportNoPrinter(PrintJob& job, KitWindow* parent, bool preview);
// Ranges (when chosen) that are there and read, and a first page number of decimal
// digits; each failure in an error box over the parent, with the focus on its field.
bool validatePageChoice(KitWindow* parent, bool rangesChosen, KitTextField& ranges, KitTextField& firstPage);
void storePageChoice(PrintJob& job, bool rangesChosen, const KitTextField& ranges, const KitTextField& firstPage);

}  // namespace modelyard
