#pragma once
// Placeholders in the texts users write into the model: a marker and a keyword,
// replaced when the text is generated, printed or shown by a value of the current
// placeholder context (document, module, data type, view, class, code item,
// member, relation), the clock or the users list. The editor offers the keywords
// that fit an item in a submenu and inserts the chosen one.

#include "editor/PlaceholderMenuSource.h"
#include "foundation/DynString.h"
#include "foundation/ServiceSlot.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class ClassCodeItem;
class ClassMember;
class DataTypeItem;
class DocumentBase;
class ModelClass;
class ModelItemBase;
class Relation;
class SourceModule;
class ViewDefinition;

// Eight slots, each an item or none; nothing here is owned. The setters set the
// item's document (and for code items and members their class) with it.
class PlaceholderContext {
public:
    DocumentBase* document() const { return document_; }
    SourceModule* module() const { return module_; }
    DataTypeItem* dataType() const { return dataType_; }
    ViewDefinition* view() const { return view_; }
    ModelClass* modelClass() const { return class_; }
    ClassCodeItem* codeItem() const { return codeItem_; }
    ClassMember* member() const { return member_; }
    Relation* relation() const { return relation_; }

    void setDocument(DocumentBase* document) { document_ = document; }
    void setModule(SourceModule* module);
    void setDataType(DataTypeItem* dataType);
    void setView(ViewDefinition* view);
    void setClass(ModelClass* modelClass);
    void setCodeItem(ClassCodeItem* codeItem);
    void setMember(ClassMember* member);
    // The relation only: the document stays as it was.
    void setRelation(Relation* relation) { relation_ = relation; }

    // The item whose audit stamp the stamp keywords give: the first set slot of
    // module, data type, view, class, code item, member, relation; none when none is.
    ModelItemBase* stampedItem() const;

private:
    DocumentBase* document_ = nullptr;
    SourceModule* module_ = nullptr;
    DataTypeItem* dataType_ = nullptr;
    ViewDefinition* view_ = nullptr;
    ModelClass* class_ = nullptr;
    ClassCodeItem* codeItem_ = nullptr;
    ClassMember* member_ = nullptr;
    Relation* relation_ = nullptr;
};

// A user as the user keywords show it. Not found: the keywords write the fallback.
struct PlaceholderUser {
    bool found = false;
    DynString name;
    DynString secondName;
    bool groupFound = false;
    DynString groupName;
    std::int32_t level = 0;
};

// The users list as the keywords need it; the application provides it. The plain
// answers know no user.
class PlaceholderUsers {
public:
    virtual ~PlaceholderUsers() = default;
    // The logged-in user and the current group.
    virtual PlaceholderUser currentUser() { return {}; }
    // The user an audit stamp names (stamps hold the user's second name), with
    // the group of that user's group name.
    virtual PlaceholderUser stampUser(const char*) { return {}; }
};

inline PlaceholderUsers& placeholderUsers()
{
    return ServiceSlot<PlaceholderUsers>::get();
}
// Installs the users (none restores the plain ones); the caller keeps them alive.
inline void installPlaceholderUsers(PlaceholderUsers* users)
{
    ServiceSlot<PlaceholderUsers>::install(users);
}

// The keyword table (string ids 1707 to 1762) over one context, and the editor's
// keyword menus.
class PlaceholderExpander final : public PlaceholderMenuSource {
public:
    static constexpr std::uint32_t firstKeyword = 1707;
    static constexpr std::uint32_t lastKeyword = 1762;
    // A keyword's menu command is its string id plus this.
    static constexpr std::uint16_t commandOffset = 2254;
    static constexpr const char* marker = "$$";
    // Written for a marker that no keyword follows.
    static constexpr const char* unknownKeyword = "$$?";
    // Written for a user or group that the users list does not hold.
    static constexpr const char* unknownUser = "?";

    explicit PlaceholderExpander(PlaceholderContext& context);

    PlaceholderContext& context() { return context_; }
    // Replaces the placeholders of the text in place from the context.
    void expand(DynString& text);

    // Types 1 document, 2 module, 3 data type, 4 view, 5 class, 6 code item,
    // 7 member with its class, 8 relation; other types have no menu.
    std::unique_ptr<KitPopupMenu> menuFor(std::int32_t type) override;
    // The marker and the keyword of a menu command; empty for other commands.
    KitString textFor(std::uint16_t commandId) override;

    const DynString& keyword(std::uint32_t id) const { return keywords_[id - firstKeyword]; }

private:
    PlaceholderContext& context_;
    std::vector<DynString> keywords_;
};

// The program's expander, none while the program has made none: texts then stay
// as they are.
void installPlaceholderExpander(PlaceholderExpander* expander);
PlaceholderExpander* placeholderExpander();

// The text's placeholders from the program's context.
void expandPlaceholders(DynString& text);
// Each sets its slot (with the slots its setter sets), expands, and sets none again
// through the same setter, so that those slots are empty afterwards.
void expandForModule(DynString& text, SourceModule* module);
void expandForTextItem(DynString& text, DataTypeItem* dataType);
void expandForView(DynString& text, ViewDefinition* view);
void expandForClass(DynString& text, ModelClass* modelClass);
void expandForCodeItem(DynString& text, ClassCodeItem* codeItem);
void expandForMember(DynString& text, ClassMember* member);
void expandForRelation(DynString& text, Relation* relation);

}  // namespace modelyard
