#pragma once
// ModelBrowserWindow: a project document's classes, the chosen class's members and
// the descriptive text of the chosen one, side by side.

#include "document/ProjectDocumentWindow.h"
#include "kit/KitStaticControl.h"
#include "kit/KitString.h"
#include "ui/FormKeyRouter.h"
#include "ui/ItemDataList.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class ClassMember;
class EditorControl;
class ModelClass;
class ProjectDocument;

// A document has at most one (showModelBrowser; the layout file
// brings it back). The lists are filled again at every activation, so that they
// show the model as it is; the class and the member chosen last are chosen again
// when an entry of exactly their text is still there, and forgotten otherwise.
// Double clicks open the chosen item (ProjectDocument::openItem).
class ModelBrowserWindow : public WindowBase, public ProjectDocumentWindow {
public:
    static constexpr std::uint32_t titleText = 1418;
    static constexpr std::int32_t windowHelpId = 86;

    // Filled, placed as stored and shown.
    explicit ModelBrowserWindow(ProjectDocument& document);
    // Leaves the document, which then has no model browser.
    ~ModelBrowserWindow() override;
    ModelBrowserWindow(const ModelBrowserWindow&) = delete;
    ModelBrowserWindow& operator=(const ModelBrowserWindow&) = delete;

    void updateTitle() override;
    // The document's classes, no member, the fixed text.
    void fillClasses();
    // The selection of the class list, as the user's.
    void classChosen();
    void memberChosen();

    ProjectDocument* document() const { return document_; }
    ItemDataList& classList() { return classList_; }
    ItemDataList& memberList() { return memberList_; }
    EditorControl& textView() { return *textView_; }
    const KitString& rememberedClass() const { return rememberedClass_; }
    const KitString& rememberedMember() const { return rememberedMember_; }

    KitString profileName() const override;
    DocumentBase* shownDocument() const override;
    // Hides the window and leaves the document at once; the window goes once the
    // close request is over.
    bool close() override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize() override;

    // The layout file keeps the browser under keys of its own.
    std::int32_t layoutKind() const override { return -1; }
    const KitTopWindow& frame() const override { return *this; }
    // Filled again, the remembered entries chosen again.
    void refresh(int mode) override;
    void writeLayout(WindowLayoutWriter&) const override {}

private:
    long onClassSelected(void*);
    long onMemberSelected(void*);
    long onClassOpened(void*);
    long onMemberOpened(void*);
    // The chosen entries' items, none when nothing is chosen or the item went.
    ModelClass* chosenClass();
    ClassMember* chosenMember();
    void fillMembers(ModelClass& modelClass);
    void showText(const KitString& text);
    void refill();

    ProjectDocument* document_;
    KitLabel classLabel_;
    ItemDataList classList_;
    KitLabel memberLabel_;
    ItemDataList memberList_;
    KitLabel textLabel_;
    std::unique_ptr<EditorControl> textView_;
    std::int16_t columnLimit_ = 0;
    Size16 margin_;
    std::int16_t labelHeight_ = 0;
    KitString rememberedClass_;
    KitString rememberedMember_;
    FormKeyRouter keyRouter_;
    bool closing_ = false;
};

}  // namespace modelyard
