/*
 * Shows a project document's classes in a list on the left, the chosen class's members at the
 * upper right, and below them the report text of the latest choice. A choice travels from a list's
 * select handler through classChosen or memberChosen, which check the entry against the document
 * before using it, to showText. Activation and refresh both go through refill, which rebuilds the
 * lists and looks up the remembered texts of the last choices. There classChosen must run before
 * the member is looked up, because it is what fills the member list.
 */
#include "views/ModelBrowserWindow.h"

#include "document/DocumentShell.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "views/GoToItem.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "ui/ProgramShell.h"
#include "views/DeferredClose.h"
#include "views/ViewShell.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textClassLabel = 1414;
constexpr std::uint32_t textMemberLabel = 1415;
constexpr std::uint32_t textTextLabel = 1416;
constexpr std::uint32_t helpClassList = 1640;
constexpr std::uint32_t helpMemberList = 1641;
constexpr std::uint32_t helpTextView = 1642;

constexpr std::uint32_t styleLabel = 256;
constexpr std::uint32_t styleClassList = 12545;
constexpr std::uint32_t styleMemberList = 12289;
constexpr std::uint32_t styleTextView = 12417;

// Shown while no class, or no member, is chosen.
constexpr const char* nothingChosenText = "";
constexpr const char* sampleText = "Xx";
constexpr std::int16_t columnLimitInSamples = 20;
// Labels are this many sample heights tall (in tenths).
constexpr int labelHeightTenths = 14;
constexpr Size16 initialSize(760, 520);

// The layout is computed in int and narrowed here, so an oversized value stops at the edge of the
// range instead of wrapping: 40000 becomes 32767, not a negative width.
std::int16_t at16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace

ModelBrowserWindow::ModelBrowserWindow(ProjectDocument& document)
    : WindowBase(programShell().programProfile()),
      document_(&document),
      classLabel_(this, styleLabel),
      classList_(this, styleClassList),
      memberLabel_(this, styleLabel),
      memberList_(this, styleMemberList),
      textLabel_(this, styleLabel),
      textView_(std::make_unique<EditorControl>(this, styleTextView))
{
    updateTitle();
    classLabel_.setText(StringCatalog::kitText(textClassLabel));
    memberLabel_.setText(StringCatalog::kitText(textMemberLabel));
    textLabel_.setText(StringCatalog::kitText(textTextLabel));
    classList_.control().setHelpText(StringCatalog::kitText(helpClassList));
    memberList_.control().setHelpText(StringCatalog::kitText(helpMemberList));
    textView_->setHelpText(StringCatalog::kitText(helpTextView));
    textView_->setReadOnly(true);
    textView_->setWordLookupHandler(goToItemHandler(*document_));
    classList_.swapSelectHandler(Delegate::to<&ModelBrowserWindow::onClassSelected>(this));
    memberList_.swapSelectHandler(Delegate::to<&ModelBrowserWindow::onMemberSelected>(this));
    classList_.swapDoubleClickHandler(Delegate::to<&ModelBrowserWindow::onClassOpened>(this));
    memberList_.swapDoubleClickHandler(Delegate::to<&ModelBrowserWindow::onMemberOpened>(this));

    // The layout scales with the font. A sample 14 wide and 16 high gives a column limit of 280,
    // margins of 7 and 8, and labels 16 * 14 / 10 = 22 high.
    const Size16 sample = textSize(KitString(sampleText));
    columnLimit_ = at16(sample.getWidth() * columnLimitInSamples);
    margin_ = Size16(at16(sample.getWidth() / 2), at16(sample.getHeight() / 2));
    labelHeight_ = at16(sample.getHeight() * labelHeightTenths / 10);

    fillClasses();
    setSize(initialSize);
    loadPlacement();
    onResize();
    classLabel_.show();
    classList_.control().show();
    memberLabel_.show();
    memberList_.control().show();
    textLabel_.show();
    static_cast<KitWindow&>(*textView_).show();
    show();
}

ModelBrowserWindow::~ModelBrowserWindow()
{
    hide();
    // The key router is installed only between activation and deactivation, so the flag tells
    // whether there is anything to take back here.
    if (activeFlag_)
        keyRouter_.uninstall();
    if (document_)
        document_->forgetModelBrowser(this);
}

DocumentBase* ModelBrowserWindow::shownDocument() const
{
    return document_;
}

KitString ModelBrowserWindow::profileName() const
{
    return KitString("ModelBrowser");
}

void ModelBrowserWindow::updateTitle()
{
    setTitle(StringCatalog::kitText(titleText));
}

bool ModelBrowserWindow::close()
{
    return closeDeferred(*this, closing_, document_, [this](ProjectDocument& document) { document.forgetModelBrowser(this); });
}

void ModelBrowserWindow::showText(const KitString& text)
{
    textView_->setText(text);
}

// Leaves the remembered texts alone, because refill calls this first and then searches the new
// entries for them.
void ModelBrowserWindow::fillClasses()
{
    classList_.clear();
    if (document_)
        document_->fillClassChoices(classList_, false);
    memberList_.clear();
    showText(KitString(nothingChosenText));
}

ModelClass* ModelBrowserWindow::chosenClass()
{
    const std::uint16_t row = classList_.selectedPos();
    auto* modelClass = row == ItemDataList::npos ? nullptr : static_cast<ModelClass*>(classList_.dataAt(row));
    // Only the address is compared: an entry whose class went is never followed.
    return modelClass && document_ && document_->classes().find(modelClass) ? modelClass : nullptr;
}

ClassMember* ModelBrowserWindow::chosenMember()
{
    const std::uint16_t row = memberList_.selectedPos();
    auto* member = row == ItemDataList::npos ? nullptr : static_cast<ClassMember*>(memberList_.dataAt(row));
    if (!member || !document_)
        return nullptr;
    // The entry's pointer may be stale, so it is looked for by address in the members of every
    // class and is returned only when one still holds it. advance() hands out the class and moves
    // on, hence the empty step of the loop.
    for (ItemListIter it(document_->classes()); it.valid();)
        if (static_cast<ModelClass*>(it.advance())->members().find(member))
            return member;
    return nullptr;
}

void ModelBrowserWindow::classChosen()
{
    ModelClass* modelClass = chosenClass();
    if (!modelClass) {
        memberList_.clear();
        showText(KitString(nothingChosenText));
        return;
    }
    // Only the class text is stored here. The remembered member stays as it was, since refill
    // still needs it after this call.
    rememberedClass_ = classList_.selectedText();
    fillMembers(*modelClass);
    showText(modelClass->reportText().toKitString());
}

void ModelBrowserWindow::fillMembers(ModelClass& modelClass)
{
    memberList_.clear();
    // document_ needs no test: the class comes from chosenClass, which returns none without a
    // document. onClassOpened and onMemberOpened rely on the same rule.
    modelClass.fillMemberChoices(memberList_, document_->viewSettings());
}

void ModelBrowserWindow::memberChosen()
{
    ClassMember* member = chosenMember();
    if (!member) {
        showText(KitString(nothingChosenText));
        return;
    }
    rememberedMember_ = memberList_.selectedText();
    showText(member->reportText().toKitString());
}

long ModelBrowserWindow::onClassSelected(void*)
{
    classChosen();
    return 1;
}

long ModelBrowserWindow::onMemberSelected(void*)
{
    memberChosen();
    return 1;
}

long ModelBrowserWindow::onClassOpened(void*)
{
    if (ModelClass* modelClass = chosenClass())
        document_->openItem(modelClass->declarationUnit());
    return 1;
}

long ModelBrowserWindow::onMemberOpened(void*)
{
    if (ClassMember* member = chosenMember())
        document_->openItem(member->declarationUnit());
    return 1;
}

void ModelBrowserWindow::refill()
{
    fillClasses();
    if (rememberedClass_.isEmpty())
        return;
    const std::uint16_t classRow = classList_.entryPos(rememberedClass_);
    // Without the class its member cannot be found either, so both texts are forgotten. When just
    // the member is missing, further down, the class stays chosen and its text stays on show.
    if (classRow == ItemDataList::npos) {
        rememberedClass_ = KitString();
        rememberedMember_ = KitString();
        return;
    }
    classList_.selectPos(classRow);
    classChosen();
    if (rememberedMember_.isEmpty())
        return;
    const std::uint16_t memberRow = memberList_.entryPos(rememberedMember_);
    if (memberRow == ItemDataList::npos) {
        rememberedMember_ = KitString();
        return;
    }
    memberList_.selectPos(memberRow);
    memberChosen();
}

void ModelBrowserWindow::refresh(int)
{
    refill();
}

void ModelBrowserWindow::onActivate()
{
    setHelpId(windowHelpId);
    WindowBase::onActivate();
    // A repeated activation stops here, so the router is installed once per active period and the
    // lists are not rebuilt under the user's selection. onDeactivate clears the flag again.
    if (activeFlag_ || !document_)
        return;
    activeFlag_ = 1;
    keyRouter_.install();
    documentShell().setCurrentDocument(document_);
    if (isShown())
        viewShell().ensureMenuKind7();
    refill();
}

void ModelBrowserWindow::onDeactivate()
{
    if (activeFlag_) {
        activeFlag_ = 0;
        keyRouter_.uninstall();
    }
    WindowBase::onDeactivate();
}

void ModelBrowserWindow::onResize()
{
    if (isMinimised())
        return;
    const Size16 area = outputSizePixel();
    const int width = area.getWidth();
    const int height = area.getHeight();
    const int mx = margin_.getWidth();
    const int my = margin_.getHeight();
    const int label = labelHeight_;
    // The class column takes a quarter of the width up to the limit: 760 pixels with a limit of
    // 280 give 190, while 1600 give 280 and leave the rest to the right side.
    const int column = std::min<int>(width / 4, columnLimit_);
    classLabel_.setPosSize(Point16(at16(mx), at16(my)), Size16(at16(column), at16(label)));
    classList_.control().setPosSize(Point16(at16(mx), at16(my + label)),
                                    Size16(at16(column), at16(std::max(height - 2 * my - label, 1))));
    const int right = mx + column + mx;
    const int rightWidth = std::max(width - right - mx, 1);
    // Three margins are taken off: above, between and below the two halves. With height 520,
    // margin 8 and label 22, half is 248, the member list is 226 high, the lower half starts at
    // 264 and the text view is 226 high too. The lower bound of label + 1 keeps the member list at
    // least one pixel high in a tiny window.
    const int half = std::max((height - 3 * my) / 2, label + 1);
    memberLabel_.setPosSize(Point16(at16(right), at16(my)), Size16(at16(rightWidth), at16(label)));
    memberList_.control().setPosSize(Point16(at16(right), at16(my + label)),
                                     Size16(at16(rightWidth), at16(half - label)));
    const int lower = my + half + my;
    textLabel_.setPosSize(Point16(at16(right), at16(lower)), Size16(at16(rightWidth), at16(label)));
    textView_->setPosSize(Point16(at16(right), at16(lower + label)),
                          Size16(at16(rightWidth), at16(std::max(height - lower - label - my, 1))));
    WindowBase::onResize();
}

}  // namespace modelyard
