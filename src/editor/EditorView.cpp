/*
 * Shows a text store in a window as a grid of equal cells and turns keys and mouse events into
 * actions and cursor moves. Construction makes the controls; reset() then attaches the cursor,
 * registers the view with the manager and takes the font. applyFont() measures the cell, layout()
 * derives the areas and visible counts from it, and painting, caret and mouse all convert between
 * pixels and text through that cell, textOrigin_ and topLeft_. A view that openFile() marks as
 * failed skips reset(), so it is not registered there.
 */
#include "editor/EditorView.h"

#include "editor/EditorHost.h"
#include "editor/EditorManager.h"
#include "editor/ViewRegion.h"
#include "foundation/FailedCheck.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCaret.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitPointer.h"
#include "kit/KitScrollBar.h"
#include "kit/KitStatusBar.h"
#include "kit/KitWindow.h"
#include "ui/Caret.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace modelyard {
namespace {

constexpr std::uint32_t statusBarValue = 5;
constexpr std::uint32_t verticalBarStyle = 0x6000;
constexpr std::uint32_t horizontalBarStyle = 0x5000;
constexpr std::uint32_t openDialogStyle = 4132;
constexpr std::int16_t horizontalRange = 480;
// The range and thumb are passed as 16-bit numbers, whose largest value is 32767; syncScrollBars()
// scales the lines of longer texts into this limit.
constexpr std::int32_t verticalLimit = 32766;
constexpr std::uint16_t textPointer = 4101;
// The separator between a file's name and the message that it did not load.
constexpr const char* loadFailedSeparator = ": ";

KitString catalogText(std::uint16_t id)
{
    return StringCatalog::kitText(id);
}

// Reads the number without advancing it: the callers run nextUntitledNumber() first, so that the
// title carries the new one.
KitString untitledTitle(EditorManager& manager)
{
    return kitConcat(catalogText(EditorView::untitledText), KitString::fromNumber(manager.untitledNumber()));
}

// An integer division that rounds towards minus infinity.
std::int32_t floorDivide(std::int32_t value, std::int32_t by)
{
    // C++ division rounds towards zero: -5 by 16 gives quotient 0 and a remainder, so the result
    // is -1, while -16 by 16 is already -1. The divisor must be positive.
    std::int32_t quotient = value / by;
    return value % by != 0 && value < 0 ? quotient - 1 : quotient;
}

}  // namespace

// Leaves the view without a cell size, cursor or registration, so reset() has to follow before it
// is used. The scan and the store take each other's address while one of them is not built yet;
// construct() binds the scan again once both exist.
EditorView::EditorView(KitWindow* window, EditorHost* host, EditorManager* manager)
    : window_(window), host_(host), tokenScan_(&textStore_), textStore_(&tokenScan_), manager_(manager)
{
    construct(window, host, manager);
}

EditorView::EditorView(KitWindow* window, EditorHost* host, EditorManager* manager, bool numbered)
    : EditorView(window, host, manager)
{
    if (numbered) {
        manager_->nextUntitledNumber();
        showTitle(untitledTitle(*manager_));
    }
    reset();
    // Set after reset(), as withText() and the numbered constructor differ in this flag but share
    // the rest of the start state.
    documentFlag_ = numbered;
    updateVerticalRange();
}

void EditorView::construct(KitWindow* window, EditorHost*, EditorManager*)
{
    statusBar_ = std::make_unique<KitStatusBar>(window, statusBarValue);
    // The program's caret keeps the pixels under it, so no repaint follows its blinking.
    caret_ = std::make_unique<Caret>();
    verticalBar_ = std::make_unique<KitScrollBar>(window, verticalBarStyle);
    horizontalBar_ = std::make_unique<KitScrollBar>(window, horizontalBarStyle);
    tokenScan_.bind(&textStore_);
    marks_.fill(TextPosition::unset());
    modeTexts_ = {catalogText(insertModeText), catalogText(overwriteModeText)};
}

std::unique_ptr<EditorView> EditorView::withText(KitWindow* window, EditorHost* host, EditorManager* manager,
                                                 std::string_view text, const KitString& title)
{
    std::unique_ptr<EditorView> view(new EditorView(window, host, manager));
    view->reset();
    view->showTitle(title);
    view->documentFlag_ = 0;
    if (!text.empty()) {
        // The text goes into the store directly, without markModified(), so the new view still
        // counts as clean. The scan has to run over it afterwards for the token runs that paint()
        // draws.
        view->textStore_.insertText(0, 0, text);
        view->tokenScan_.rescanAll();
    }
    view->updateVerticalRange();
    return view;
}

// Loads the named file, or asks for one when the name is null or empty. Cancelling or a failed
// load still returns a view, but one marked failed, so the caller has to check for that before
// using it.
std::unique_ptr<EditorView> EditorView::openFile(KitWindow* dialogParent, KitWindow* window, EditorHost* host,
                                                 EditorManager* manager, const char* fileName,
                                                 const KitString& title, std::string_view defaultText)
{
    std::unique_ptr<EditorView> view(new EditorView(window, host, manager));
    view->showTitle(title);
    view->documentFlag_ = 1;
    if (fileName && *fileName) {
        view->fileName_ = KitString(fileName);
        if (!view->textStore_.load(fileName)) {
            // A name that is not there yet starts a new file; one that is there but
            // cannot be loaded (a folder, a device, unreadable, too large) fails the
            // view, so that saving never writes an empty text over it.
            std::error_code error;
            // An error in the existence check itself counts as "there": only a name known to be
            // missing may start a new text.
            if (std::filesystem::exists(fileName, error) || error) {
                view->markFailed();
                return view;
            }
            if (!defaultText.empty()) {
                view->textStore_.insertText(0, 0, defaultText);
                view->tokenScan_.rescanAll();
            }
        }
    } else {
        KitFileDialog dialog(dialogParent, openDialogStyle);
        dialog.setHelpId(openDialogHelp);
        dialog.addPushButton(catalogText(newTextButton));
        // The modal state is left before the result is looked at, so that a cancelled dialog does
        // not stay entered.
        ModalState::enter(&dialog);
        std::uint16_t chosen = dialog.execute();
        ModalState::leave(&dialog);
        if (!chosen) {
            view->markFailed();
            return view;
        }
        KitString path = dialog.path().text();
        // A result other than 0 with an empty path means a new text, which gets the next untitled
        // number.
        if (!path.isEmpty()) {
            view->fileName_ = path;
            if (!view->textStore_.load(path.chars())) {
                KitString message = kitConcat(kitConcat(path, KitString(loadFailedSeparator)),
                                              catalogText(loadFailedText));
                ErrorBox box(dialogParent, 16, message);
                box.setHelpId(loadFailedHelp);
                box.execute();
                view->markFailed();
                return view;
            }
            view->showTitle(path);
        } else {
            manager->nextUntitledNumber();
            view->showTitle(untitledTitle(*manager));
        }
    }
    view->noteFileOnDisk();
    // Registration happens in here, which is why the failing paths above return earlier.
    view->reset();
    view->updateVerticalRange();
    return view;
}

EditorView::~EditorView()
{
    // Tells the code that lent this flag that the view no longer exists, so that it can stop using
    // it.
    if (goneDuringPlayback_)
        *goneDuringPlayback_ = true;
    // A failed view left openFile() before reset() and was not registered.
    if (!failed_)
        manager_->unregisterView(this);
    if (caret_)
        caret_->setWindow(nullptr);
    // The cursor is attached to textStore_, so it is released here, while the store still exists;
    // members are destroyed after this body.
    cursor_.release();
}

// Brings the controls and the editing state to their start. The cursor and topLeft_ are set before
// applyFont(), because its layout() reads both through updateCaret(), and the status fields are
// appended before texts are put into them.
void EditorView::reset()
{
    statusBar_->show();
    window_->setPointer(KitPointer(KitPointer::text));
    host_->setPointer(KitPointer(ResId(textPointer)));
    verticalBar_->setScrollHandler(Delegate::to<&EditorView::onVerticalBar>(this));
    horizontalBar_->setScrollHandler(Delegate::to<&EditorView::onHorizontalBar>(this));

    auto width = [this](const KitString& sample) {
        return static_cast<std::uint16_t>(window_->textSize(sample).getWidth());
    };
    // Field widths come from sample texts, so they do not change with what is shown later.
    statusBar_->appendField(positionField, width(catalogText(positionSample)));
    // Wide enough for the longer of the two mode texts, so switching modes needs no new width.
    statusBar_->appendField(modeField, static_cast<std::uint16_t>(std::max(width(modeTexts_[0]), width(modeTexts_[1])) +
                                                                  width(catalogText(modeSpacing))));
    statusBar_->appendField(cleanField, width(catalogText(cleanSample)));
    statusBar_->appendField(keyField, width(catalogText(keySample)));

    for (KitScrollBar* bar : {verticalBar_.get(), horizontalBar_.get()}) {
        bar->setLineSize(1);
        bar->show();
    }
    // A fixed range, not the longest line's length; syncScrollBars() holds the thumb at the end
    // for columns beyond it.
    horizontalBar_->setRange(0, horizontalRange);

    topLeft_ = TextPosition(0, 0);
    cursor_.attach(&textStore_);
    cursor_.setPosition(0, 0);
    overwrite_ = 0;
    statusBar_->setFieldText(modeField, modeTexts_[0]);
    selectionShown_ = 0;
    cleanState_ = 1;
    statusBar_->setFieldText(cleanField, KitString(cleanMark));
    scrolling_ = 0;
    dragging_ = 0;
    displayToggle_ = 1;
    spareFlag_ = 0;
    family_ = 0;
    marks_.fill(TextPosition::unset());
    selectionStart_ = selectionEnd_ = TextPosition::unset();
    clearUndo();
    clearRedo();
    joinNext_ = 0;
    recording_ = 0;
    playbackGuard_ = 0;

    caret_->setWindow(window_);
    manager_->registerView(this);
    // No repaint is asked for here, as the layout() inside invalidates the whole window.
    applyFont(false);
    takeStyles(false);
    layout();
    caret_->show();
    host_->onViewReset();
}

void EditorView::markModified()
{
    if (readOnly_) {
        // No change may reach a read-only view.
        reportFailedCheck(__FILE__, 4110);
        return;
    }
    // Only the step from clean to modified updates the field and tells the host; further changes
    // return here.
    if (cleanState_ != 1)
        return;
    cleanState_ = 0;
    statusBar_->setFieldText(cleanField, KitString(modifiedMark));
    host_->setModified(true);
}

void EditorView::markClean()
{
    if (cleanState_ == 1)
        return;
    cleanState_ = 1;
    statusBar_->setFieldText(cleanField, KitString(cleanMark));
}

// Takes the manager's font and derives everything measured in cells from it. The font must be set
// in the window before the metrics and the sample are read, and layout() must follow, since the
// visible line and column counts depend on the cell.
void EditorView::applyFont(bool repaint)
{
    // A pointer to the manager's fonts, not a copy: rebuilt fonts show at the next paint.
    styleFonts_ = &manager_->styleFonts();
    window_->setFont(manager_->font());
    KitFontMetrics metrics = window_->fontMetrics();
    // The advance of a cell, measured over many so that no rounding hides.
    charWidth_ = static_cast<std::int16_t>(window_->textSize(KitString("MMMMMMMMMMMMMMMMMMMM")).getWidth() / 20);
    lineHeight_ = static_cast<std::int16_t>(metrics.height + metrics.leading);
    // The margin is two cells wide: with a cell of 8 pixels the text starts at x = 16.
    textOrigin_ = Point16(static_cast<std::int16_t>(2 * charWidth_), 0);
    // A third of a cell, 2 pixels for a cell of 8, and at least 1 so that a narrow font still has
    // a caret.
    caret_->setSize(Size16(static_cast<std::int16_t>(std::max(1, charWidth_ / 3)), lineHeight_));
    layout();
    host_->applySettings(*manager_);
    if (repaint)
        repaintAll();
}

void EditorView::takeStyles(bool repaint)
{
    styleTable_ = &manager_->styles();
    if (repaint)
        repaintAll();
}

void EditorView::setText(std::string_view characters)
{
    // The records describe the old text.
    clearUndo();
    clearRedo();
    selectionShown_ = 0;
    // The cursor goes to the start before the old lines are replaced, so that it does not stand on
    // one that disappears, and is placed again on the new text below.
    cursor_.setPosition(0, 0);
    textStore_.setText(characters);
    cursor_.setPosition(0, 0);
    topLeft_ = TextPosition(0, 0);
    updateVerticalRange();
    syncScrollBars();
}

void EditorView::getText(std::string& out)
{
    textStore_.getText(out);
}

std::string EditorView::text()
{
    return textStore_.wholeText();
}

// When on, paint() draws token runs in their style fonts; when off, plain lines in the window's
// font.
void EditorView::setDisplayToggle(bool on)
{
    displayToggle_ = on;
    repaintAll();
}

void EditorView::setTopLeft(TextPosition topLeft)
{
    // Needs a store with at least one line; with none the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    topLeft.line = std::clamp(topLeft.line, std::int32_t(0), textStore_.lineCount() - 1);
    topLeft.column = std::clamp<std::int16_t>(topLeft.column, 0, TextStore::maxDisplayColumn);
    if (topLeft == topLeft_)
        return;
    // Set before updateCaret(), which measures the caret's place from it.
    topLeft_ = topLeft;
    repaintAll();
    updateCaret();
}

// Divides the window into margin, text area, vertical bar on the right and a strip at the bottom
// for the status bar and horizontal bar. Without a cell size it returns, as the counts below
// divide by it.
void EditorView::layout()
{
    if (charWidth_ == 0 || lineHeight_ == 0)
        return;
    Size16 size = window_->outputSize();
    std::int16_t w = size.getWidth();
    std::int16_t h = size.getHeight();
    std::int16_t vw = verticalBar_->size().getWidth();
    std::int16_t hh = horizontalBar_->size().getHeight();

    // The strip is as high as the taller of its two controls, so neither is cut.
    stripHeight_ = std::max(statusBar_->naturalHeight(), hh);
    // Whole lines only: a height of 400 with a strip of 20 and lines of 16 gives 23, and the
    // partly visible line is not counted.
    visibleLines_ = static_cast<std::int16_t>(std::max(0, (h - stripHeight_) / lineHeight_));
    // For a width of 640, a bar of 16 and cells of 8: (640 - 16 - 8) / 8 - 1 = 76 columns.
    visibleColumns_ = static_cast<std::int16_t>(std::max(0, (w - vw - charWidth_) / charWidth_ - 1));
    updateCaret();
    if (isCursorInView())
        caret_->show();
    else
        caret_->hide();

    // The areas include their last pixel, so each ends one before its neighbour begins.
    auto bottom = static_cast<std::int16_t>(h - stripHeight_ - 1);
    textArea_ = Rect16(textOrigin_.getX(), 0, static_cast<std::int16_t>(w - vw - 1), bottom);
    margin_ = Rect16(0, 0, static_cast<std::int16_t>(textOrigin_.getX() - 1), bottom);

    // For a width of 640 the third is 213: the status bar gets 427 and the horizontal bar 213 less
    // the vertical bar's width, which leaves the corner under the vertical bar free.
    auto third = static_cast<std::int16_t>(w / 3);
    auto stripTop = static_cast<std::int16_t>(h - stripHeight_);
    statusBar_->setPosSize(Point16(0, stripTop), Size16(static_cast<std::int16_t>(w - third), stripHeight_));
    verticalBar_->setPosSize(Point16(static_cast<std::int16_t>(w - vw), 0), Size16(vw, stripTop));
    horizontalBar_->setPosSize(Point16(static_cast<std::int16_t>(w - third), stripTop),
                               Size16(static_cast<std::int16_t>(third - vw), stripHeight_));
    corner_ = Rect16(static_cast<std::int16_t>(w - vw), stripTop, w, h);

    verticalBar_->setPageSize(visibleLines_);
    horizontalBar_->setPageSize(static_cast<std::int16_t>(visibleColumns_ / 4));
    updateVerticalRange();
    // Any area may have moved, so the margin and text area alone would not be enough.
    window_->invalidate();
}

// The highest value is the index of the last line, since any line may stand at the top: 100 lines
// give 0 to 99. To be called whenever the line count changes.
void EditorView::updateVerticalRange()
{
    verticalBar_->setRange(0, static_cast<std::int16_t>(std::min(textStore_.lineCount() - 1, verticalLimit)));
}

void EditorView::syncScrollBars()
{
    std::int32_t last = textStore_.lineCount() - 1;
    // Past the bar's range the thumb stands for a proportional line.
    std::int32_t thumb = last > verticalLimit ? std::int32_t(std::int64_t(topLeft_.line) * verticalLimit / last)
                                              : topLeft_.line;
    verticalBar_->setThumbPosition(static_cast<std::int16_t>(thumb));
    horizontalBar_->setThumbPosition(std::min<std::int16_t>(topLeft_.column, horizontalRange));
}

// Draws the part of the view inside r, given in window pixels. Rows and columns here count from
// topLeft_, not from the start of the text. The order matters: the selection inverts pixels, so
// the text has to be there first.
void EditorView::paint(const Rect16& r)
{
    if (charWidth_ == 0 || lineHeight_ == 0)
        return;
    // The window takes the caret off while it paints and puts it back after:
    // shown here, it would be drawn inside the area painted only.
    KitFont windowFont = window_->font();

    // Rounded down, so that a position above the origin gives row -1 and not row 0.
    std::int32_t firstRow = floorDivide(r.getTop() - textOrigin_.getY(), lineHeight_);
    std::int32_t lastRow = r.getBottom() / lineHeight_ + 1;
    // An area that starts in the margin gives a negative column, which is raised to 0 because no
    // text is drawn there.
    std::int32_t firstCol = std::max(0, floorDivide(r.getLeft() - textOrigin_.getX(), charWidth_));
    std::int32_t lastCol = std::min<std::int32_t>(r.getRight() / charWidth_ + 1, visibleColumns_);

    if (displayToggle_) {
        // Columns are capped before they are narrowed to 16 bits. The range reaches a little past
        // the area, so that cells cut by its edge are drawn too.
        std::unique_ptr<TokenRunTable> runs = textStore_.tokenRuns(
            static_cast<std::int16_t>(std::min<std::int32_t>(topLeft_.column + firstCol, TextStore::maxDisplayColumn)),
            topLeft_.line + firstRow,
            static_cast<std::int16_t>(std::min<std::int32_t>(topLeft_.column + lastCol + 2, TextStore::maxDisplayColumn)),
            topLeft_.line + lastRow + 1);
        // Going kind by kind sets each font once instead of once per run.
        for (int kind = 1; kind <= TokenRunTable::kindCount; ++kind) {
            if (!runs->hasRuns(kind))
                continue;
            window_->setFont((*styleFonts_)[std::size_t(kind)]);
            runs->setCurrentKind(kind);
            for (TokenRun* run = runs->firstRun(); run; run = runs->nextRun()) {
                // A run's column and row count from the range asked for, so the first ones are
                // added back: run column 2 with firstCol 3, cells of 8 and origin 16 gives x = 56.
                auto x = static_cast<std::int16_t>((run->column + firstCol) * charWidth_ + textOrigin_.getX());
                auto y = static_cast<std::int16_t>((run->row + firstRow) * lineHeight_ + textOrigin_.getY());
                auto width = static_cast<std::int16_t>(run->text.length() * charWidth_);
                // The cells' width is known: the text is not measured again.
                window_->setClipRect(Rect16::fromPosSize(Point16(x, y), Size16(width, lineHeight_)));
                window_->drawMeasuredText(Point16(x, y), run->text, Size16(width, lineHeight_));
            }
        }
        // The last run's clip would otherwise cut off the selection, corner and bookmarks drawn
        // next.
        window_->clearClip();
    } else {
        for (std::int32_t row = firstRow; row <= lastRow && topLeft_.line + row < textStore_.lineCount(); ++row) {
            if (topLeft_.line + row < 0)
                continue;
            KitString text = textStore_.lineText(topLeft_.line + row, static_cast<std::int16_t>(topLeft_.column + firstCol),
                                                 static_cast<std::int16_t>(lastCol - firstCol + 2));
            window_->drawMeasuredText(Point16(static_cast<std::int16_t>(firstCol * charWidth_ + textOrigin_.getX()),
                                              static_cast<std::int16_t>(row * lineHeight_ + textOrigin_.getY())),
                                      text, Size16(static_cast<std::int16_t>(text.length() * charWidth_), lineHeight_));
        }
    }
    // Undoes the style fonts set per kind, so that later measuring and drawing use the view's own
    // font.
    window_->setFont(windowFont);

    if (!spareFlag_ && selectionShown_ == 1 && !selectionStart_.isUnset() && !selectionEnd_.isUnset()) {
        ViewRegion selection(*this, selectionStart_, selectionEnd_);
        for (const Rect16* rect = selection.first(); rect; rect = selection.next()) {
            // Only the part inside r was drawn afresh. Pixels outside it are still inverted, and
            // inverting them again would remove the selection there.
            if (rect->intersects(r))
                window_->invertRect(rect->intersection(r));
        }
    }
    if (!corner_.isEmpty()) {
        KitPen pen = window_->setPen(KitPen(KitColour(28)));
        KitBrush brush = window_->setBrush(KitBrush(KitColour(28)));
        window_->drawRect(corner_);
        window_->setPen(pen);
        window_->setBrush(brush);
    }

    KitPen pen = window_->setPen(KitPen(KitColour(0)));
    KitBrush brush = window_->setBrush(KitBrush(KitColour(11)));
    // Starts at row 0, since a row above the view has no place in the margin.
    for (std::int32_t row = std::max(0, firstRow); row <= lastRow; ++row) {
        TextLine* line = topLeft_.line + row < textStore_.lineCount() ? textStore_.lineAt(topLeft_.line + row) : nullptr;
        if (!line || !line->bookmark)
            continue;
        // Stays inside the margin: with origin 16 and lines of 16, row 2 gives x 1 to 14 and y 33
        // to 46.
        Rect16 mark(1, static_cast<std::int16_t>(row * lineHeight_ + textOrigin_.getY() + 1),
                    static_cast<std::int16_t>(textOrigin_.getX() - 2),
                    static_cast<std::int16_t>((row + 1) * lineHeight_ - 2));
        window_->drawRect(mark, static_cast<std::int16_t>(charWidth_ / 2), static_cast<std::int16_t>(lineHeight_ / 2));
    }
    window_->setPen(pen);
    window_->setBrush(brush);
}

// Leaves out the corner and the strip, which scrolling does not change; layout() invalidates those
// when they move.
void EditorView::repaintAll()
{
    window_->invalidate(margin_);
    window_->invalidate(textArea_);
}

void EditorView::repaintMargin()
{
    window_->invalidate(margin_);
}

// Updates the selection on screen without a repaint. Inverting twice restores a pixel, so only the
// difference between old, the region shown so far, and the present selection is inverted. The
// selection's ends must already be the new ones and selectionShown_ must be 1. With a null old
// region the whole selection is inverted, which shows it or, if it was shown, removes it.
void EditorView::repaintSelectionChange(ViewRegion* old)
{
    // The caret keeps the pixels under it; left on, it would later put back pixels from before the
    // inversion.
    bool caretShown = caret_->isVisible();
    if (caretShown)
        caret_->hide();
    // Pieces without a difference come out with their left edge past the right one and are dropped
    // here.
    auto invert = [this](const Rect16& rect) {
        if (!rect.isEmpty() && rect.getLeft() <= rect.getRight() && rect.getTop() <= rect.getBottom())
            window_->invertRect(rect);
    };
    if (selectionShown_ == 1 && !selectionStart_.isUnset() && !selectionEnd_.isUnset()) {
        ViewRegion current(*this, selectionStart_, selectionEnd_);
        // first() and next() keep their place in the region itself, so the inner loop has to walk
        // the other region.
        for (const Rect16* n = current.first(); n; n = current.next()) {
            bool met = false;
            if (old) {
                for (const Rect16* o = old->first(); o; o = old->next()) {
                    if (!n->intersects(*o))
                        continue;
                    Rect16 q = n->intersection(*o);
                    met = true;
                    std::int16_t top = q.getTop(), bottom = q.getBottom();
                    // The four pieces are where just one of the two reaches, right and left. New
                    // 10 to 50 over old 10 to 30 inverts 31 to 50; new 10 to 30 over old 10 to 50
                    // inverts the same pixels back. The other pieces are empty.
                    invert(Rect16(static_cast<std::int16_t>(q.getRight() + 1), top, n->getRight(), bottom));
                    invert(Rect16(n->getLeft(), top, static_cast<std::int16_t>(q.getLeft() - 1), bottom));
                    invert(Rect16(static_cast<std::int16_t>(n->getRight() + 1), top, o->getRight(), bottom));
                    invert(Rect16(o->getLeft(), top, static_cast<std::int16_t>(n->getLeft() - 1), bottom));
                }
            }
            // A new rectangle that meets no old one was not shown before and is inverted whole.
            if (!met)
                invert(*n);
        }
        // The reverse case: old rectangles that meet no new one are inverted back.
        if (old) {
            for (const Rect16* o = old->first(); o; o = old->next()) {
                bool met = false;
                for (const Rect16* n = current.first(); n && !met; n = current.next())
                    met = n->intersects(*o);
                if (!met)
                    invert(*o);
            }
        }
    }
    if (caretShown)
        caret_->show();
}

bool EditorView::isCursorInView() const
{
    return isCursorInView(cursor_);
}

bool EditorView::isCursorInView(const TextCursor& cursor) const
{
    // The line limit is exclusive but the column limit inclusive, so a caret just behind the last
    // visible column still counts as in view.
    return cursor.line() >= topLeft_.line && cursor.line() < topLeft_.line + visibleLines_ &&
           cursor.displayColumn() >= topLeft_.column && cursor.displayColumn() <= topLeft_.column + visibleColumns_;
}

// Places the caret from the cursor, hiding it while a selection is shown or the cursor is out of
// view, and refreshes the position field and the scroll bars. To be called after a change of
// cursor or topLeft_.
void EditorView::updateCaret()
{
    if (isCursorInView() && selectionShown_ != 1) {
        // Column 12 with left column 10, cells of 8 and origin 16 gives x = 32.
        caret_->setPosition(Point16(
            static_cast<std::int16_t>(textOrigin_.getX() + (cursor_.displayColumn() - topLeft_.column) * charWidth_),
            static_cast<std::int16_t>((cursor_.line() - topLeft_.line) * lineHeight_ + textOrigin_.getY())));
        if (!caret_->isVisible())
            caret_->show();
    } else if (caret_->isVisible()) {
        caret_->hide();
    }
    char position[48];
    // Lines and columns count from 0 inside and from 1 on display: the start of the text reads
    // "1:1".
    std::snprintf(position, sizeof position, "%ld:%d", static_cast<long>(cursor_.line()) + 1,
                  cursor_.displayColumn() + 1);
    statusBar_->setFieldText(positionField, KitString(position));
    syncScrollBars();
}

// Changes topLeft_ alone; repainting and moving the caret are left to the caller.
void EditorView::centreCursor()
{
    if (isCursorInView())
        return;
    std::int16_t column = cursor_.displayColumn();
    std::int32_t line = cursor_.line();
    // Column 100 with 76 visible columns puts 62 at the left; a column below 38 gives 0 instead of
    // a negative value.
    topLeft_.column = column < visibleColumns_ / 2 ? 0 : static_cast<std::int16_t>(column - visibleColumns_ / 2);
    topLeft_.line = line < visibleLines_ / 2 ? 0 : line - visibleLines_ / 2;
}

bool EditorView::inCorner(Point16 point) const
{
    return !corner_.isEmpty() && corner_.contains(point);
}

// The point is outside the window when the selection's start is scrolled away, and may be
// negative.
void EditorView::selectionStartPoint(Point16& point, std::int16_t& height) const
{
    point = Point16(static_cast<std::int16_t>((selectionStart_.column - topLeft_.column) * charWidth_ + textOrigin_.getX()),
                    static_cast<std::int16_t>((selectionStart_.line - topLeft_.line) * lineHeight_ + textOrigin_.getY()));
    height = lineHeight_;
}

// Hiding writes the empty text, which clears the field.
void EditorView::showKeyPrefix(bool show)
{
    KitString text;
    if (show)
        keyBinding_.pendingText(text);
    statusBar_->setFieldText(keyField, text);
}

void EditorView::onKey(const KeyInput& key)
{
    // Read before translate(), which may end the pending state. The old value tells a plain key
    // from one that failed to complete a sequence.
    bool pending = keyBinding_.isPending();
    std::int32_t code = keyBinding_.translate(key);
    auto c = static_cast<unsigned char>(key.character());
    // An unbound key is typed as text, but not when it followed a prefix.
    if (code == actionNoKey && !pending) {
        bool alphanumeric = std::isalnum(c) != 0;
        // Letters and digits with Alt are not typed. Control characters, up to 31, need a binding:
        // an unbound Tab, 9, goes to the host.
        if ((alphanumeric && !key.keyCode().hasAlt()) || (c > 31 && !alphanumeric))
            code = actionInsertChar;
    }
    if (pending)
        showKeyPrefix(false);
    if (code == actionNoKey)
        host_->defaultKey(key);
    else if (code == actionPrefixPending)
        showKeyPrefix(true);
    else
        dispatchAction(code, key.character());
}

void EditorView::onMouseDown(const MouseInput& mouse)
{
    // A click abandons a half-typed key sequence.
    if (keyBinding_.isPending()) {
        keyBinding_.clear();
        showKeyPrefix(false);
    }
    if (!(mouse.buttons() & MouseInput::leftButton))
        return;
    // Further clicks go to the handler and place no cursor, whatever it returns.
    if (mouse.clicks() > 1) {
        if (doubleClickHandler_.isSet() && doubleClickHandler_.invoke(this))
            return;
        return;
    }
    // The flag is cleared after the call, because repaintSelectionChange() does nothing unless it
    // is 1; without an old region it inverts the shown selection away.
    if (selectionShown_ == 1) {
        repaintSelectionChange(nullptr);
        selectionShown_ = 0;
    }
    // With Shift, dragging_ is already set when the cursor is placed, so afterCursorMove() is told
    // of a drag. Without it the first placement is a plain move.
    if (mouse.modifiers() & KeyCodeScheme::shift)
        dragging_ = 1;
    placeCursorAtPoint(mouse);
    // Captured so that moves beyond the window still arrive; placeCursorAtPoint() scrolls on
    // those.
    window_->captureMouse();
    dragging_ = 1;
}

void EditorView::onMouseMove(const MouseInput& mouse)
{
    if (dragging_)
        placeCursorAtPoint(mouse);
    else
        host_->defaultMouseMove(mouse);
}

void EditorView::onMouseUp(const MouseInput& mouse)
{
    if (!dragging_)
        return;
    // Placed while dragging_ is still set, so that the last stretch counts as part of the drag.
    placeCursorAtPoint(mouse);
    dragging_ = 0;
    window_->releaseMouse();
}

// Moves the cursor to the cell at the mouse, scrolling by one step first when the mouse is outside
// the text area. The old cursor and top left are saved before that scroll, so that
// afterCursorMove() gets the state from before both changes.
void EditorView::placeCursorAtPoint(const MouseInput& mouse)
{
    if (lineHeight_ == 0 || charWidth_ == 0)
        return;
    TextCursor oldCursor = cursor_;
    TextPosition oldTopLeft = topLeft_;
    Point16 p = mouse.position();
    if (p.getX() < textArea_.getLeft())
        dispatchAction(actionScrollColumnLeft, 0);
    else if (p.getX() > textArea_.getRight())
        dispatchAction(actionScrollColumnRight, 0);
    else if (p.getY() < textArea_.getTop())
        dispatchAction(actionScrollLineUp, 0);
    else if (p.getY() > textArea_.getBottom())
        dispatchAction(actionScrollLineDown, 0);

    // Computed after the scroll, so that topLeft_ below is the new one; outside the area the
    // nearest visible row is taken.
    std::int32_t row = std::clamp<std::int32_t>(p.getY() / lineHeight_, 0, std::max(0, visibleLines_ - 1));
    // Half a cell is added to reach the nearer cell edge: with cells of 8 and origin 16, x = 27
    // gives column 1 and x = 29 column 2.
    std::int32_t col = std::clamp<std::int32_t>((p.getX() + charWidth_ / 2 - textOrigin_.getX()) / charWidth_, 0,
                                                visibleColumns_);
    // Below the end of the text the last line is taken.
    std::int32_t line = std::min(topLeft_.line + row, textStore_.lineCount() - 1);
    cursor_.moveTo(static_cast<std::int16_t>(topLeft_.column + col), line);
    updateCaret();
    // Mouse moves within one cell change nothing and are not reported.
    if (cursor_.displayPosition() != oldCursor.displayPosition())
        afterCursorMove(dragging_ != 0, oldCursor, oldTopLeft);
}

bool EditorView::loadFile(const char* fileName)
{
    // When loading fails, the undo records, cursor and clean state stay as they were.
    if (!textStore_.load(fileName))
        return false;
    clearUndo();
    clearRedo();
    selectionShown_ = 0;
    cursor_.setPosition(0, 0);
    topLeft_ = TextPosition(0, 0);
    markClean();
    updateVerticalRange();
    syncScrollBars();
    repaintAll();
    return true;
}

bool EditorView::saveFile(const char* fileName)
{
    // A failed save returns before markClean(), so the text still counts as modified.
    if (!textStore_.save(fileName, host_->dialogParent()))
        return false;
    markClean();
    return true;
}

}  // namespace modelyard
