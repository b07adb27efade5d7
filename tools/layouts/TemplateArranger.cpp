#include "TemplateArranger.h"

#include <algorithm>

namespace modelyard::layouts {
namespace {

constexpr int margin = 10;
constexpr int spacing = 6;
constexpr int columnWidth = 400;
constexpr int columnGap = 12;
constexpr int buttonWidth = 84;
constexpr int smallWidth = 26;
constexpr int frameTop = 20;
constexpr int framePad = 10;
// Taller content is split into two columns.
constexpr int tallestColumn = 520;
// A run of at least this many check boxes or radio buttons may take two columns.
constexpr int choiceColumnsFrom = 6;
// An estimate of the width of one character of a label, for the label column.
constexpr int charWidth = 7;

struct Item {
    const Control* control;
    int x, y, width, height;
};

struct Block {
    const Control* frame = nullptr;
    std::vector<const Control*> members;
    std::vector<Item> items;
    int height = 0;
};

bool isBottomButton(const Control& control)
{
    return control.kind->shape == Shape::button && !control.beside && control.frame == 0;
}

// OK, Cancel and Help close the dialog or explain it: they go in one row at the
// bottom right. The other unframed buttons act on the content: they stand in a
// column at its right.
bool isStandardButton(const Control& control)
{
    std::string_view word = control.kind->word;
    return isBottomButton(control) && (word == "okbutton" || word == "cancelbutton" || word == "helpbutton");
}

int captionLength(const Control& control)
{
    // The quotes and the mnemonic marks take no room.
    std::string_view text = control.quotedCaption;
    return static_cast<int>(text.size()) - 2 - static_cast<int>(std::count(text.begin(), text.end(), '~'));
}

// Wide enough for the caption, and no narrower than the standard buttons.
int buttonWidthOf(const Control& control)
{
    return std::max(buttonWidth, captionLength(control) * charWidth + 20);
}

// Whether a label stands on the line of the control after it, at its left: a
// one-line field, a lone check box (not the first of a run), or the text that the
// label names.
bool besideOnItsLine(const Control& label, const Control& next, const Control* after)
{
    bool namedText = next.kind->shape == Shape::text && label.labelledKind == next.kind && label.labelledId == next.id;
    bool loneChoice = next.kind->shape == Shape::choice && (!after || after->kind != next.kind);
    return label.kind->shape == Shape::text && (next.kind->shape == Shape::field || namedText || loneChoice);
}

// Places a block's members line by line in a width, from the block's top left.
class BlockArranger {
public:
    // The labels before fields take the label column's width, the same in every
    // block of a dialog, so that fields line up from one group to the next.
    BlockArranger(Block& block, int width, int labelWidth) : block_(block)
    {
        x_ = block.frame ? framePad : 0;
        y_ = block.frame ? frameTop : 0;
        width_ = width - 2 * x_;
        labelWidth_ = std::min(labelWidth, width_ / 2);
    }

    // The widest label that stands before a field in the block.
    static int labelColumn(const Block& block)
    {
        int widest = 60;
        const std::vector<const Control*>& m = block.members;
        for (std::size_t i = 0; i + 1 < m.size(); ++i)
            if (besideOnItsLine(*m[i], *m[i + 1], i + 2 < m.size() ? m[i + 2] : nullptr))
                widest = std::max(widest, captionLength(*m[i]) * charWidth + 8);
        return widest;
    }

    void arrange()
    {
        const std::vector<const Control*>& m = block_.members;
        for (std::size_t i = 0; i < m.size();) {
            const Control& control = *m[i];
            const Control* next = i + 1 < m.size() ? m[i + 1] : nullptr;
            switch (control.kind->shape) {
            case Shape::text:
                if (next && besideOnItsLine(control, *next, i + 2 < m.size() ? m[i + 2] : nullptr)) {
                    // A label beside a text shows on the text's line; beside a field, centred on it.
                    bool field = next->kind->shape == Shape::field;
                    place(control, x_, y_ + (field ? 3 : 0), labelWidth_, 18);
                    int placed = place(*next, x_ + labelWidth_ + 6, y_, width_ - labelWidth_ - 6, next->kind->height);
                    if (field)
                        lastField_ = placed;
                    endLine(next->kind->height);
                    i += 2;
                    continue;
                }
                if (next && next->kind->shape == Shape::tall) {
                    place(control, x_, y_, width_, 18);
                    y_ += 20;
                    lastField_ = place(*next, x_, y_, width_, next->kind->height);
                    endLine(next->kind->height);
                    i += 2;
                    continue;
                }
                place(control, x_, y_, width_, 18);
                endLine(18);
                break;
            case Shape::field:
            case Shape::tall:
                lastField_ = place(control, x_, y_, width_, control.kind->height);
                endLine(control.kind->height);
                break;
            case Shape::small:
                besideLast(control, smallWidth);
                break;
            case Shape::button:
                if (control.beside) {
                    besideLast(control, buttonWidthOf(control));
                    break;
                }
                i = buttonsBeforeList(i);
                continue;
            case Shape::choice:
                i = choices(i);
                continue;
            case Shape::frame:
                break;
            }
            ++i;
        }
        block_.height = y_ - spacing + (block_.frame ? framePad : 0);
    }

private:
    int place(const Control& control, int x, int y, int width, int height)
    {
        if (control.kind->widest > 0)
            width = std::min(width, control.kind->widest);
        block_.items.push_back({&control, x, y, width, height});
        return static_cast<int>(block_.items.size()) - 1;
    }

    void endLine(int height) { y_ += height + spacing; }

    // At the right end of the field placed last, which gives up the room; beside a
    // list, one under the other in a column of their own.
    void besideLast(const Control& control, int width)
    {
        if (lastField_ < 0) {
            place(control, x_, y_, width, control.kind->height);
            endLine(control.kind->height);
            return;
        }
        Item& field = block_.items[static_cast<std::size_t>(lastField_)];
        int height = std::min(control.kind->height, 24);
        // Once lines follow the list, its column may not grow past the list.
        std::size_t since = block_.items.size() - 1 - static_cast<std::size_t>(lastField_);
        bool followed = sideField_ == lastField_ ? since > sideCount_ : since > 0;
        if (sideField_ == lastField_ && followed && sideY_ + height > field.y + field.height) {
            place(control, x_, y_, width, height);
            endLine(height);
            return;
        }
        if (field.control->kind->shape != Shape::tall || sideField_ != lastField_) {
            // A column beside a list is as wide as its widest button.
            if (field.control->kind->shape == Shape::tall)
                width = std::max(width, widestBesideFrom(control));
            field.width -= width + 4;
            sideField_ = lastField_;
            sideX_ = field.x + field.width + 4;
            sideY_ = field.y;
            sideWidth_ = width;
            sideCount_ = 0;
        }
        place(control, sideX_, sideY_, sideWidth_, height);
        ++sideCount_;
        sideY_ += height + spacing;
        // A column taller than its list pushes the next line down.
        y_ = std::max(y_, sideY_);
    }

    // Buttons just before a list (and its label) act on it: the list goes first and
    // they stand in the column at its side. Other buttons make a row.
    std::size_t buttonsBeforeList(std::size_t i)
    {
        const std::vector<const Control*>& m = block_.members;
        std::size_t end = i;
        while (end < m.size() && m[end]->kind->shape == Shape::button && !m[end]->beside)
            ++end;
        std::size_t list = end;
        if (list < m.size() && m[list]->kind->shape == Shape::text && list + 1 < m.size() &&
            m[list + 1]->kind->shape == Shape::tall)
            ++list;
        if (list >= m.size() || m[list]->kind->shape != Shape::tall)
            return buttonRow(i);
        if (list > end) {
            place(*m[end], x_, y_, width_, 18);
            y_ += 20;
        }
        lastField_ = place(*m[list], x_, y_, width_, m[list]->kind->height);
        endLine(m[list]->kind->height);
        for (std::size_t b = i; b < end; ++b)
            besideLast(*m[b], buttonWidthOf(*m[b]));
        return list + 1;
    }

    // The widest of the buttons placed beside, from this one on while they follow each other.
    int widestBesideFrom(const Control& control) const
    {
        const std::vector<const Control*>& m = block_.members;
        auto at = std::find(m.begin(), m.end(), &control);
        int widest = 0;
        for (; at != m.end() && (*at)->kind->shape == Shape::button && (*at)->beside; ++at)
            widest = std::max(widest, buttonWidthOf(**at));
        return widest;
    }

    // Consecutive buttons in a row, wrapped at the block's width.
    std::size_t buttonRow(std::size_t i)
    {
        const std::vector<const Control*>& m = block_.members;
        int x = x_;
        for (; i < m.size() && m[i]->kind->shape == Shape::button && !m[i]->beside; ++i) {
            int width = buttonWidthOf(*m[i]);
            if (x > x_ && x + width > x_ + width_) {
                endLine(24);
                x = x_;
            }
            place(*m[i], x, y_, width, 24);
            x += width + spacing;
        }
        endLine(24);
        return i;
    }

    // A run of check boxes (or of radio buttons, or of tri-state boxes), one to a line,
    // or in two columns when there are many with short captions.
    std::size_t choices(std::size_t i)
    {
        const std::vector<const Control*>& m = block_.members;
        std::size_t end = i;
        int longest = 0;
        while (end < m.size() && m[end]->kind == m[i]->kind) {
            longest = std::max(longest, captionLength(*m[end]));
            ++end;
        }
        std::size_t count = end - i;
        int half = (width_ - spacing) / 2;
        bool twoColumns = count >= choiceColumnsFrom && longest * charWidth + 24 <= half;
        std::size_t rows = twoColumns ? (count + 1) / 2 : count;
        int width = twoColumns ? half : width_;
        for (std::size_t n = 0; n < count; ++n) {
            int column = static_cast<int>(n / rows);
            int row = static_cast<int>(n % rows);
            place(*m[i + n], x_ + column * (width + spacing), y_ + row * 24, width, 20);
        }
        y_ += static_cast<int>(rows) * 24 + spacing - 4;
        return end;
    }

    Block& block_;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int labelWidth_ = 0;
    // The field or list placed last, beside which small buttons go.
    int lastField_ = -1;
    // The column of buttons beside a list: the list, and where the next button goes.
    int sideField_ = -1;
    int sideX_ = 0;
    int sideY_ = 0;
    int sideWidth_ = 0;
    std::size_t sideCount_ = 0;
};

// Whether an unframed list (with the label before it) starts here: such a list
// begins a block of its own, so that long dialogs can be split into columns there.
bool startsList(const std::vector<const Control*>& order, const Control* control)
{
    auto at = std::find(order.begin(), order.end(), control);
    bool tall = control->kind->shape == Shape::tall;
    bool labelled = at != order.begin() && (*(at - 1))->kind->shape == Shape::text;
    bool heads = control->kind->shape == Shape::text && at + 1 != order.end() && (*(at + 1))->kind->shape == Shape::tall;
    return (tall && !labelled) || heads;
}

// The blocks in the order of their first member: one per group box, and one per
// run of unframed controls, split before each list.
std::vector<Block> blocksOf(const Layout& layout, std::vector<std::string>& problems)
{
    std::vector<const Control*> frames;
    bool tagged = false;
    for (const Control& control : layout.controls) {
        if (control.kind->shape == Shape::frame)
            frames.push_back(&control);
        tagged = tagged || control.frame != 0;
    }
    // A lone group box frames everything when the table names no frames.
    std::uint16_t defaultFrame = frames.size() == 1 && !tagged ? frames.front()->id : 0;

    // Labels that name their field go just before it.
    std::vector<const Control*> order;
    for (const Control& control : layout.controls)
        if (!control.labelledKind)
            order.push_back(&control);
    for (const Control& label : layout.controls)
        if (label.labelledKind) {
            const Control* field = findControl(layout, label.labelledKind, label.labelledId);
            order.insert(std::find(order.begin(), order.end(), field), &label);
        }

    std::vector<Block> blocks;
    std::size_t last = 0;
    for (const Control* placed : order) {
        const Control& control = *placed;
        if (control.kind->shape == Shape::frame || isBottomButton(control))
            continue;
        std::uint16_t frame = control.frame != 0 ? control.frame : defaultFrame;
        if (control.beside && control.frame == 0 && !blocks.empty())
            frame = blocks[last].frame ? blocks[last].frame->id : 0;
        auto found = std::find_if(blocks.begin(), blocks.end(),
                                  [&](const Block& b) { return frame != 0 && b.frame && b.frame->id == frame; });
        if (found == blocks.end() && frame == 0 && !blocks.empty() && !blocks[last].frame &&
            !(startsList(order, placed) && !blocks[last].members.empty()))
            found = blocks.begin() + static_cast<std::ptrdiff_t>(last);
        if (found == blocks.end()) {
            Block block;
            for (const Control* box : frames)
                if (box->id == frame)
                    block.frame = box;
            blocks.push_back(std::move(block));
            found = blocks.end() - 1;
        }
        found->members.push_back(&control);
        last = static_cast<std::size_t>(found - blocks.begin());
    }
    // The framed blocks keep their places among the others but follow the order of
    // their group boxes, which is the order in which the resource shows its frames.
    std::vector<std::size_t> slots;
    std::vector<Block> framed;
    for (std::size_t k = 0; k < blocks.size(); ++k)
        if (blocks[k].frame) {
            slots.push_back(k);
            framed.push_back(std::move(blocks[k]));
        }
    std::stable_sort(framed.begin(), framed.end(), [](const Block& a, const Block& b) { return a.frame < b.frame; });
    for (std::size_t n = 0; n < slots.size(); ++n)
        blocks[slots[n]] = std::move(framed[n]);

    for (const Control* box : frames)
        if (std::none_of(blocks.begin(), blocks.end(), [&](const Block& b) { return b.frame == box; }))
            problems.push_back("line " + std::to_string(box->line) + ": group box " + std::to_string(box->id) +
                               " of resource " + std::to_string(layout.resource) + " frames nothing");
    return blocks;
}

bool hasCaption(const Control& control)
{
    return captionLength(control) > 0;
}

// A user must be told what every field, list and editor is for: by a label that
// stands before it or names it, by the check box or radio button before it that
// governs it (its caption ends in ':'), or by the titled group box in which it is
// the only field and comes first. Labels show '~' literally, so none has one.
void checkCaptions(const Layout& layout, std::vector<std::string>& problems)
{
    const std::vector<Control>& controls = layout.controls;
    std::uint16_t loneFrame = 0;
    int frames = 0;
    bool tagged = false;
    for (const Control& control : controls) {
        if (control.kind->shape == Shape::frame) {
            ++frames;
            loneFrame = control.id;
        }
        tagged = tagged || control.frame != 0;
    }
    std::uint16_t defaultFrame = frames == 1 && !tagged ? loneFrame : 0;
    auto frameOf = [&](const Control& control) { return control.frame != 0 ? control.frame : defaultFrame; };
    auto isField = [](const Control& control) {
        return control.kind->shape == Shape::field || control.kind->shape == Shape::tall;
    };
    auto where = [&](const Control& control) {
        return "line " + std::to_string(control.line) + ": " + std::string(control.kind->word) + " " +
               std::to_string(control.id) + " of resource " + std::to_string(layout.resource);
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& control = controls[i];
        if (control.kind->shape == Shape::text && control.quotedCaption.find('~') != std::string::npos)
            problems.push_back(where(control) + " shows its '~' as it stands: labels have no mnemonic");
        if (!isField(control))
            continue;
        bool named = std::any_of(controls.begin(), controls.end(), [&](const Control& label) {
            return label.labelledKind == control.kind && label.labelledId == control.id && hasCaption(label);
        });
        const Control* before = i > 0 ? &controls[i - 1] : nullptr;
        // A check box says it governs the field after it with a caption that ends in ':'.
        bool governs = before && before->kind->shape == Shape::choice &&
                       before->quotedCaption.size() >= 3 && before->quotedCaption[before->quotedCaption.size() - 2] == ':';
        bool captionedBefore = before && !before->labelledKind && hasCaption(*before) &&
                               (before->kind->shape == Shape::text || governs);
        std::uint16_t frame = frameOf(control);
        const Control* box = frame ? findControl(layout, kindNamed("groupbox"), frame) : nullptr;
        // The box's only field, first in it: the box's title is its caption.
        auto inBox = [&](const Control& c) {
            return frameOf(c) == frame && c.kind->shape != Shape::frame && !isBottomButton(c);
        };
        auto first = std::find_if(controls.begin(), controls.end(), inBox);
        bool aloneInBox = box && hasCaption(*box) && first != controls.end() && &*first == &control &&
                          std::count_if(controls.begin(), controls.end(),
                                        [&](const Control& c) { return inBox(c) && isField(c); }) == 1;
        if (!named && !captionedBefore && !aloneInBox)
            problems.push_back(where(control) + " has no caption: put a label before it");
    }
}

std::string controlLine(const Control& control, int x, int y, int width, int height)
{
    std::string line = std::string(control.kind->word) + " " + std::to_string(control.id) + " " + std::to_string(x) +
                       " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height) + " " +
                       control.quotedCaption;
    if (control.style != 0) {
        // Two appends: g++ 12 warns (-Wrestrict, wrongly) about a literal put in front
        // of a temporary string.
        line += ' ';
        line += std::to_string(control.style);
    }
    return line + "\n";
}

}  // namespace

std::string arrangeTemplate(const Layout& layout, std::vector<std::string>& problems)
{
    checkCaptions(layout, problems);
    std::vector<Block> blocks = blocksOf(layout, problems);
    int labelWidth = 0;
    for (const Block& block : blocks)
        labelWidth = std::max(labelWidth, BlockArranger::labelColumn(block));
    for (Block& block : blocks)
        BlockArranger(block, columnWidth, labelWidth).arrange();

    // One column, or two split where their heights come closest.
    int total = 0;
    for (const Block& block : blocks)
        total += block.height + spacing;
    std::size_t split = blocks.size();
    if (total > tallestColumn && blocks.size() > 1) {
        int best = total;
        int first = 0;
        for (std::size_t k = 1; k < blocks.size(); ++k) {
            first += blocks[k - 1].height + spacing;
            int taller = std::max(first, total - first);
            if (taller < best) {
                best = taller;
                split = k;
            }
        }
    }
    int width = split < blocks.size() ? 2 * columnWidth + columnGap : columnWidth;

    std::string controls;
    int bottom = margin;
    int y = margin;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (k == split)
            y = margin;
        int x = margin + (k >= split ? columnWidth + columnGap : 0);
        const Block& block = blocks[k];
        if (block.frame)
            controls += controlLine(*block.frame, x, y, columnWidth, block.height);
        for (const Item& item : block.items)
            controls += controlLine(*item.control, x + item.x, y + item.y, item.width, item.height);
        y += block.height + spacing;
        bottom = std::max(bottom, y);
    }

    // The action buttons in a column at the right of the content, from its top.
    int columnX = margin + width + columnGap;
    int actionWidth = 0;
    for (const Control& control : layout.controls)
        if (isBottomButton(control) && !isStandardButton(control))
            actionWidth = std::max(actionWidth, buttonWidthOf(control));
    int actionY = margin;
    for (const Control& control : layout.controls) {
        if (!isBottomButton(control) || isStandardButton(control))
            continue;
        controls += controlLine(control, columnX, actionY, actionWidth, 24);
        actionY += 24 + spacing;
    }
    if (actionWidth > 0) {
        width += columnGap + actionWidth;
        bottom = std::max(bottom, actionY);
    }

    // OK, Cancel and Help in one row at the bottom right, below everything.
    int rowWidth = -spacing;
    bool anyStandard = false;
    for (const Control& control : layout.controls)
        if (isStandardButton(control)) {
            rowWidth += buttonWidthOf(control) + spacing;
            anyStandard = true;
        }
    width = std::max(width, rowWidth);
    int buttonsY = bottom + (blocks.empty() && actionWidth == 0 ? 0 : 4);
    int x = margin + width - rowWidth;
    for (const Control& control : layout.controls) {
        if (!isStandardButton(control))
            continue;
        controls += controlLine(control, x, buttonsY, buttonWidthOf(control), 24);
        x += buttonWidthOf(control) + spacing;
    }
    int height = anyStandard ? buttonsY + 24 + margin : bottom - spacing + margin;

    std::string text = "# Written by the layout generator from resources/layouts/layouts.txt.\n";
    if (!layout.purpose.empty())
        text += "# " + layout.purpose + "\n";
    text += "caption " + layout.quotedCaption + "\n";
    text += "size " + std::to_string(width + 2 * margin) + " " + std::to_string(height) + "\n";
    return text + controls;
}

}  // namespace modelyard::layouts
