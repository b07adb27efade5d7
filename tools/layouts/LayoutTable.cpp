/*
 * Reads the text of the dialog layout table into layouts with their controls. readLayoutTable cuts
 * the text into lines and hands them in order to a Reader, which splits them into words and adds
 * each dialog, or each control, to the table it is building. References between controls are
 * checked at the end, when all lines are known. Errors are not thrown but added to the caller's
 * list with their line number, so one run can report several; the table is fit for use when that
 * list stays empty. Kinds are known by their address in one constant array, which the lookups and
 * comparisons rely on.
 */
#include "LayoutTable.h"

#include <array>
#include <charconv>

namespace modelyard::layouts {
namespace {

// C++ text for the generated constructor call; it is not evaluated here.
constexpr std::string_view multipleSelection = "ItemDataList::Selection::multiple";

// One row per control word of the table. An okbutton with id 1 becomes the member okButton1 of
// type KitOkButton, captioned "OK" unless the table gives a caption. The member stems must stay
// different from row to row, because two kinds in one dialog may use the same id. A new row also
// needs the array size raised.
constexpr std::array<KindInfo, 23> kinds = {{
    {"label", "KitLabel", "kit/KitStaticControl.h", "fixedText", "label", "", Shape::text, 18, ""},
    {"image", "KitImageControl", "kit/KitStaticControl.h", "imageControl", "imageControl", "", Shape::tall, 180, ""},
    {"groupbox", "KitGroupBox", "kit/KitStaticControl.h", "groupBox", "groupBox", "", Shape::frame, 0, ""},
    {"pushbutton", "KitPushButton", "kit/KitButton.h", "pushButton", "pushButton", "", Shape::button, 24, ""},
    {"okbutton", "KitOkButton", "kit/KitButton.h", "okButton", "okButton", "", Shape::button, 24, "\"OK\""},
    {"cancelbutton", "KitCancelButton", "kit/KitButton.h", "cancelButton", "cancelButton", "", Shape::button, 24,
     "\"Cancel\""},
    {"helpbutton", "KitHelpButton", "kit/KitButton.h", "helpButton", "helpButton", "", Shape::button, 24, "\"~Help\""},
    {"checkbox", "KitCheckBox", "kit/KitButton.h", "checkBox", "checkBox", "", Shape::choice, 20, ""},
    {"radiobutton", "KitRadioButton", "kit/KitButton.h", "radioButton", "radioButton", "", Shape::choice, 20, ""},
    {"tristatebox", "KitThreeStateBox", "kit/KitButton.h", "triStateBox", "threeStateBox", "", Shape::choice, 20, ""},
    {"edit", "KitTextField", "kit/KitTextField.h", "editField", "textField", "", Shape::field, 22, ""},
    {"spinfield", "KitSpinField", "kit/KitTextField.h", "spinField", "spinField", "", Shape::field, 22, "", "", 90},
    {"numberfield", "KitNumberField", "kit/KitTextField.h", "numericField", "numberField", "", Shape::field, 22, "", "", 90},
    {"spinbutton", "KitSpinButton", "kit/KitTextField.h", "spinButton", "spinButton", "", Shape::small, 22, ""},
    {"menubutton", "KitMenuButton", "kit/KitButton.h", "menuButton", "menuButton", "", Shape::button, 24, ""},
    {"listbox", "ItemDataList", "ui/ItemDataList.h", "listBox", "listBox", "", Shape::tall, 88, "", ".control()"},
    {"multilistbox", "ItemDataList", "ui/ItemDataList.h", "multiListBox", "multiSelectListBox", multipleSelection,
     Shape::tall, 88, "", ".control()"},
    {"combobox", "ItemDataComboBox", "ui/ItemDataList.h", "comboBox", "comboBox", "", Shape::field, 22, ""},
    {"editor", "EditorControl", "editor/EditorControl.h", "editorField", "editorField", "", Shape::tall, 66, ""},
    {"editorbutton", "EditorButton", "editor/EditorButton.h", "editorButton", "editorButton", "", Shape::small, 22,
     "\"...\""},
    {"editablelist", "EditableItemList", "ui/EditableItemList.h", "editableList", "editableItemList", "", Shape::tall,
     110, ""},
    {"itemlist", "ItemListControl", "ui/ItemListControl.h", "itemList", "itemList", "", Shape::tall, 110, ""},
    {"weightedpanel", "WeightedPanel", "reports/WeightedPanel.h", "weightedPanel", "weightedPanel", "", Shape::tall, 110,
     ""},
}};

// Stands in the order of the Base enumerators: readDialog turns an index into a Base and baseName
// does the reverse, so both lists must change together.
constexpr std::array<std::string_view, 3> baseNames = {"ModalDialog", "AppDialog", "KitModalDialog"};

// Splits a line into words; a quoted text (with backslash escapes) is one word,
// quotes included. False when a quote is not closed.
bool splitWords(std::string_view line, std::vector<std::string_view>& words)
{
    // The words are views into the line and hold no text of their own, so the line must outlive
    // them.
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        std::size_t start = at;
        if (line[at] == '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // text.
            for (++at; at < line.size() && line[at] != '"'; ++at)
                if (line[at] == '\\')
                    ++at;
            // The position can pass the end by one: in a four-character line made of a quote, two
            // letters and a backslash, the backslash at 3 moves it to 4 and the loop to 5. Hence
            // the test is not for equality.
            if (at >= line.size())
                return false;
            ++at;
        } else {
            // A quote inside a word that did not start with one is an ordinary character.
            while (at < line.size() && line[at] != ' ' && line[at] != '\t')
                ++at;
        }
        words.push_back(line.substr(start, at - start));
    }
    return true;
}

// Decimal, or hexadecimal after 0x.
template <class Number>
bool readNumber(std::string_view word, Number& value)
{
    // from_chars knows no 0x prefix, so it is taken off here and the base set to 16.
    int base = 10;
    if (word.starts_with("0x")) {
        word.remove_prefix(2);
        base = 16;
    }
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be a number that fits the type: 12a stops early, 0x alone leaves
    // nothing, and 70000 is out of range for a 16-bit id. After a false result the value may still
    // have been changed, as 12a leaves 12 in it.
    return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

bool isQuoted(std::string_view word)
{
    // Looking at the front is enough, because splitWords lets no word through that opens with a
    // quote and does not close it.
    return word.size() >= 2 && word.front() == '"';
}

// Holds the state between lines: the table so far, the comment waiting for a dialog and the
// current line number. Call readLine for the lines in order, then finish once, as it moves the
// table out.
class Reader {
public:
    explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

    void readLine(std::string_view line, int number)
    {
        // Set before anything can fail, since problem() takes the line number from here.
        line_ = number;
        std::vector<std::string_view> words;
        if (!splitWords(line, words))
            return problem("a text without its closing quote");
        if (words.empty()) {
            // A blank line cuts a comment off from the dialog below it.
            comment_.clear();
            return;
        }
        if (words[0].front() == '#') {
            // Comment lines gather into one text, less one space after the sign: "# Asks for" and
            // "# a name" become "Asks for a name".
            std::string_view text = line.substr(line.find('#') + 1);
            if (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            comment_ += comment_.empty() ? "" : " ";
            comment_ += text;
            return;
        }
        if (words[0] == "dialog")
            readDialog(words);
        else
            readControl(words);
        // readDialog has copied the comment by now; one above a control is dropped, so it cannot
        // drift down to a later dialog.
        comment_.clear();
    }

    LayoutTable finish()
    {
        // Done after the last line, so a control may name a group box or a field that the table
        // gives further down.
        for (const Layout& layout : table_.layouts)
            checkFrames(layout);
        return std::move(table_);
    }

private:
    // Records the problem and nothing more; a caller that cannot go on returns as well.
    void problem(const std::string& what) { problems_.push_back("line " + std::to_string(line_) + ": " + what); }

    // dialog <resource> <LayoutName> <Base> [hidden] "<caption>"
    void readDialog(const std::vector<std::string_view>& words)
    {
        Layout layout;
        layout.line = line_;
        layout.purpose = comment_;
        // Words 0 to 3 are dialog, resource, name and base, so the caption is word 4, or word 5
        // after hidden.
        std::size_t at = 4;
        bool hidden = words.size() > at && words[at] == "hidden";
        if (hidden)
            ++at;
        // The count is tested first, so the words read after it do exist.
        if (words.size() != at + 1 || !readNumber(words[1], layout.resource) || !isQuoted(words[at]))
            return problem("a dialog wants its resource, layout name, base, an optional 'hidden' and a quoted caption");
        layout.name = words[2];
        if (!layout.name.ends_with("Layout"))
            problem("a layout name ends with 'Layout'");
        bool known = false;
        for (std::size_t b = 0; b < baseNames.size(); ++b)
            if (words[3] == baseNames[b]) {
                // The position in baseNames is the value of the enumerator.
                layout.base = static_cast<Base>(b);
                known = true;
            }
        if (!known)
            problem("unknown base '" + std::string(words[3]) + "'");
        // LayoutCode writes show() for an appDialog alone, so hidden would change nothing for the
        // other bases.
        if (hidden && layout.base != Base::appDialog)
            problem("only a modeless layout stays hidden");
        layout.hidden = hidden;
        layout.quotedCaption = words[at];
        // Both must be unique: the name becomes a class and its files, the resource the file name
        // of its template.
        for (const Layout& other : table_.layouts)
            if (other.resource == layout.resource || other.name == layout.name)
                problem("resource " + std::to_string(layout.resource) + " or layout " + layout.name + " given twice");
        // A dialog with a wrong name or base is still added, so its controls are read and checked
        // too.
        table_.layouts.push_back(std::move(layout));
    }

    // <kind> <id> ["<caption>"] [in <group box id>] [beside] [style <number>] [labels <kind> <id>]
    void readControl(const std::vector<std::string_view>& words)
    {
        if (table_.layouts.empty())
            return problem("a control before the first dialog");
        Control control;
        control.line = line_;
        // Points into kinds, so two controls are of one kind when their pointers are equal.
        control.kind = kindNamed(words[0]);
        if (!control.kind)
            return problem("unknown kind '" + std::string(words[0]) + "'");
        if (words.size() < 2 || !readNumber(words[1], control.id))
            return problem("a control wants a kind and an id");
        std::size_t at = 2;
        // A caption counts just here, right after the id. Without one the kind's default is used,
        // or a pair of quotes, since captions are kept with their quotes.
        if (at < words.size() && isQuoted(words[at]))
            control.quotedCaption = words[at++];
        else
            control.quotedCaption = control.kind->defaultCaption.empty() ? "\"\"" : control.kind->defaultCaption;
        // The options may come in any order, and a repeated one overwrites the earlier value. Each
        // branch steps over its own arguments; when an argument does not fit, the option itself is
        // reported, so "in x" gives unknown word 'in'.
        for (; at < words.size(); ++at) {
            if (words[at] == "in" && at + 1 < words.size() && readNumber(words[at + 1], control.frame))
                ++at;
            else if (words[at] == "beside")
                control.beside = true;
            else if (words[at] == "style" && at + 1 < words.size() && readNumber(words[at + 1], control.style))
                ++at;
            else if (words[at] == "labels" && at + 2 < words.size() && kindNamed(words[at + 1]) &&
                     readNumber(words[at + 2], control.labelledId)) {
                control.labelledKind = kindNamed(words[at + 1]);
                at += 2;
            }
            else
                return problem("unknown word '" + std::string(words[at]) + "'");
        }
        // A control belongs to the last dialog added.
        Layout& layout = table_.layouts.back();
        for (const Control& other : layout.controls)
            if (other.kind == control.kind && other.id == control.id)
                return problem(std::string(control.kind->word) + " " + std::to_string(control.id) + " is given twice");
        layout.controls.push_back(std::move(control));
    }

    // A frame named by a control is one of the layout's group boxes, and a labelled
    // field one of its controls.
    void checkFrames(const Layout& layout)
    {
        for (const Control& control : layout.controls) {
            if (control.labelledKind && !findControl(layout, control.labelledKind, control.labelledId)) {
                // Reading is over, so the line number is set back to the control's own line for
                // the message.
                line_ = control.line;
                problem("no " + std::string(control.labelledKind->word) + " " + std::to_string(control.labelledId) +
                        " to label");
            }
            // Zero means that the control named no group box.
            if (control.frame == 0)
                continue;
            bool found = false;
            for (const Control& box : layout.controls)
                found = found || (box.kind->shape == Shape::frame && box.id == control.frame);
            if (!found) {
                line_ = control.line;
                problem("no group box " + std::to_string(control.frame) + " in resource " +
                        std::to_string(layout.resource));
            }
        }
    }

    std::vector<std::string>& problems_;
    LayoutTable table_;
    // The comment lines read since the last blank, dialog or control line.
    std::string comment_;
    int line_ = 0;
};

}  // namespace

const KindInfo* kindNamed(std::string_view word)
{
    // The pointer stays valid for the whole run, because the array is constant and static. Null
    // means an unknown word.
    for (const KindInfo& kind : kinds)
        if (kind.word == word)
            return &kind;
    return nullptr;
}

std::string_view baseName(Base base)
{
    return baseNames[static_cast<std::size_t>(base)];
}

// Takes kind and id together, since an id may occur under several kinds. The pointer leads into
// the layout's own list and holds until that list changes.
const Control* findControl(const Layout& layout, const KindInfo* kind, std::uint16_t id)
{
    for (const Control& control : layout.controls)
        if (control.kind == kind && control.id == id)
            return &control;
    return nullptr;
}

std::string Control::memberName() const
{
    // Kind editablelist with id 7892 gives editableList7892. The kind must be set, as it is not
    // tested here.
    return std::string(kind->memberStem) + std::to_string(id);
}

LayoutTable readLayoutTable(std::string_view text, std::vector<std::string>& problems)
{
    Reader reader(problems);
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Without a further newline the end is npos, and substr then takes all the rest as the
        // last line.
        std::string_view line = text.substr(0, end);
        // Takes off the carriage return of a file with Windows line ends, which would otherwise
        // stick to the last word.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        reader.readLine(line, ++number);
        // Steps over the newline too, so a newline at the very end of the text adds no empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return reader.finish();
}

}  // namespace modelyard::layouts
