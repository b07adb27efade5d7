#pragma once
// The application's printer writing to a PDF file for the view tests, with the
// print dialog answered by its print button (or Cancel) and the runs counted.

#include "app/Application.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrinter.h"
#include "reports/PrintDialog.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace modelyard {

class PrintCapture {
public:
    explicit PrintCapture(std::string pdf)
        : pdfPath(std::move(pdf)),
          runner_([this](KitModal& modal) -> std::uint16_t {
              auto* dialog = dynamic_cast<PrintDialog*>(modal.modalDialog());
              if (!dialog) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              ++dialogRuns;
              (cancel ? dialog->cancelButton2 : dialog->pushButton4).click();
              return dialog->endCode();
          })
    {
        auto printer = std::make_unique<KitPrinter>();
        printer->setPdfFile(KitFileEntry(KitString(pdfPath.c_str())));
        Application::instance().setPrinter(std::move(printer));
    }
    ~PrintCapture() { Application::instance().setPrinter(nullptr); }
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    // The printed file's text through pdftotext; empty (and the test skipped by the
    // caller) when the program is missing.
    static bool canReadBack() { return !findProgram("pdftotext").empty(); }
    std::string textOf(const std::string& textPath) const
    {
        std::string output;
        EXPECT_EQ(runProgram({"pdftotext", pdfPath, textPath}, output), 0) << output;
        return readTextFile(textPath);
    }

    std::string pdfPath;
    int dialogRuns = 0;
    bool cancel = false;

private:
    KitScopedModalRunner runner_;
};

}  // namespace modelyard
