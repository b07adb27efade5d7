/*
 * Keeps a class of the model in step with what refers to it: its holding member, its modules, the
 * document's index and views, its window and the inheritance entries of other classes. Naming and
 * nesting go through updateFullName, which builds on the full name stored in the outer class, so
 * an outer class has to be named before the ones nested in it. Member lookups share one
 * first-match helper, while lookups of inheritance entries also leave the list's cursor on the
 * entry found, and the deleting and moving steps act on that cursor. Changes travel down the
 * derived entries, first to open windows and then to the marker flags. Destruction and the move to
 * another document cut these links while the old name and document are still in place.
 */
#include "model/ModelClass.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassLinkWalk.h"
#include "model/ClassMember.h"
#include "model/ItemWindows.h"
#include "model/MemberTypeCode.h"
#include "model/ModelTexts.h"
#include "model/ViewDefinition.h"

#include <cstring>
#include <unordered_set>
#include <vector>

namespace modelyard {
namespace {

// The classes that have a class window, over every document.
std::size_t openClassWindows = 0;

// The name that new operations and views get; never an operation to look up.
constexpr std::uint32_t textNewItemName = 1132;

// Code items sort by the first characters of their names only.
constexpr std::size_t codeItemKeyLength = 199;

// Null means that there is no dot, which differs from an empty rest: "a.b.C" gives "C", "a." gives
// "" and "C" gives null.
const char* afterLastDot(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : nullptr;
}

// The iterator has already moved past the entry when it matches, so the list's own cursor is
// placed by the separate find. dropMirrorRefs and moveDerived delete or detach at that cursor
// right after the call.
BaseClassRef* findRef(ItemList& refs, const ModelClass* target)
{
    for (ItemListIter it(refs); it.valid();) {
        auto* ref = static_cast<BaseClassRef*>(it.advance());
        if (ref->targetClass() == target) {
            refs.find(ref);
            return ref;
        }
    }
    return nullptr;
}

// Deletes the entries of the other class's list that point at this class.
void dropMirrorRefs(ItemList& refs, const ModelClass* target)
{
    // The search starts afresh after each deletion, so several entries for the same class all go
    // and no iterator stands on a deleted one.
    while (findRef(refs, target))
        refs.deleteCurrent();
}

bool hasName(const ClassMember& member, const char* name)
{
    // Most members of a class differ from the name in their first character: the
    // name is compared before anything else of a member.
    const char* own = member.nameRef().chars();
    // A null name counts as an empty one and so matches a member without a name.
    const char* wanted = name ? name : "";
    return own[0] == wanted[0] && std::strcmp(own, wanted) == 0;
}

// Hands the test one member at a time in list order and stops at the first that passes; null when
// none does. The yes-or-no questions below use the pointer itself as their answer.
template <class Test>
ClassMember* firstMember(ItemList& members, Test test)
{
    for (ItemListIter it(members); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (test(*member))
            return member;
    }
    return nullptr;
}

}  // namespace

ModelClass::ModelClass(DocumentBase* document) : ModelClass(document, nullptr) {}

// Without a document the texts stay empty and the assigned item null. A class made with a named
// holding member gets its full name and its index entry at once through updateFullName; one made
// without a holder has no name yet and stays out of the index until it is named.
ModelClass::ModelClass(DocumentBase* document, ClassMember* holdingMember)
    : comment_(document ? document->newClassTextA() : DynString()),
      secondComment_(document ? document->newClassTextB() : DynString()),
      holdingMember_(holdingMember),
      declarationUnit_(this, nullptr),
      document_(document),
      assignedItem_(document ? document->firstItem() : nullptr)
{
    if (document_)
        document_->stampClassTime();
    updateFullName();
}

ModelClass::~ModelClass()
{
    // Its window goes first: it must hear of no member that goes with the class.
    itemWindows().deleteClassWindow(classWindow_);
    closeDialogs();
    // Has to come before the holding member and the document's lists are touched: the index holds
    // the class under its full name, which must still be the registered one.
    unregisterName();
    declarationUnit_.setModule(nullptr);
    assignSecondModule(nullptr);
    if (ClassMember* holder = holdingMember_) {
        // Both sides of the link are cut before the delete, so the holder is destroyed with no
        // nested class to reach back to.
        holdingMember_ = nullptr;
        holder->setNestedClass(nullptr);
        delete holder;
    }
    if (document_) {
        // The notice goes out while the class still has its members and its place in the
        // document's class list.
        document_->notifyClassChange(this, true);
        for (ItemListIter it(document_->views()); it.valid();)
            static_cast<ViewDefinition*>(it.advance())->removeClass(this);
        document_->onClassRemoved(this);
        // find sets the cursor and detachCurrent takes the entry out without deleting it; deleting
        // here would destroy this class a second time.
        if (document_->classes().find(this))
            document_->classes().detachCurrent();
        if (document_->analysedClasses().find(this))
            document_->analysedClasses().detachCurrent();
    }
    // While the whole document goes, every class goes with it and none may reach another.
    if (!document_ || !document_->isClosing()) {
        for (ItemListIter it(baseRefs_); it.valid();) {
            if (ModelClass* base = static_cast<BaseClassRef*>(it.advance())->targetClass())
                dropMirrorRefs(base->derivedRefs_, this);
        }
        for (ItemListIter it(derivedRefs_); it.valid();) {
            if (ModelClass* derived = static_cast<BaseClassRef*>(it.advance())->targetClass())
                dropMirrorRefs(derived->baseRefs_, this);
        }
    }
    // An entry can stand on one side only (a damaged file, an unfinished edit): every
    // other class of the document drops what still refers to this one, or its own
    // destruction would reach this class after it is gone.
    if (document_ && !document_->isClosing()) {
        for (ItemListIter it(document_->classes()); it.valid();) {
            auto* other = static_cast<ModelClass*>(it.advance());
            dropMirrorRefs(other->baseRefs_, this);
            dropMirrorRefs(other->derivedRefs_, this);
        }
    }
    members_.deleteAll();
    codeItems_.deleteAll();
    placements_.deleteAll();
}

void ModelClass::moveToDocument(DocumentBase* document)
{
    // Read before the steps below cut the links; takeLinksNamedAs needs them at the end to find
    // the items of the same names in the new document.
    const NamedValue* kind = assignedItem_;
    SourceModule* module = declarationUnit_.module();
    SourceModule* second = secondModule_;
    itemWindows().deleteClassWindow(classWindow_);
    closeDialogs();
    // Must run while document_ is still the old document and the full name unchanged, or the old
    // index would keep an entry for a class that has left.
    unregisterName();
    if (document_) {
        for (ItemListIter it(document_->views()); it.valid();)
            static_cast<ViewDefinition*>(it.advance())->removeClass(this);
        if (document_->classes().find(this))
            document_->classes().detachCurrent();
        if (document_->analysedClasses().find(this))
            document_->analysedClasses().detachCurrent();
    }
    placements_.deleteAll();
    codeItems_.deleteAll();
    declarationUnit_.leaveDocument();
    assignSecondModule(nullptr);
    // As a new class of the document: no name yet, the view flags clear.
    document_ = document;
    // With the name empty, the next setNameAlone counts as a first naming, and it looks for a
    // module only if takeLinksNamedAs has not set one.
    name_.clear();
    showMembers_ = 0;
    derivedCollapsed_ = 0;
    visitCount_ = 0;
    markerFlag_ = 0;
    if (document_)
        document_->stampClassTime();
    updateFullName();
    takeLinksNamedAs(kind, module, second);
}

// This class is named first, because each nested class builds its full name from the one stored
// here. Renaming "A" to "B" gives the nested "A::X" its own name "X" again, which turns its full
// name into "B::X", and the recursion then does the same for the classes inside X.
void ModelClass::setName(const char* name)
{
    setNameAlone(name);
    for (ItemListIter it(members_); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (member->effectiveTypeCode() == MemberTypeCode::nestedClass && member->nestedClass())
            member->nestedClass()->setName(member->nameRef().chars());
    }
}

void ModelClass::setNameAlone(const char* name)
{
    // Read before the assignment, since it decides below whether this is a first naming. It looks
    // at name_ itself, not at the holder's name.
    const bool wasEmpty = name_.length() == 0;
    name_.assignChars(name);
    if (holdingMember_)
        holdingMember_->setName(name);
    // A class that already had a name, already has a module or is nested skips this. Otherwise a
    // class first named "Order" joins the module "Order", or a copy of the default module made
    // under that name.
    if (wasEmpty && document_ && !declarationUnit_.module() && !isNested()) {
        SourceModule* module = document_->findModule(name_.chars());
        if (!module) {
            module = SourceModule::cloneFrom(*document_->ensureDefaultModule(), name_.chars());
            module->clearFileKindFlag();
        }
        declarationUnit_.setModule(module);
    }
    // Comes after the holder has been renamed, because the full name of a held class is built from
    // the holder's name.
    updateFullName();
}

// The holder's name wins while there is a holder. name_ serves a top-level class, a class whose
// holder is pending and one whose holder was taken away.
const DynString& ModelClass::nameRef() const
{
    return holdingMember_ ? holdingMember_->nameRef() : name_;
}

void ModelClass::copyNameBounded(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return;
    // strncpy writes no terminator when the name fills the space, hence the explicit zero after
    // it. With a size of 8, "Customer" becomes "Custome".
    std::strncpy(buffer, name().chars(), size - 1);
    buffer[size - 1] = '\0';
}

DynString ModelClass::simpleName() const
{
    return DynString::fromChars(simpleNameChars());
}

const char* ModelClass::simpleNameChars() const
{
    const char* whole = nameRef().chars();
    const char* simple = afterLastDot(whole);
    return simple ? simple : whole;
}

DynString ModelClass::packagePart() const
{
    DynString whole = name();
    const char* simple = afterLastDot(whole.chars());
    if (!simple)
        return DynString();
    // The string ends where the last dot stood: in "a.b.C" the simple name starts at index 4, so
    // index 3 is overwritten and "a.b" remains.
    whole.charAt(std::int32_t(simple - 1 - whole.chars())) = '\0';
    return whole;
}

// The class leaves the index before fullName_ changes and enters it again afterwards, so the entry
// always matches the stored text. With an outer class "Shop" and the name "Item" the result is
// "Shop::Item". Classes nested in this one are not updated here; setName does that.
void ModelClass::updateFullName()
{
    unregisterName();
    ModelClass* outer = outerClass();
    if (outer) {
        fullName_ = outer->fullName_;
        fullName_.appendChars(nestedSeparator);
        fullName_.append(nameRef());
    } else {
        fullName_ = nameRef();
    }
    registerName();
}

void ModelClass::registerName()
{
    // The flag makes a repeated call harmless, and a class with an empty full name is never
    // entered.
    if (!document_ || nameRegistered_ || fullName_.length() == 0)
        return;
    document_->indexClass(this);
    nameRegistered_ = 1;
}

void ModelClass::unregisterName()
{
    if (!document_ || !nameRegistered_)
        return;
    document_->unindexClass(this);
    nameRegistered_ = 0;
}

// Gives the class its holder or takes it away. The holder's name is copied into name_, so the
// class still has a name once the holder is gone. Passing null to a class that was not pending
// leaves its full name and index entry as they were until the next updateFullName.
void ModelClass::setHoldingMember(ClassMember* member)
{
    const bool wasPending = holderPending_ != 0;
    holderPending_ = 0;
    holdingMember_ = member;
    if (member) {
        declarationUnit_.setModule(nullptr);
        name_ = member->nameRef();
    }
    if (member || wasPending)
        updateFullName();
}

// Until setHoldingMember supplies the holder, isNested answers true while outerClass answers null.
// The class therefore gets no module, and its full name is its own name without a prefix.
void ModelClass::markHolderPending()
{
    holdingMember_ = nullptr;
    holderPending_ = 1;
    declarationUnit_.setModule(nullptr);
    updateFullName();
}

ModelClass* ModelClass::outerClass() const
{
    return holdingMember_ ? holdingMember_->ownerClass() : nullptr;
}

bool ModelClass::isOuterOf(const ModelClass* other) const
{
    // The search begins one level above the other class, so a class is not its own outer class,
    // and a null argument gives false.
    for (const ModelClass* outer = other ? other->outerClass() : nullptr; outer; outer = outer->outerClass()) {
        if (outer == this)
            return true;
    }
    return false;
}

ModelClass* ModelClass::outermostClass()
{
    ModelClass* outermost = this;
    while (ModelClass* outer = outermost->outerClass())
        outermost = outer;
    return outermost;
}

// A class whose holder is pending counts as its own outermost class and has no module, so the
// answer for it is null either way.
SourceModule* classModule(ModelClass* modelClass, bool outermost)
{
    if (!modelClass)
        return nullptr;
    ModelClass* declaring = outermost ? modelClass->outermostClass() : modelClass;
    return declaring->declarationUnit().module();
}

void ModelClass::setModule(SourceModule* module)
{
    declarationUnit_.setModule(isNested() ? nullptr : module);
}

void ModelClass::relinkModule(SourceModule* module)
{
    if (!isNested())
        declarationUnit_.moveToEnd(module);
}

// An existing second module is returned whatever `create` says. When one has to be made for a
// nested class, the request climbs to the outermost class, which makes it under its own name plus
// the suffix; each class on the way back keeps the same module and joins its list.
SourceModule* ModelClass::secondModule(bool create)
{
    if (secondModule_ || !create || !document_)
        return secondModule_;
    if (ModelClass* outer = outerClass()) {
        assignSecondModule(outer->secondModule(true));
        return secondModule_;
    }
    DynString moduleName = name();
    moduleName.appendChars(ModelText::definitionModuleSuffix);
    assignSecondModule(SourceModule::cloneFrom(*document_->ensureDefaultModule(), moduleName.chars()));
    return secondModule_;
}

void ModelClass::assignSecondModule(SourceModule* module)
{
    // Without this return, assigning the same module again would take the class out of its list
    // and put it back at the end.
    if (module == secondModule_)
        return;
    if (secondModule_ && secondModule_->secondModuleClasses().find(this))
        secondModule_->secondModuleClasses().detachCurrent();
    secondModule_ = module;
    if (module)
        module->secondModuleClasses().append(this);
}

// The comparison uses the outermost class's module, so it holds for nested classes too. A refused
// module changes nothing: the earlier second module stays. forgetSecondModule clears it without
// this test.
void ModelClass::setSecondModule(SourceModule* module)
{
    if (isTemplate() || module != classModule(this, true))
        assignSecondModule(module);
}

ClassMember* ModelClass::findMember(const char* name, std::int32_t code)
{
    return firstMember(members_, [&](const ClassMember& member) {
        return hasName(member, name) && member.effectiveTypeCode() == code;
    });
}

ClassMember* ModelClass::findAttribute(const char* name)
{
    return firstMember(members_, [&](const ClassMember& member) {
        if (!hasName(member, name))
            return false;
        const std::int32_t code = member.effectiveTypeCode();
        // Any other code passes, so an include member of that name is found as well.
        return code != MemberTypeCode::operation && code != MemberTypeCode::nestedClass;
    });
}

ClassMember* ModelClass::findOperation(const char* name)
{
    return findMember(name, MemberTypeCode::operation);
}

ClassMember* ModelClass::findOperationLike(const char* name, const char*, const ParameterList& parameters,
                                           std::uint8_t operationFlagB)
{
    // Operations still bearing the name given to new ones are never matched, so one freshly added
    // operation is not mistaken for another.
    if (std::strcmp(StringCatalog::text(textNewItemName).chars(), name ? name : "") == 0)
        return nullptr;
    return firstMember(members_, [&](const ClassMember& member) {
        // Any nonzero flag counts as set: 1 and 2 ask for the same operations.
        return hasName(member, name) && member.effectiveTypeCode() == MemberTypeCode::operation &&
               member.operationFlagB() == (operationFlagB != 0) && member.sameSignatureAs(parameters);
    });
}

ClassMember* ModelClass::firstMemberOfCode(std::int32_t code)
{
    return firstMember(members_, [&](const ClassMember& member) { return member.effectiveTypeCode() == code; });
}

ClassMember* ModelClass::defaultConstructor()
{
    return firstMember(members_, [](const ClassMember& member) {
        return member.isConstructor() && member.parameterText(false).length() == 0;
    });
}

ClassMember* ModelClass::findIncludeMember(const SourceModule* module)
{
    return firstMember(members_, [&](const ClassMember& member) {
        return member.effectiveTypeCode() == MemberTypeCode::include && member.includedModule() == module;
    });
}

// Compares the class pointer and not the name, so another nested class of the same name is not
// taken for this one.
ClassMember* ModelClass::findHoldingMemberOf(const ModelClass* nested)
{
    return firstMember(members_, [&](const ClassMember& member) {
        return member.effectiveTypeCode() == MemberTypeCode::nestedClass && member.nestedClass() == nested;
    });
}

void ModelClass::removeMember(ClassMember* member)
{
    if (member && members_.find(member))
        members_.deleteCurrent();
}

void ModelClass::addCodeItem(ClassCodeItem* item)
{
    // Answers -1 only when the added name is strictly smaller, and 0 otherwise. Adding "b" to a,
    // b, c gives 0 against a and b and -1 against c, so it lands between b and c. The comparison
    // is by bytes, so case matters.
    codeItems_.insertOrdered(item, [](ObjectBase* added, ObjectBase* present) {
        return std::strncmp(static_cast<ClassCodeItem*>(added)->name().chars(),
                            static_cast<ClassCodeItem*>(present)->name().chars(), codeItemKeyLength) < 0
                   ? -1
                   : 0;
    });
    item->setOwnerClass(this);
}

bool ModelClass::hasContainerMember()
{
    return firstMember(members_, [](const ClassMember& member) { return member.multiplicityIsTypedef(); });
}

bool ModelClass::hasInitialisedAttribute()
{
    return firstMember(members_, [](const ClassMember& member) {
        // Only operations and static members are ruled out; a member of any other code counts once
        // it has an initial value.
        return member.effectiveTypeCode() != MemberTypeCode::operation && !member.isStatic() &&
               member.initialValue().length() != 0;
    });
}

// Writes this class's side only; the caller adds the mirror to the base with addDerivedRef.
void ModelClass::addBaseRef(ModelClass* base, std::uint8_t flag, std::int32_t access, const char* name,
                            std::int32_t option)
{
    auto* ref = new BaseClassRef(base, flag, access, name);
    ref->setOption(option);
    baseRefs_.append(ref);
    // A null member means that the inherited members as a whole may differ: open windows of this
    // class and of those below are told, and the marker flags are left alone.
    memberChanged(nullptr, false);
}

void ModelClass::addDerivedRef(ModelClass* derived, std::uint8_t flag, std::int32_t access, const char* name,
                               std::int32_t option)
{
    auto* ref = new BaseClassRef(derived, flag, access, name);
    ref->setOption(option);
    derivedRefs_.append(ref);
}

BaseClassRef* ModelClass::findBaseRef(const ModelClass* target)
{
    return findRef(baseRefs_, target);
}

BaseClassRef* ModelClass::findDerivedRef(const ModelClass* target)
{
    return findRef(derivedRefs_, target);
}

// Moves an existing entry without making a new one. The anchor is looked up after the moving entry
// has left the list, so an anchor that is missing, or that was the moving entry itself, sends the
// entry to the end. With A, B, C, moving A after C leaves B, C, steps the cursor past C and
// appends, giving B, C, A.
void ModelClass::moveDerived(const ModelClass* moving, const ModelClass* anchor, bool after)
{
    BaseClassRef* ref = findRef(derivedRefs_, moving);
    if (!ref)
        return;
    derivedRefs_.detachCurrent();
    BaseClassRef* anchorRef = findRef(derivedRefs_, anchor);
    if (!anchorRef) {
        derivedRefs_.append(ref);
        return;
    }
    if (after)
        derivedRefs_.advanceCursor();
    if (derivedRefs_.hasCurrent())
        derivedRefs_.insertBeforeCurrent(ref);
    else
        derivedRefs_.append(ref);
}

void ModelClass::moveDerivedBefore(const ModelClass* moving, const ModelClass* anchor)
{
    moveDerived(moving, anchor, false);
}

void ModelClass::moveDerivedAfter(const ModelClass* moving, const ModelClass* anchor)
{
    moveDerived(moving, anchor, true);
}

// Each class is asked once, so that base links that form a cycle (a model file or a
// source analysis may make them) end the search.
bool ModelClass::optionInherited() const
{
    return walkOnce(this, baseLinksOf,
                    [](ModelClass* modelClass) { return modelClass->optionWord() != 0; });
}

ViewPlacement* ModelClass::placementIn(const ViewDefinition* view)
{
    for (ItemListIter it(placements_); it.valid();) {
        auto* placement = static_cast<ViewPlacement*>(it.advance());
        if (placement->view == view)
            return placement;
    }
    return nullptr;
}

// The count changes only between no window and some window; replacing one window by another, or
// clearing twice, leaves it alone. Adding -1 to the unsigned count wraps around and so subtracts
// one, taking 3 to 2. memberChanged skips its window walk when the count is zero.
void ModelClass::setClassWindow(ClassWindow* window)
{
    if ((classWindow_ != nullptr) != (window != nullptr))
        openClassWindows += window ? 1 : -1;
    classWindow_ = window;
}

ClassWindow* ModelClass::openClassWindow()
{
    return itemWindows().openClassWindow(*this);
}

// A class with a module depends on that module and the base class's answer. One without depends on
// its holder, if it has one, and on the same base answer.
bool ModelClass::mayChange() const
{
    if (SourceModule* module = declarationUnit_.module())
        return module->mayChange() && ModelItemBase::mayChange();
    if (holdingMember_ && !holdingMember_->mayChange())
        return false;
    return ModelItemBase::mayChange();
}

// `notify` governs only the views and the class notice. The modification mark on the class and its
// document and the notice to the declaration unit happen either way.
void ModelClass::changed(bool notify)
{
    touchModified();
    if (document_) {
        if (notify) {
            document_->updateViews(0, this, nullptr);
            document_->notifyClassChange(this, false);
        }
        document_->setModified(true);
    }
    declarationUnit_.notifyChanged();
}

// Only an operation can change a marker; each class below is looked at once.
void ModelClass::memberChanged(ClassMember* member, bool removed)
{
    // The windows of derived classes may list this class's members as inherited ones;
    // without any window open (a file being read) no class is walked.
    if (openClassWindows != 0) {
        // Returning false keeps the walk going, so every class below is reached and not just the
        // first with a window.
        walkOnce(this, derivedLinksOf, [member, removed](ModelClass* modelClass) {
            if (modelClass->classWindow_)
                itemWindows().classMemberChanged(*modelClass->classWindow_, member, removed);
            return false;
        });
    }
    if (!member || member->effectiveTypeCode() != MemberTypeCode::operation)
        return;
    // Every class below is asked directly, because updateMarkerFlag stops at a class whose marker
    // stays the same and would not reach those beneath it.
    walkOnce(this, derivedLinksOf, [](ModelClass* modelClass) {
        modelClass->updateMarkerFlag();
        return false;
    });
}

// A class whose marker changed has its derived classes looked at; each class once.
void ModelClass::updateMarkerFlag()
{
    if (!document_ || document_->isClosing())
        return;
    // Guards against cycles and shared descendants: when B and C both derive from A and D derives
    // from both, D is queued once.
    std::unordered_set<const ModelClass*> seen{this};
    std::vector<ModelClass*> pending{this};
    while (!pending.empty()) {
        ModelClass* modelClass = pending.back();
        pending.pop_back();
        DocumentBase* document = modelClass->document_;
        if (!document || document->isClosing())
            continue;
        const std::uint8_t marked = std::strstr(modelClass->extraText_.chars(), ModelText::classMarker) ? 1 : 0;
        // An unchanged marker ends this branch: nothing is redrawn and the derived classes are not
        // queued.
        if (marked == modelClass->markerFlag_)
            continue;
        modelClass->markerFlag_ = marked;
        document->updateViews(0, modelClass, nullptr);
        for (ItemListIter it(modelClass->derivedRefs_); it.valid();) {
            ModelClass* derived = static_cast<BaseClassRef*>(it.advance())->targetClass();
            if (derived && seen.insert(derived).second)
                pending.push_back(derived);
        }
    }
}

}  // namespace modelyard
