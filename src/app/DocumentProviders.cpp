#include "app/DocumentProviders.h"

#include "dialogs/FileCollectDialog.h"
#include "dialogs/MemberWindowDispatch.h"
#include "document/ClassWindows.h"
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

class ViewClassWindows final : public ClassWindows {
public:
    KitTopWindow* windowOf(const ModelClass& modelClass) override { return modelClass.classWindow(); }
    KitTopWindow* open(ModelClass& modelClass) override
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
    static ViewClassWindows windows;
    installClassWindows(&windows);
}

}  // namespace modelyard
