/*
 * Turns the text of a dialog resource into a template that windows and controls are built from.
 * load() picks the text, read() cuts it into lines, and readLine() adds what each line says to the
 * template under construction, or reports a problem and leaves that line out. The order of lines
 * matters for radio buttons, whose grouping depends on the control before them. Once read, a
 * template can be searched by kind and id, or scaled as a whole.
 */
#include "kit/KitDialogTemplate.h"

#include "kit/KitQtConvert.h"
#include "kit/KitResourceWords.h"
#include "kit/KitStringTable.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <utility>

namespace modelyard {
namespace {

// Both lookups below search this table, so a new kind needs a row here and a larger count. A count
// larger than the rows would still compile and leave rows with the kind label and an empty name.
constexpr std::array<std::pair<KitControlKind, std::string_view>, 30> kindNames = {{
    {KitControlKind::label, "label"},
    {KitControlKind::groupBox, "groupbox"},
    {KitControlKind::pushButton, "pushbutton"},
    {KitControlKind::okButton, "okbutton"},
    {KitControlKind::cancelButton, "cancelbutton"},
    {KitControlKind::helpButton, "helpbutton"},
    {KitControlKind::checkBox, "checkbox"},
    {KitControlKind::radioButton, "radiobutton"},
    {KitControlKind::threeStateBox, "tristatebox"},
    {KitControlKind::textField, "edit"},
    {KitControlKind::multiLineEdit, "multiedit"},
    {KitControlKind::spinField, "spinfield"},
    {KitControlKind::numberField, "numberfield"},
    {KitControlKind::spinButton, "spinbutton"},
    {KitControlKind::menuButton, "menubutton"},
    {KitControlKind::listBox, "listbox"},
    {KitControlKind::multiSelectListBox, "multilistbox"},
    {KitControlKind::comboBox, "combobox"},
    {KitControlKind::imageControl, "image"},
    {KitControlKind::imageButton, "imagebutton"},
    {KitControlKind::statusBar, "statusbar"},
    {KitControlKind::toolBox, "toolbox"},
    {KitControlKind::scrollBar, "scrollbar"},
    {KitControlKind::splitter, "splitter"},
    {KitControlKind::control, "control"},
    {KitControlKind::editorField, "editor"},
    {KitControlKind::editorButton, "editorbutton"},
    {KitControlKind::itemList, "itemlist"},
    {KitControlKind::editableItemList, "editablelist"},
    {KitControlKind::weightedPanel, "weightedpanel"},
}};

// Shared by all templates; a source stays in force until setTestSource() is called again, and null
// turns it off.
KitDialogTemplate::TestSource testSource = nullptr;

}  // namespace

void KitDialogTemplate::setTestSource(TestSource source)
{
    testSource = source;
}

std::string_view kitControlKindName(KitControlKind kind)
{
    for (const auto& [k, name] : kindNames)
        if (k == kind)
            return name;
    // A kind without a row gives an empty view. The names are literals, so the views returned stay
    // valid.
    return {};
}

std::optional<KitControlKind> kitControlKindNamed(std::string_view name)
{
    // The match is exact, including upper and lower case: "CheckBox" is not found.
    for (const auto& [kind, n] : kindNames)
        if (n == name)
            return kind;
    return std::nullopt;
}

KitDialogTemplate KitDialogTemplate::read(std::string_view utf8Text, std::vector<std::string>* problems)
{
    KitDialogTemplate result;
    KitStringTable::forEachLine(utf8Text, [&](int number, std::string bytes, bool lossless) {
        // With Windows line ends the '\r' would otherwise stick to the last word and spoil a
        // number or a quoted text.
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        // A line that can't be kept in Windows-1252 is not parsed at all, so no text with replaced
        // characters gets into the template.
        std::string problem = lossless ? "" : "a character without a Windows-1252 form";
        if (lossless && result.readLine(bytes, problem))
            return;
        if (problems && !problem.empty())
            problems->push_back("line " + std::to_string(number) + ": " + problem);
    });
    return result;
}

// Returns true for a line that was taken in or may be skipped. On false, problem says why, and no
// control has been added.
bool KitDialogTemplate::readLine(std::string_view line, std::string& problem)
{
    std::vector<std::string_view> words;
    if (!kitSplitWords(line, words)) {
        problem = "a text without its closing quote";
        return false;
    }
    if (words.empty() || words[0].front() == '#')
        return true;
    std::string_view key = words[0];
    if (key == "caption") {
        if (words.size() == 2 && kitReadText(words[1], caption_))
            return true;
        problem = "caption wants one quoted text";
        return false;
    }
    if (key == "size") {
        std::int16_t width = 0, height = 0;
        // Zero is accepted for a width or height, but a negative number is refused.
        if (words.size() == 3 && kitReadNumber(words[1], width) && kitReadNumber(words[2], height) && width >= 0 &&
            height >= 0) {
            size_ = Size16(width, height);
            return true;
        }
        problem = "size wants a width and a height";
        return false;
    }
    if (key == "style" || key == "help") {
        bool read = words.size() == 2 && (key == "style" ? kitReadNumber(words[1], style_) : kitReadNumber(words[1], helpId_));
        if (!read)
            problem = std::string(key) + " wants one number";
        return read;
    }
    std::optional<KitControlKind> kind = kitControlKindNamed(key);
    if (!kind) {
        problem = "unknown word '" + std::string(key) + "'";
        return false;
    }
    KitControlTemplate control;
    control.kind = *kind;
    std::int16_t x = 0, y = 0, width = 0, height = 0;
    // Seven words make a control without a style, which then stays 0; an eighth is its style. A
    // position may be negative, a size may not. Everything is read into a local control, so a line
    // that fails halfway leaves the list as it was.
    if ((words.size() != 7 && words.size() != 8) || !kitReadNumber(words[1], control.id) || !kitReadNumber(words[2], x) ||
        !kitReadNumber(words[3], y) || !kitReadNumber(words[4], width) || !kitReadNumber(words[5], height) || width < 0 ||
        height < 0 || !kitReadText(words[6], control.text) ||
        (words.size() == 8 && !kitReadNumber(words[7], control.style))) {
        problem = "a control wants kind, id, x, y, width, height, a quoted text and an optional style";
        return false;
    }
    // The first control of a kind and id stays and the later line is dropped, since find() could
    // never reach a second one.
    if (find(control.kind, control.id)) {
        problem = std::string(key) + " " + std::to_string(control.id) + " is given twice";
        return false;
    }
    control.position = Point16(x, y);
    control.size = Size16(width, height);
    // Radio 1, radio 2, label 3, radio 4 get the groups 1, 1, 0, 2. Only an accepted control line
    // changes previousWasRadio_, so blank lines, comments and rejected lines between two radio
    // buttons don't split their group.
    bool radio = control.kind == KitControlKind::radioButton;
    if (radio && !previousWasRadio_)
        ++groups_;
    control.group = radio ? groups_ : 0;
    previousWasRadio_ = radio;
    controls_.push_back(control);
    return true;
}

std::optional<KitDialogTemplate> KitDialogTemplate::load(ResId id)
{
    // A test source that has no text for the id falls through to the compiled-in resource.
    // Problems in either text are dropped here, as no list is passed to read().
    if (testSource)
        if (std::optional<std::string> text = testSource(id.id()))
            return read(*text);
    QFile file(QStringLiteral(":/dialogs/%1.txt").arg(id.id()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    return read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

const KitControlTemplate* KitDialogTemplate::find(KitControlKind kind, std::uint16_t id) const
{
    // The result points into controls_, so it must not outlive the template or be kept across a
    // change of the list.
    for (const KitControlTemplate& control : controls_)
        if (control.kind == kind && control.id == id)
            return &control;
    return nullptr;
}

void KitDialogTemplate::scale(KitRatio across, KitRatio down)
{
    // One invalid ratio leaves both directions unscaled.
    if (!across.isValid() || !down.isValid())
        return;
    auto scaled = [](std::int32_t n, KitRatio ratio) {
        const std::int64_t product = std::int64_t(n) * ratio.numerator();
        // Adding half the denominator with the product's sign rounds halves away from zero, as
        // division cuts towards zero: 3 times 3/2 is (9 + 1) / 2 = 5, and -3 gives -5. The product
        // is 64 bits wide, and the result is clamped before it is narrowed to 16.
        const std::int64_t half = product < 0 ? -ratio.denominator() / 2 : ratio.denominator() / 2;
        return static_cast<std::int16_t>(std::clamp<std::int64_t>((product + half) / ratio.denominator(), -32767, 32767));
    };
    size_ = Size16(scaled(size_.getWidth(), across), scaled(size_.getHeight(), down));
    for (KitControlTemplate& control : controls_) {
        const Point16 from = control.position;
        const Point16 to(scaled(from.getX(), across), scaled(from.getY(), down));
        // The size comes from the scaled edges, not from the scaled width. At 3/2, controls at x 1
        // and 2, each 1 wide, have edges 1, 2, 3 that become 2, 3, 5, so they still touch. Scaling
        // the width alone would give 2 and make the first overlap the second.
        const std::int16_t right = scaled(from.getX() + control.size.getWidth(), across);
        const std::int16_t bottom = scaled(from.getY() + control.size.getHeight(), down);
        control.position = to;
        control.size = Size16(static_cast<std::int16_t>(right - to.getX()), static_cast<std::int16_t>(bottom - to.getY()));
    }
}

}  // namespace modelyard
