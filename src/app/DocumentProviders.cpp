#include "app/DocumentProviders.h"

#include "dialogs/FileCollectDialog.h"
#include "document/SourceFileQuestion.h"

namespace modelyard {
namespace {

bool askInCollectionDialog(KitWindow* owner, std::vector<DynString>& files, ProjectDocument& document,
                           const std::vector<DynString>* preset)
{
    FileCollectDialog dialog(owner, files, document, preset);
    return dialog.execute() == 1;
}

}  // namespace

void installDocumentProviders()
{
    setSourceFileQuestion(&askInCollectionDialog);
}

}  // namespace modelyard
