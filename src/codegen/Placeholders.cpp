/*
 * Replaces marked keywords in model texts by values such as names, paths, dates and users. The
 * expandFor functions put an item into the context shared through the installed expander, expand
 * the text and empty the slot again. PlaceholderExpander::expand searches for the marker and
 * leaves the keyword after it to an Expansion, which tries only groups whose slot is filled.
 * Keywords are known by their string ids, and the ranges of these ids choose the value, the menu
 * entries and the menu commands alike, so a new or moved id must be carried through all of them.
 */
#include "codegen/Placeholders.h"

#include "foundation/FilePaths.h"
#include "foundation/LocalTimeTexts.h"
#include "foundation/PathText.h"
#include "foundation/StringCatalog.h"
#include "foundation/TimeClock.h"
#include "kit/KitMenu.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/DocumentHost.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "model/ViewDefinition.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace modelyard {
namespace {

constexpr std::string_view scopeSeparator = "::";

PlaceholderExpander*& programExpander()
{
    // Null until an expander is installed; the accessor returns a reference so that installing can
    // assign through it.
    static PlaceholderExpander* expander = nullptr;
    return expander;
}

std::string_view afterLastScope(std::string_view name)
{
    // "A::B::c" gives "c", and a name without a separator comes back whole. The result is a view
    // into the argument, which must outlive it.
    std::string_view::size_type at = name.rfind(scopeSeparator);
    return at == std::string_view::npos ? name : name.substr(at + scopeSeparator.size());
}

std::string fileNameOf(const DynString& path)
{
    DynString folder;
    DynString name;
    splitPath(path, folder, name);
    return name.chars();
}

// The full path in the application's path style; an unset path stays empty.
std::string styledPath(const DynString& path)
{
    return pathText(path.chars(), documentHost().pathStyle(), false).chars();
}

// Module values: the name, the file name or the styled path; none gives nothing.
enum class ModuleValue : std::uint8_t { name, file, path };

std::string moduleValue(const SourceModule* module, ModuleValue value)
{
    // Lets callers pass on a module that may be missing without a check of their own; the keyword
    // then expands to nothing.
    if (!module)
        return {};
    switch (value) {
    case ModuleValue::name:
        return module->name().chars();
    case ModuleValue::file:
        return fileNameOf(module->filePath());
    case ModuleValue::path:
        break;
    }
    return styledPath(module->filePath());
}

std::string dateText(std::int32_t seconds)
{
    // The view is copied into a string before the temporary it belongs to goes away.
    return std::string(localDateText(seconds).view());
}

std::string timeText(std::int32_t seconds)
{
    return std::string(localTimeText(seconds).view());
}

// What a user keyword gives: the user's name, second name, group or level.
enum class UserValue : std::uint8_t { secondName, group, level };

std::string userValue(const PlaceholderUser& user, UserValue value)
{
    // An unknown user gives the fixed unknownUser text for each value. Group and level also need a
    // group that was found, while the second name does not.
    if (!user.found)
        return PlaceholderExpander::unknownUser;
    if (value == UserValue::secondName)
        return user.secondName.chars();
    if (!user.groupFound)
        return PlaceholderExpander::unknownUser;
    return value == UserValue::group ? std::string(user.groupName.chars()) : std::to_string(user.level);
}

// One expansion over the context: the groups of keywords in their order of trial.
class Expansion {
public:
    // Only a view of the text is kept, so the string behind it must live as long as the expansion.
    Expansion(PlaceholderExpander& expander, std::string_view rest)
        : expander_(expander), context_(expander.context()), rest_(rest)
    {
    }

    // Appends the value of the keyword the rest begins with and takes the keyword
    // off the rest; false when none matches.
    bool expandKeyword(std::string& out)
    {
        // The order inside each list matters. The first keyword that the rest begins with wins, so
        // one that is the beginning of another has to be tried after it. This group needs no item
        // and is tried for every text.
        if (tryGroup(out, {1707, 1708, 1709, 1750, 1749, 1760, 1759, 1762, 1761}))
            return true;
        // These values read the stamps of an item without a null check, so the group is tried only
        // when some slot is filled.
        if (context_.stampedItem() &&
            tryGroup(out, {1745, 1746, 1747, 1748, 1752, 1751, 1753, 1754, 1756, 1755, 1758, 1757}))
            return true;
        if (context_.module() && tryGroup(out, {1710, 1711, 1712}))
            return true;
        if (context_.dataType() && tryGroup(out, {1713, 1714, 1715, 1716, 1717}))
            return true;
        if (context_.view() && tryGroup(out, {1718}))
            return true;
        // A member's text speaks of its class too.
        if (context_.member() && !context_.modelClass())
            context_.setClass(context_.member()->ownerClass());
        // When the class was just taken from the member, it stays in the context after this call,
        // and the document has been set along with it.
        if (context_.modelClass() && tryGroup(out, {1719, 1720, 1721, 1722, 1723, 1724, 1725, 1726}))
            return true;
        if (context_.codeItem() && tryGroup(out, {1727, 1728, 1729, 1730, 1731, 1732, 1733}))
            return true;
        if (context_.member() && tryGroup(out, {1734, 1735, 1736, 1737, 1738}))
            return true;
        // The last group, so its failure is the failure of the whole attempt and the caller writes
        // the text for an unknown keyword.
        return context_.relation() && tryGroup(out, {1739, 1740, 1741, 1742, 1743, 1744});
    }

    std::string_view& rest() { return rest_; }

private:
    bool tryGroup(std::string& out, std::initializer_list<std::uint32_t> ids)
    {
        // An empty keyword would match at any place, so it is passed over. substr cuts at the end
        // of the rest, so a rest shorter than the keyword simply fails to match. The keyword
        // leaves the rest before its value is appended.
        for (std::uint32_t id : ids) {
            const DynString& keyword = expander_.keyword(id);
            std::string_view text(keyword.chars(), keyword.length());
            if (!text.empty() && rest_.substr(0, text.size()) == text) {
                rest_.remove_prefix(text.size());
                out += value(id);
                return true;
            }
        }
        return false;
    }

    std::string value(std::uint32_t id)
    {
        // The tests go upwards, and each relies on those before it: 1722 fails the first four and
        // lands in classValue. The slots behind the values are used unchecked further down, which
        // holds because expandKeyword offers a group only with its slot filled.
        if (id <= 1709)
            return documentValue(id);
        if (id <= 1712)
            return moduleValue(context_.module(), moduleValueOf(id - 1710));
        if (id <= 1717)
            return dataTypeValue(id);
        if (id == 1718)
            return context_.view()->name().chars();
        if (id <= 1726)
            return classValue(id);
        if (id <= 1733)
            return codeItemValue(id);
        if (id <= 1738)
            return memberValue(id);
        if (id <= 1744)
            return relationValue(id);
        return stampOrUserValue(id);
    }

    // The index must be 0 to 2, and the keyword ids must follow the order of ModuleValue: 1711 -
    // 1710 is 1, the file name.
    static ModuleValue moduleValueOf(std::uint32_t index) { return static_cast<ModuleValue>(index); }

    std::string documentValue(std::uint32_t id)
    {
        DocumentBase* document = context_.document();
        if (!document)
            return {};
        // The last return serves 1709, the only id left.
        if (id == 1707)
            return document->documentTitle().chars;
        if (id == 1708)
            return fileNameOf(document->fileName());
        return styledPath(document->fileName());
    }

    std::string dataTypeValue(std::uint32_t id)
    {
        DataTypeItem& dataType = *context_.dataType();
        std::string_view name(dataType.nameRef().chars(), dataType.nameRef().length());
        if (id == 1713)
            return std::string(afterLastScope(name));
        if (id == 1714)
            return std::string(name);
        // Ids 1715 to 1717 ask for the data type's module; 1716 gives index 1 and so its file
        // name.
        return moduleValue(dataType.module(), moduleValueOf(id - 1715));
    }

    std::string classValue(std::uint32_t id)
    {
        ModelClass* modelClass = context_.modelClass();
        // 1719 is the name without scopes and 1720 the full one. Then come two runs of three
        // module values, for the class's module and for its second module: 1725 - 1724 is 1, the
        // file name of the second.
        if (id <= 1720)
            return className(modelClass, id == 1720);
        if (id <= 1723)
            return moduleValue(classModule(modelClass, true), moduleValueOf(id - 1721));
        return moduleValue(modelClass->secondModule(true), moduleValueOf(id - 1724));
    }

    std::string codeItemValue(std::uint32_t id)
    {
        ClassCodeItem& codeItem = *context_.codeItem();
        if (id == 1727)
            return codeItem.name().chars();
        // 1728 to 1730 describe the declaring module, 1731 to 1733 the defining one. Either may be
        // missing and then gives nothing.
        if (id <= 1730)
            return moduleValue(codeItem.declaringModule(), moduleValueOf(id - 1728));
        return moduleValue(codeItem.definingModule(), moduleValueOf(id - 1731));
    }

    std::string memberValue(std::uint32_t id)
    {
        ClassMember& member = *context_.member();
        if (id == 1734)
            return member.nameRef().chars();
        if (id == 1735)
            return member.qualifiedName().chars();
        // 1736 to 1738 are the name, file name and path of the member's module.
        return moduleValue(member.module(), moduleValueOf(id - 1736));
    }

    std::string relationValue(std::uint32_t id)
    {
        Relation& relation = *context_.relation();
        // Each class has a pair of ids, the short name first and the full name second; the default
        // is 1744.
        switch (id) {
        case 1739:
            return relation.displayName().chars();
        case 1740:
        case 1741:
            return className(relation.firstClass(), id == 1741);
        case 1742:
        case 1743:
            return className(relation.secondClass(), id == 1743);
        default:
            return relation.oppositeRoleName().chars();
        }
    }

    static std::string className(const ModelClass* modelClass, bool full)
    {
        if (!modelClass)
            return {};
        if (full)
            return modelClass->fullName().chars();
        // Held in a local because afterLastScope returns a view into it; the string is made before
        // the local is destroyed.
        DynString name = modelClass->name();
        return std::string(afterLastScope(std::string_view(name.chars(), name.length())));
    }

    std::string stampOrUserValue(std::uint32_t id)
    {
        // May be null for the current date and time and for the current user, 1749, 1750 and 1759
        // to 1762. Those cases never touch it.
        ModelItemBase* stamped = context_.stampedItem();
        switch (id) {
        case 1745:
            return dateText(stamped->created());
        case 1746:
            return timeText(stamped->created());
        case 1747:
            return dateText(stamped->modified());
        case 1748:
            return timeText(stamped->modified());
        case 1749:
            return dateText(currentTime());
        case 1750:
            return timeText(currentTime());
        case 1751:
            return stamped->creator().chars();
        case 1755:
            return stamped->modifier().chars();
        case 1752:
        case 1753:
        case 1754:
            // The offset picks the UserValue: 1753 - 1752 is 1, the creator's group. The
            // modifier's ids below work the same way from 1756, so the order of the enum is part
            // of the id layout.
            return userValue(placeholderUsers().stampUser(stamped->creator().chars()),
                             static_cast<UserValue>(id - 1752));
        case 1756:
        case 1757:
        case 1758:
            return userValue(placeholderUsers().stampUser(stamped->modifier().chars()),
                             static_cast<UserValue>(id - 1756));
        case 1759: {
            PlaceholderUser user = placeholderUsers().currentUser();
            return user.found ? std::string(user.name.chars()) : std::string(PlaceholderExpander::unknownUser);
        }
        default:
            // Reached by 1760 to 1762: 1762 - 1760 is 2, the current user's level.
            return userValue(placeholderUsers().currentUser(), static_cast<UserValue>(id - 1760));
        }
    }

    PlaceholderExpander& expander_;
    PlaceholderContext& context_;
    std::string_view rest_;
};

// The keywords of one menu type, in menu order.
std::vector<std::uint32_t> menuKeywords(std::int32_t type)
{
    // The item's own keywords come first, then those of the document, the stamps, the current date
    // and time, the stamp users and the current user. Type 1 has no item and so no stamps, which
    // leaves 9 entries; type 7 has the class's and the member's keywords and reaches 34.
    std::vector<std::uint32_t> ids;
    auto range = [&ids](std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t id = first; id <= last; ++id)
            ids.push_back(id);
    };
    switch (type) {
    case 2:
        range(1710, 1712);
        break;
    case 3:
        range(1713, 1717);
        break;
    case 4:
        range(1718, 1718);
        break;
    case 5:
    case 7:
        range(1719, 1726);
        break;
    case 6:
        range(1727, 1733);
        break;
    case 8:
        range(1739, 1744);
        break;
    default:
        break;
    }
    // Type 7 shares the class range with type 5 in the switch and gets the member range added
    // after it.
    if (type == 7)
        range(1734, 1738);
    range(1707, 1709);
    if (type != 1)
        range(1745, 1748);
    range(1749, 1750);
    if (type != 1)
        range(1751, 1758);
    range(1759, 1762);
    return ids;
}

}  // namespace

void PlaceholderContext::setModule(SourceModule* module)
{
    module_ = module;
    // The document follows the item set last, and setting none clears it as well. The other
    // setters here keep the same rule.
    document_ = module ? module->document() : nullptr;
}

void PlaceholderContext::setDataType(DataTypeItem* dataType)
{
    dataType_ = dataType;
    document_ = dataType ? dataType->document() : nullptr;
}

void PlaceholderContext::setView(ViewDefinition* view)
{
    view_ = view;
    document_ = view ? view->document() : nullptr;
}

void PlaceholderContext::setClass(ModelClass* modelClass)
{
    class_ = modelClass;
    document_ = modelClass ? modelClass->document() : nullptr;
}

void PlaceholderContext::setCodeItem(ClassCodeItem* codeItem)
{
    codeItem_ = codeItem;
    // Fills the class slot too, so that class keywords work in a code item's text. It also sets
    // the document, and with a null item clears both.
    setClass(codeItem ? codeItem->ownerClass() : nullptr);
}

void PlaceholderContext::setMember(ClassMember* member)
{
    member_ = member;
    // As for a code item, the owner class and its document come with the member and go with it.
    setClass(member ? member->ownerClass() : nullptr);
}

ModelItemBase* PlaceholderContext::stampedItem() const
{
    // The order decides whose stamps are given: the first filled slot wins. The class stands
    // before the code item, the member and the relation, so it is the one chosen whenever it is
    // set beside them.
    const std::array<ModelItemBase*, 7> items = {module_, dataType_, view_, class_, codeItem_, member_, relation_};
    for (ModelItemBase* item : items)
        if (item)
            return item;
    return nullptr;
}

PlaceholderExpander::PlaceholderExpander(PlaceholderContext& context) : context_(context)
{
    // Filled in id order without gaps, so element i holds the text of id firstKeyword + i, even
    // where that text is empty.
    for (std::uint32_t id = firstKeyword; id <= lastKeyword; ++id)
        keywords_.push_back(StringCatalog::text(id));
}

void PlaceholderExpander::expand(DynString& text)
{
    const std::string_view markerText(marker);
    // A copy that the expansion's view points into; it has to stay unchanged and alive until the
    // text is replaced at the end.
    std::string whole(text.chars(), text.length());
    std::string out;
    out.reserve(whole.size());
    Expansion expansion(*this, whole);
    // A reference to the expansion's own view, so the loop goes on behind each keyword that
    // expandKeyword takes off.
    std::string_view& rest = expansion.rest();
    // Values go straight to out and are not searched again, so a marker inside a value stays as it
    // is. Without a match only the marker is replaced: with M as the marker, "aMzz" becomes "a",
    // the unknownKeyword text and "zz".
    for (std::string_view::size_type at = rest.find(markerText); at != std::string_view::npos;
         at = rest.find(markerText)) {
        out.append(rest.substr(0, at));
        rest.remove_prefix(at + markerText.size());
        if (!expansion.expandKeyword(out))
            out += unknownKeyword;
    }
    out.append(rest);
    text = DynString::fromBytes(out.data(), static_cast<std::uint32_t>(out.size()));
}

std::unique_ptr<KitPopupMenu> PlaceholderExpander::menuFor(std::int32_t type)
{
    // Other types get no menu, so callers must expect null. A menu that is made belongs to the
    // caller.
    if (type < 1 || type > 8)
        return nullptr;
    auto menu = std::make_unique<KitPopupMenu>();
    for (std::uint32_t id : menuKeywords(type))
        menu->appendItem(static_cast<std::uint16_t>(id + commandOffset), keyword(id).toKitString());
    return menu;
}

KitString PlaceholderExpander::textFor(std::uint16_t commandId)
{
    // The subtraction is unsigned and wraps round for a command below commandOffset, which is why
    // the command itself is tested as well. A command of commandOffset + 1710 leads back to
    // keyword 1710.
    std::uint32_t id = std::uint32_t(commandId) - commandOffset;
    if (commandId < commandOffset || id < firstKeyword || id > lastKeyword)
        return KitString();
    // The marker and the keyword together form just what expand looks for, so the text can be
    // inserted as it is.
    DynString text = DynString::fromChars(marker);
    text.append(keyword(id));
    return text.toKitString();
}

void installPlaceholderExpander(PlaceholderExpander* expander)
{
    // Only the pointer is kept: the expander must live as long as it is installed, and null takes
    // it out again.
    programExpander() = expander;
}

PlaceholderExpander* placeholderExpander()
{
    return programExpander();
}

void expandPlaceholders(DynString& text)
{
    // Uses whatever the context holds at this moment. Without an installed expander the text keeps
    // its markers.
    if (PlaceholderExpander* expander = programExpander())
        expander->expand(text);
}

namespace {

// Sets a slot, expands, and sets none through the same setter.
template <class Item>
void expandFor(DynString& text, Item* item, void (PlaceholderContext::*set)(Item*))
{
    PlaceholderExpander* expander = programExpander();
    if (!expander)
        return;
    // The slot is filled only for this one text, so that the next one does not see the item.
    // Emptying it through the same setter also clears the class and document that came with it; a
    // value set earlier is not put back.
    PlaceholderContext& context = expander->context();
    (context.*set)(item);
    expander->expand(text);
    (context.*set)(nullptr);
}

}  // namespace

void expandForModule(DynString& text, SourceModule* module)
{
    expandFor(text, module, &PlaceholderContext::setModule);
}

void expandForTextItem(DynString& text, DataTypeItem* dataType)
{
    // The data type's slot is the one filled here, and its document comes with it.
    expandFor(text, dataType, &PlaceholderContext::setDataType);
}

void expandForView(DynString& text, ViewDefinition* view)
{
    expandFor(text, view, &PlaceholderContext::setView);
}

void expandForClass(DynString& text, ModelClass* modelClass)
{
    expandFor(text, modelClass, &PlaceholderContext::setClass);
}

void expandForCodeItem(DynString& text, ClassCodeItem* codeItem)
{
    // The class keywords work here too, as the setter also fills the class slot.
    expandFor(text, codeItem, &PlaceholderContext::setCodeItem);
}

void expandForMember(DynString& text, ClassMember* member)
{
    expandFor(text, member, &PlaceholderContext::setMember);
}

void expandForRelation(DynString& text, Relation* relation)
{
    // The relation's keywords form the last group tried, after those of any other slot that is
    // filled.
    expandFor(text, relation, &PlaceholderContext::setRelation);
}

}  // namespace modelyard
