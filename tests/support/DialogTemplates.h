#pragma once
// ScopedDialogTemplates: dialogs built from a suite's own templates while it lives.

#include <string>

namespace modelyard {

// Templates are looked up first as <folder>/<id>.txt (a suite passes its
// data/dialogs folder); the compiled-in ones serve every other id.
class ScopedDialogTemplates {
public:
    explicit ScopedDialogTemplates(std::string folder);
    ~ScopedDialogTemplates();
    ScopedDialogTemplates(const ScopedDialogTemplates&) = delete;
    ScopedDialogTemplates& operator=(const ScopedDialogTemplates&) = delete;
};

}  // namespace modelyard
