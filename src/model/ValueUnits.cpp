/*
 * Gives the value units their labels, find steps, copies and teardown. Units that hold a text
 * share labelWith and findInText and hand in only their prefix or field id. Clones are made
 * without a module and then filled field by field. An include unit and the module it includes
 * refer to each other, and setIncludedModule is the one place here that changes both ends
 * together.
 */
#include "model/ValueUnits.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "model/ItemWindows.h"
#include "ui/AppDialog.h"

#include <utility>

namespace modelyard {
namespace {

constexpr std::uint32_t textModuleLabel = 2060;
constexpr std::uint32_t textStatementField = 2064;
constexpr std::uint32_t textCommentField = 2058;
constexpr std::uint32_t textTextField = 2063;
const char* const includeField = "Included module";

const char* const lineCommentPrefix = "// ";
const char* const blockCommentPrefix = "/* ";
const char* const textPrefix = "Text: ";
const char* const includePrefix = "Include: ";
const char* const continuationMarker = " ...";
// Indexed by the unit's number. A higher highestSection without a new label here would leave a
// null entry, which label() would pass on as a text.
const char* const sectionLabels[NumberUnit::highestSection + 1] = {
    "Header comment", "Includes of the modules used", "Include of the selected module", "Class list",
    "Class list with declarations"};

// Counts only characters taken from the text: a single line of 450 gives the prefix, 400
// characters and the marker.
constexpr std::uint32_t labelTextLimit = 400;

// The location of a unit's field in the find prompt: the module and the field.
DynString locationPrefix(const ModuleUnit& unit)
{
    return findLabelPrefix(textModuleLabel, unit.module() ? unit.module()->name() : DynString());
}

// A unit without a module is refused too. The find steps rely on this when they use module()
// unchecked after a replacement.
bool mayReplaceIn(const ModuleUnit& unit)
{
    return unit.module() && unit.module()->mayChange();
}

}  // namespace

ValueUnit::~ValueUnit()
{
    // The pointer is cleared before the dialog is destroyed, so code that runs during that
    // destruction and asks for dialog() gets null.
    delete std::exchange(dialog_, nullptr);
}

void ValueUnit::openProperties(KitWindow* parent)
{
    itemWindows().openUnitDialog(parent, *this, dialog_);
}

// At most 400 characters of the first line, control characters shown as blanks; the
// marker says that the text goes on.
DynString TextBearingUnit::labelWith(const char* prefix) const
{
    DynString label = DynString::fromChars(prefix);
    const char* at = text_.chars();
    std::uint32_t copied = 0;
    // The cast matters where char is signed: a byte such as 0xE4 would be negative there, compare
    // below a blank and be shown as one.
    for (; *at && *at != '\r' && *at != '\n' && copied < labelTextLimit; ++at, ++copied)
        label.appendChar(static_cast<unsigned char>(*at) < ' ' ? ' ' : *at);
    // The loop stopped short of the terminator, at a line break or at the limit. A text of "ab", a
    // line break and "cd" is labelled "ab ...".
    if (*at)
        label.appendChars(continuationMarker);
    return label;
}

bool TextBearingUnit::findInText(FindDialog& dialog, std::uint32_t fieldTextId)
{
    const DynString label = findLabel(locationPrefix(*this), fieldTextId);
    // With notice: the document is modified, so that the replacement is saved.
    if (findNextInText(dialog, text_, label.chars(), mayReplaceIn(*this)))
        module()->touch(true);
    return !dialog.hasStopped();
}

DynString StatementUnit::label() const
{
    return labelWith("");
}

bool StatementUnit::findReplace(FindDialog& dialog)
{
    return findInText(dialog, textStatementField);
}

ModuleUnit* StatementUnit::clone() const
{
    // The flag is not copied: the clone keeps the 1 it was made with, even when this unit's flag
    // is 0.
    auto* copy = new StatementUnit(nullptr);
    copy->text_ = text_;
    return copy;
}

DynString CommentTextUnit::label() const
{
    return labelWith(flag_ ? lineCommentPrefix : blockCommentPrefix);
}

bool CommentTextUnit::findReplace(FindDialog& dialog)
{
    return findInText(dialog, textCommentField);
}

ModuleUnit* CommentTextUnit::clone() const
{
    auto* copy = new CommentTextUnit(nullptr);
    copy->text_ = text_;
    copy->flag_ = flag_;
    return copy;
}

DynString NumberUnit::label() const
{
    // setNumber takes any value, so the range is tested here, before the number indexes the table.
    if (number_ < 0 || number_ > highestSection)
        return DynString();
    return DynString::fromChars(sectionLabels[number_]);
}

bool NumberUnit::findReplace(FindDialog&)
{
    // True lets the run go on to the next item.
    return true;
}

ModuleUnit* NumberUnit::clone() const
{
    auto* copy = new NumberUnit(nullptr);
    copy->number_ = number_;
    return copy;
}

DynString TextUnit::label() const
{
    return labelWith(textPrefix);
}

bool TextUnit::findReplace(FindDialog& dialog)
{
    return findInText(dialog, textTextField);
}

ModuleUnit* TextUnit::clone() const
{
    auto* copy = new TextUnit(nullptr);
    copy->text_ = text_;
    return copy;
}

IncludeUnit::IncludeUnit(SourceModule* module) : ValueUnit(module)
{
    // included_ is still null at this point, so the setter only has to join the new module's
    // includers.
    if (document())
        setIncludedModule(document()->selectedModule());
}

IncludeUnit::~IncludeUnit()
{
    // Without this the included module would keep a pointer to a destroyed unit in its list.
    setIncludedModule(nullptr);
}

DynString IncludeUnit::label() const
{
    DynString label = DynString::fromChars(includePrefix);
    if (included_)
        label.append(included_->name());
    return label;
}

bool IncludeUnit::findReplace(FindDialog& dialog)
{
    if (!included_)
        return true;
    // A copy: the search edits this text and not the module's own name. Replacing "Alpha" with
    // "Beta" makes the unit include Beta, and neither module is renamed.
    DynString name = included_->name();
    DynString label = locationPrefix(*this);
    label.appendChars(includeField);
    if (findNextInText(dialog, name, label.chars(), mayReplaceIn(*this))) {
        // A name that no module has would leave the unit pointing nowhere: keep it.
        if (SourceModule* renamed = module()->document()->findModule(name.chars())) {
            setIncludedModule(renamed);
            module()->touch(true);
        }
    }
    return !dialog.hasStopped();
}

ModuleUnit* IncludeUnit::clone() const
{
    auto* copy = new IncludeUnit(nullptr);
    // Goes through the setter so that the clone is listed among the module's includers as well,
    // although it has no module of its own yet.
    copy->setIncludedModule(included_);
    copy->delimiterFlag_ = delimiterFlag_;
    return copy;
}

void IncludeUnit::setIncludedModule(SourceModule* module)
{
    if (module == included_)
        return;
    // find makes the unit the list's current entry and detachCurrent takes out that entry, so
    // nothing may move the list's position between the two.
    if (included_ && included_->includedBy().find(this))
        included_->includedBy().detachCurrent();
    included_ = module;
    if (included_ && !included_->includedBy().find(this))
        included_->includedBy().append(this);
}

}  // namespace modelyard
