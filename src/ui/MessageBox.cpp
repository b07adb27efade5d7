/*
 * Builds modal message boxes from dialog templates and fits them to their text. The constructor
 * works in a fixed order: it picks the template and the buttons, measures the message, makes the
 * buttons, then sizes and centres the dialog and lays the buttons out in a row. Clicks and letter
 * keys both end the dialog with a result, and the keys are active just while the box runs. The
 * derived boxes choose the kind and the title. Program notices can be routed into such boxes, with
 * an earlier handler taking over while there is no main window.
 */
#include "ui/MessageBox.h"

#include "kit/KitAccelerator.h"
#include "kit/KitApplication.h"
#include "kit/KitBitmap.h"
#include "kit/KitButton.h"
#include "foundation/TextFormat.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "kit/KitWindow.h"
#include "ui/ProgramShell.h"
#include "ui/WrappedText.h"
#include "ui/CenterWindow.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

using namespace MessageBoxStyle;

// Controls of the ten templates.
constexpr std::uint16_t textControlId = 1;
constexpr std::uint16_t imageControlId = 1;
constexpr std::uint16_t helpButtonId = 8979;
// The measuring call of the widening rule.
constexpr std::uint32_t measureFlags = 0x611;

// Where notices go while there is no main window to put a box over.
UserNoticeHandler fallbackNotice = nullptr;

// "The pasted text was cut: this field holds at most %s characters."
constexpr std::uint32_t textPasteCut = 12970;

// The catalog text takes its number as a string, so the limit is converted first.
void notePasteCut(KitTextField& field, std::uint32_t limit)
{
    const std::string number = std::to_string(limit);
    field.showNote(formatCatalogText(textPasteCut, {number.c_str()}).toKitString());
}

// The two ids choose between the plain and the default form of a button in the template; result is
// what a click ends the dialog with.
struct ButtonSpec {
    std::uint16_t presentId;
    std::uint16_t defaultId;
    std::uint16_t result;
    // The accelerator id of the button's letter key, 0 for none.
    std::uint16_t acceleratorId;
};

// In MessageBoxButton order; Help has no default form and keeps the library's click.
constexpr ButtonSpec buttonSpecs[messageBoxButtonCount] = {
    {8975, 8976, resultOk, 0},
    {8980, 8981, resultYes, MessageBox::acceleratorYes},
    {8982, 8983, resultNo, MessageBox::acceleratorNo},
    {8973, 8974, resultRetry, MessageBox::acceleratorRetry},
    {8977, 8978, resultCancel, 0},
    {helpButtonId, helpButtonId, 0, 0},
};

// Per kind: the template, and the template when the style is Yes+No only.
constexpr std::uint16_t templates[5][2] = {{8984, 8989}, {8986, 8991}, {8987, 8993}, {8985, 8992}, {8988, 8990}};

// The enum value is the shared index of buttonSpecs, states_ and buttons_, so the three have to
// keep the same order.
std::size_t index(MessageBoxButton button)
{
    return static_cast<std::size_t>(button);
}

// Yes, No and Retry are plain push buttons; the click handler set in the constructor gives them
// their effect.
std::unique_ptr<KitButton> makeButton(KitWindow* box, MessageBoxButton button, std::uint16_t id)
{
    switch (button) {
    case MessageBoxButton::ok: return std::make_unique<KitOkButton>(box, ResId(id));
    case MessageBoxButton::cancel: return std::make_unique<KitCancelButton>(box, ResId(id));
    case MessageBoxButton::help: return std::make_unique<KitHelpButton>(box, ResId(id));
    default: return std::make_unique<KitPushButton>(box, ResId(id));
    }
}

// Every line break becomes CR LF, the break that the wrapped-text layout knows.
KitString withCrLfBreaks(const KitString& text)
{
    KitString result;
    for (char c : text.view()) {
        // Old CRs are dropped and a new one is put before each LF, so CR LF input comes out
        // unchanged instead of doubled. A CR without an LF disappears.
        if (c == '\r')
            continue;
        if (c == '\n')
            result.append('\r');
        result.append(c);
    }
    return result;
}

// The icon of a kind; an unknown kind shows as an error, as its template does.
KitBitmap::MessageIcon iconOf(MessageBoxKind kind)
{
    switch (kind) {
    case MessageBoxKind::notice: return KitBitmap::MessageIcon::information;
    case MessageBoxKind::warning: return KitBitmap::MessageIcon::warning;
    case MessageBoxKind::query: return KitBitmap::MessageIcon::question;
    default: return KitBitmap::MessageIcon::error;
    }
}

// About seventy characters of the box's font: wider lines are hard to read.
std::int32_t readableWidth(const KitLabel& text)
{
    static constexpr const char sample[] = "abcdefghijklmnopqrstuvwxyz";
    constexpr std::int32_t characters = 70;
    const std::int32_t width = text.textSize(KitString(sample)).getWidth();
    // Scales the average letter width of the 26-letter sample: an alphabet 182 pixels wide gives
    // 182 * 70 / 26 = 490. Multiplying first keeps the fraction that an average rounded to whole
    // pixels would lose.
    return width * characters / static_cast<std::int32_t>(sizeof sample - 1);
}

KitString mainWindowTitle()
{
    KitWindow* main = programShell().mainWindow();
    return main ? main->title() : KitString();
}

// Never negative, so a text smaller than the template's leaves the dialog at its template size:
// 300 against 200 gives 100, 150 against 200 gives 0.
std::int16_t growth(std::int16_t now, std::int16_t before)
{
    return static_cast<std::int16_t>(std::max(0, now - before));
}

}  // namespace

ResId MessageBox::templateFor(MessageBoxKind kind, std::uint32_t style)
{
    auto row = static_cast<std::uint32_t>(kind);
    if (row > 3)
        row = 4;
    // The masked bits must equal yesNo exactly; any further bit inside the mask selects the first
    // column.
    bool yesNoOnly = (style & 0x1FF) == yesNo;
    return ResId(templates[row][yesNoOnly ? 1 : 0]);
}

// Leaves key untouched when the text has no mnemonic, so the caller may read it only after a true
// answer.
bool MessageBox::mnemonicKey(const KitString& buttonText, KitKeyCode& key)
{
    std::optional<KitKeyCode> found = kitMnemonicKey(buttonText);
    if (found)
        key = *found;
    return found.has_value();
}

MessageBox::MessageBox(KitWindow* parent, MessageBoxKind kind, std::uint32_t style, const KitString& title,
                       const KitString& text)
    : ModalDialog(parent, templateFor(kind, style))
{
    text_ = std::make_unique<KitLabel>(this, ResId(textControlId));
    accelerator_ = std::make_unique<KitAccelerator>();
    accelerator_->setHandler(Delegate::to<&MessageBox::onAccelerator>(this));
    // A titled box has no image, so image_ stays null and the layout below tests for it.
    if (kind != MessageBoxKind::titled) {
        image_ = std::make_unique<KitImageControl>(this, ResId(imageControlId));
        image_->setImage(KitBitmap::messageIcon(iconOf(kind), image_->size()));
    }
    // Must come before makeButtons() and the button count, which both read states_.
    chooseButtons(kind, style);

    Size16 dialog = size();
    const Size16 templateText = text_->size();
    // The margin between the text and the dialog's right edge, used again as the space between
    // buttons. A dialog 300 wide with a text 220 wide at x = 60 gives 20.
    const auto gap = static_cast<std::int16_t>(dialog.getWidth() - (text_->position().getX() + templateText.getWidth()));
    // The height of the template's text control serves as the line height for the widening rule
    // and for the button row.
    const std::int16_t line = templateText.getHeight();
    setTitle(title);
    KitString message = withCrLfBreaks(text);
    text_->setText(message);
    // Has to run while text_ still has its template size, because widenText() starts from that
    // width.
    Size16 textSize = widenText(message, line);
    text_->setSize(textSize);
    dialog.widthRef() += growth(textSize.getWidth(), templateText.getWidth());
    dialog.heightRef() += growth(textSize.getHeight(), templateText.getHeight());

    makeButtons();
    // The buttons are the last controls made from the template, so its resource is released after
    // them.
    KitResourceManager::instance().releaseResource(*this);
    // Help is present in every box, so this pointer is never null; its size stands for all the
    // buttons.
    const Size16 buttonSize = button(MessageBoxButton::help)->size();
    const auto count = static_cast<std::int16_t>(std::count_if(states_.begin(), states_.end(),
                                                               [](MessageBoxButtonState s) { return s != buttonNone; }));
    // A gap on both sides of every button: three buttons 60 wide with a gap of 10 need 4 * 10 + 3
    // * 60 = 220.
    const auto rowWidth = static_cast<std::int16_t>(gap * (count + 1) + buttonSize.getWidth() * count);
    // The row starts this far above the bottom edge, so the half line is the space left below the
    // buttons. A line of 16 and a button of 24 give 32, with 8 free underneath.
    const auto rowHeight = static_cast<std::int16_t>(line / 2 + buttonSize.getHeight());
    dialog.heightRef() += rowHeight;
    // A short message can leave the dialog narrower than its buttons. The image and text then move
    // right by half the added width to keep their place in the middle: from 200 to 220 they shift
    // by 10.
    if (dialog.getWidth() < rowWidth) {
        auto shift = static_cast<std::int16_t>((rowWidth - dialog.getWidth()) / 2);
        for (KitWindow* moved : {static_cast<KitWindow*>(image_.get()), static_cast<KitWindow*>(text_.get())})
            if (moved)
                moved->setPosition(Point16(static_cast<std::int16_t>(moved->position().getX() + shift),
                                           moved->position().getY()));
        dialog.widthRef() = rowWidth;
    }

    // The final size is set first, since the centred position depends on it.
    setSize(dialog);
    centerWindow(this);
    // Centres the row: a dialog of 300 with a row of 220 and a gap of 10 starts at 50, so three
    // buttons stand at 50, 120 and 190 with 50 left at the right.
    Point16 at(static_cast<std::int16_t>((dialog.getWidth() - rowWidth) / 2 + gap),
               static_cast<std::int16_t>(dialog.getHeight() - rowHeight));
    // Runs in enum order, which is therefore the order from left to right. An absent button is
    // skipped without moving the position, so it leaves no hole.
    for (std::size_t i = 0; i < messageBoxButtonCount; ++i) {
        KitButton* made = buttons_[i].get();
        if (!made)
            continue;
        made->setPosition(at);
        if (static_cast<MessageBoxButton>(i) != MessageBoxButton::help)
            made->setClickHandler(Delegate::to<&MessageBox::onButton>(this));
        made->show();
        KitKeyCode key;
        // The key comes from the label itself, so it follows the text of the template. OK, Cancel
        // and Help have no accelerator id and add none here.
        if (buttonSpecs[i].acceleratorId != 0 && mnemonicKey(made->text(), key))
            accelerator_->addKey(key, buttonSpecs[i].acceleratorId);
        at.xRef() = static_cast<std::int16_t>(at.getX() + gap + buttonSize.getWidth());
    }
    // Placed last because it needs the final height: the image is centred in the part above the
    // button row. A dialog of 200 with an image of 32 and a row of 32 puts it at y = 68.
    if (image_)
        image_->setPosition(Point16(
            image_->position().getX(),
            static_cast<std::int16_t>((dialog.getHeight() - image_->size().getHeight() - rowHeight) / 2)));
}

MessageBox::~MessageBox() = default;

// Help is set before anything else, so it is there on every path, including the early return for a
// notice. The style is a local copy, which lets the fallback below add a default bit.
void MessageBox::chooseButtons(MessageBoxKind kind, std::uint32_t style)
{
    auto set = [this](MessageBoxButton button, MessageBoxButtonState state) { states_[index(button)] = state; };
    auto has = [this](MessageBoxButton button) { return states_[index(button)] != buttonNone; };
    set(MessageBoxButton::help, buttonPresent);
    // A notice ignores the style and offers OK as its default button.
    if (kind == MessageBoxKind::notice) {
        set(MessageBoxButton::ok, buttonDefault);
        return;
    }
    // The first matching set wins when a style names several. A style that names none leaves the
    // box with Help alone.
    if (style & retryCancel) {
        set(MessageBoxButton::retry, buttonPresent);
        set(MessageBoxButton::cancel, buttonPresent);
    } else if (style & yesNoCancel) {
        set(MessageBoxButton::yes, buttonPresent);
        set(MessageBoxButton::no, buttonPresent);
        set(MessageBoxButton::cancel, buttonPresent);
    } else if (style & yesNo) {
        set(MessageBoxButton::yes, buttonPresent);
        set(MessageBoxButton::no, buttonPresent);
    } else if (style & okCancel) {
        set(MessageBoxButton::ok, buttonPresent);
        set(MessageBoxButton::cancel, buttonPresent);
    } else if (style & ok) {
        set(MessageBoxButton::ok, buttonPresent);
    }

    // When the style asks for no default, OK is preferred, then Yes, then Retry; one of these is
    // present in every button set above.
    if (!(style & (defaultOk | defaultCancel | defaultRetry | defaultYes | defaultNo))) {
        if (has(MessageBoxButton::ok))
            style |= defaultOk;
        else if (has(MessageBoxButton::yes))
            style |= defaultYes;
        else if (has(MessageBoxButton::retry))
            style |= defaultRetry;
    }
    // The first default bit whose button is present wins.
    const std::pair<std::uint32_t, MessageBoxButton> order[] = {
        {defaultNo, MessageBoxButton::no},         {defaultYes, MessageBoxButton::yes},
        {defaultRetry, MessageBoxButton::retry},   {defaultCancel, MessageBoxButton::cancel},
        {defaultOk, MessageBoxButton::ok},
    };
    // Returning at the first hit keeps it to one default button. A Yes/No box with both defaultNo
    // and defaultYes gets No.
    for (const auto& [bit, button] : order) {
        if ((style & bit) && has(button)) {
            set(button, buttonDefault);
            return;
        }
    }
}

// Starts at the template's width and doubles it while the message needs more than two lines. Every
// exit from the loop follows a measurement at the current width, so the height returned belongs to
// the width returned.
Size16 MessageBox::widenText(const KitString& message, std::int16_t line)
{
    const std::int32_t limit =
        std::min(KitApplication::instance()->screenSize().getWidth() * 2 / 3, readableWidth(*text_));
    const Size16 templateText = text_->size();
    // The right edge is one less than the width, which is why the limit is reduced by 1 below and
    // 1 is added again in the result.
    Rect16 area(0, 0, static_cast<std::int16_t>(templateText.getWidth() - 1), templateText.getHeight());
    bool widened = false;
    std::int32_t lines = 0;
    std::int32_t height = 0;
    for (;;) {
        height = drawWrappedText(*text_, message.chars(), -1, area, measureFlags);
        if (height <= 2 * line)
            break;
        // Stops when the last widening saved no line, as with a message whose lines are separated
        // by its own breaks: five short lines stay five at any width.
        if (widened && line > 0 && height / line == lines)
            break;
        lines = line > 0 ? height / line : 0;
        // Doubled, but no wider than the limit.
        const std::int32_t doubled = std::min<std::int32_t>(area.getRight() * 2, limit - 1);
        // The limit is reached. With a template width of 200 and a limit of 490 the right edge
        // goes 199, 398, 489, and the next round ends here.
        if (doubled <= area.getRight())
            break;
        area.right() = static_cast<std::int16_t>(doubled);
        widened = true;
    }
    return Size16(static_cast<std::int16_t>(area.getRight() + 1),
                  static_cast<std::int16_t>(std::max<std::int32_t>(height, templateText.getHeight())));
}

// Buttons in state buttonNone keep a null pointer, which the layout loop and the callers of
// button() have to expect.
void MessageBox::makeButtons()
{
    for (std::size_t i = 0; i < messageBoxButtonCount; ++i) {
        if (states_[i] == buttonNone)
            continue;
        std::uint16_t id = states_[i] == buttonDefault ? buttonSpecs[i].defaultId : buttonSpecs[i].presentId;
        buttons_[i] = makeButton(this, static_cast<MessageBoxButton>(i), id);
    }
}

// Finds the pressed button by its address and ends the dialog with the result from its table row.
long MessageBox::onButton(KitButton* pressed)
{
    for (std::size_t i = 0; i < messageBoxButtonCount; ++i)
        if (buttons_[i].get() == pressed)
            endDialog(buttonSpecs[i].result);
    return 1;
}

long MessageBox::onAccelerator(KitAcceleratorEvent* event)
{
    std::uint16_t id = acceleratorCommandId(event);
    if (id != acceleratorYes && id != acceleratorNo && id != acceleratorRetry)
        return 0;
    // The accelerator id itself becomes the result, so these ids must equal resultYes, resultNo
    // and resultRetry for a key and a click to give the same answer.
    endDialog(id);
    return 1;
}

// The application gets a plain pointer to an accelerator that this box owns, so it is taken out
// again as soon as the modal run ends.
std::uint16_t MessageBox::execute()
{
    KitApplication& application = *KitApplication::instance();
    application.insertAccelerator(accelerator_.get(), true);
    std::uint16_t result = ModalDialog::execute();
    application.removeAccelerator(accelerator_.get());
    KitWindow* main = programShell().mainWindow();
    // Without a parent there is no owner to return to, so the main window takes the focus.
    if (!parent() && main)
        main->grabFocus();
    return result;
}

MessageBoxButtonState MessageBox::buttonState(MessageBoxButton which) const
{
    return states_[index(which)];
}

KitButton* MessageBox::button(MessageBoxButton which) const
{
    return buttons_[index(which)].get();
}

// The one derived box that takes its title from the caller; the other four show the main window's
// title as it is at construction, empty when there is no main window.
TitledMessageBox::TitledMessageBox(KitWindow* parent, std::uint32_t style, const KitString& title,
                                   const KitString& text)
    : MessageBox(parent, MessageBoxKind::titled, style, title, text)
{
}

NoticeBox::NoticeBox(KitWindow* parent, const KitString& text)
    : MessageBox(parent, MessageBoxKind::notice, ok, mainWindowTitle(), text)
{
}

WarningBox::WarningBox(KitWindow* parent, std::uint32_t style, const KitString& text)
    : MessageBox(parent, MessageBoxKind::warning, style, mainWindowTitle(), text)
{
}

QueryBox::QueryBox(KitWindow* parent, std::uint32_t style, const KitString& text)
    : MessageBox(parent, MessageBoxKind::query, style, mainWindowTitle(), text)
{
}

ErrorBox::ErrorBox(KitWindow* parent, std::uint32_t style, const KitString& text)
    : MessageBox(parent, MessageBoxKind::error, style, mainWindowTitle(), text)
{
}

void installMessageBoxNotices()
{
    KitTextField::setPasteCutHandler(notePasteCut);
    UserNoticeHandler previous = setUserNoticeHandler(showMessageBoxNotice);
    // On a second call the previous handler is showMessageBoxNotice itself. Storing it as the
    // fallback would make that function call itself without end while there is no main window.
    if (previous != showMessageBoxNotice)
        fallbackNotice = previous;
}

void showMessageBoxNotice(UserNoticeKind kind, const KitString& text, std::int32_t helpId)
{
    KitWindow* main = programShell().mainWindow();
    // Without a main window the notice goes to the earlier handler, and is dropped when there was
    // none.
    if (!main) {
        if (fallbackNotice)
            fallbackNotice(kind, text, helpId);
        return;
    }
    std::unique_ptr<MessageBox> box;
    // Every kind other than error is shown as a plain notice.
    if (kind == UserNoticeKind::error)
        box = std::make_unique<ErrorBox>(main, ok, text);
    else
        box = std::make_unique<NoticeBox>(main, text);
    // Set before execute(), which returns once the box is closed. The result is not needed, as
    // both boxes offer just OK and Help.
    box->setHelpId(helpId);
    box->execute();
}

}  // namespace modelyard
