#include "app/DocumentProviders.h"

#include "dialogs/FileCollectDialog.h"
#include "dialogs/MemberWindowDispatch.h"
#include "document/DocumentWindows.h"
#include "document/SourceFileQuestion.h"
#include "model/ModelClass.h"
#include "views/ClassWindow.h"

namespace modelyard {
namespace {

bool askInCollectionDialog(KitWindow* owner, std::vector<DynString>& files, ProjectDocument& document,
                           const std::vector<DynString>* preset)
{
    FileCollectDialog dialog(owner, files, document, preset);
    return dialog.execute() == 1;
}

class ViewDocumentWindows final : public DocumentWindows {
public:
    KitTopWindow* classWindow(const ModelClass& modelClass) override { return modelClass.classWindow(); }
    KitTopWindow* openClassWindow(ModelClass& modelClass) override
    {
        modelClass.openClassWindow();
        return modelClass.classWindow();
    }
};

}  // namespace

void installDocumentProviders()
{
    installMemberWindows();
    setSourceFileQuestion(&askInCollectionDialog);
    static ViewDocumentWindows windows;
    installDocumentWindows(&windows);
}

}  // namespace modelyard
