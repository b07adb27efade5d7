// Writes a small model file for the X test: a few classes, saved as the program saves.
//   x11_sample_model PATH
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitApplication.h"
#include "model/ModelClass.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    using namespace modelyard;
    if (argc != 2) {
        std::fputs("usage: x11_sample_model PATH\n", stderr);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char*> arguments = {argv[0], nullptr};
    int count = 1;
    KitApplication library(count, arguments.data());
    ProjectDocument document;
    for (const char* name : {"Customer", "Order", "OrderLine", "Product", "Invoice"}) {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
    }
    const bool saved = saveProjectFile(document, nullptr, argv[1]);
    document.setModified(false);
    return saved ? 0 : 1;
}
