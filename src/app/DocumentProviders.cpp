/*
 * Puts the question which source files to read to the user in a dialog that works on the caller's
 * file list.
 */
#include "app/DocumentProviders.h"

#include "dialogs/FileCollectDialog.h"
#include "document/SourceFileQuestion.h"

namespace modelyard {
namespace {

class CollectionDialogQuestion final : public SourceFileQuestion {
public:
    bool ask(KitWindow* owner, std::vector<DynString>& files, ProjectDocument& document,
             const std::vector<DynString>* preset) override
    {
        FileCollectDialog dialog(owner, files, document, preset);
        // End code 1 alone means yes; a different code makes the answer false.
        return dialog.execute() == 1;
    }
};

}  // namespace

void installDocumentProviders()
{
    static CollectionDialogQuestion question;
    installSourceFileQuestion(&question);
}

}  // namespace modelyard
