#pragma once
// Kit-private: a KitPrinter's set-up as a Qt printer, for the printer dialog.
// Only the Kit's own .cpp files include this header.

#include "kit/KitPrinter.h"

#include <memory>

class QPrinter;

namespace modelyard {

// A Qt printer with the printer's output, paper and orientation.
std::unique_ptr<QPrinter> kitQtPrinterOf(const KitPrinter& printer);
// Takes the output, paper and orientation of a Qt printer.
void kitApplyQtPrinter(KitPrinter& printer, const QPrinter& setUp);

}  // namespace modelyard
