#pragma once
// The value units that a user places in a source module: statement, comment text,
// number, text and include.

#include "model/ModuleUnit.h"
#include "foundation/SlotPool.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace modelyard {

class AppDialog;

// A value unit is owned by its module: removing it deletes it. Made without a module
// (a clone) it stays detached until the caller gives it one.
// Its property dialog is made on the first open and kept until it closes; a unit
// that goes takes its dialog along.
class ValueUnit : public ModuleUnit {
public:
    ~ValueUnit() override;
    void remove() override { delete this; }
    void openProperties(KitWindow* parent) override;
    AppDialog* dialog() const { return dialog_; }
    void forgetDialog() { dialog_ = nullptr; }

protected:
    explicit ValueUnit(SourceModule* module) : ModuleUnit(module) {}

private:
    AppDialog* dialog_ = nullptr;
};

// The value units that hold a text of their own: statement, comment text and text.
class TextBearingUnit : public ValueUnit {
public:
    const DynString& text() const { return text_; }
    void setText(const char* text) { text_.assignChars(text); }
    // The text made by the caller, taken as it is.
    void takeText(DynString&& text) { text_ = std::move(text); }

protected:
    explicit TextBearingUnit(SourceModule* module) : ValueUnit(module) {}
    // The prefix, then the first line of the text.
    DynString labelWith(const char* prefix) const;
    // The find step over the text, the field labelled by the text id; a replacement
    // touches the module with notice. False when the run stopped here.
    bool findInText(FindDialog& dialog, std::uint32_t fieldTextId);

    DynString text_;
};

// A text unit with a flag that chooses how the text is written; 1 as made.
class FlaggedTextUnit : public TextBearingUnit {
public:
    std::uint8_t flag() const { return flag_; }
    void setFlag(std::uint8_t flag) { flag_ = flag; }

protected:
    explicit FlaggedTextUnit(SourceModule* module) : TextBearingUnit(module) {}

    std::uint8_t flag_ = 1;
};

// A statement line; with the flag set it is written between its opening and closing.
class StatementUnit : public FlaggedTextUnit {
public:
    // Units take slots of a pool: a large model holds millions of them.
    static void* operator new(std::size_t size) { return PooledSlots<StatementUnit>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<StatementUnit>::give(block, size); }
    explicit StatementUnit(SourceModule* module) : FlaggedTextUnit(module) {}

    // The first line of the text.
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::statement; }
    bool findReplace(FindDialog& dialog) override;
    // The same text, with the flag set.
    ModuleUnit* clone() const override;
};

// A comment; the flag set (as made) writes it in line form, clear as one block.
class CommentTextUnit : public FlaggedTextUnit {
public:
    // Units take slots of a pool: a large model holds millions of them.
    static void* operator new(std::size_t size) { return PooledSlots<CommentTextUnit>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<CommentTextUnit>::give(block, size); }
    explicit CommentTextUnit(SourceModule* module) : FlaggedTextUnit(module) {}

    // A prefix that shows the form, then the first line.
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::commentText; }
    bool findReplace(FindDialog& dialog) override;
    ModuleUnit* clone() const override;
};

// A numbered section of the module: 0 the header comment, 1 the includes of the
// modules its units need, 2 the include of the selected module, 3 and 4 the class
// list in two forms. Other numbers make nothing.
class NumberUnit : public ValueUnit {
public:
    // Units take slots of a pool: a large model holds millions of them.
    static void* operator new(std::size_t size) { return PooledSlots<NumberUnit>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<NumberUnit>::give(block, size); }
    static constexpr std::int32_t highestSection = 4;

    explicit NumberUnit(SourceModule* module) : ValueUnit(module) {}

    // The section's name; empty for a number that makes no section.
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::number; }
    // A number holds no text.
    bool findReplace(FindDialog& dialog) override;
    ModuleUnit* clone() const override;

    // Stored as an int16.
    std::int32_t number() const { return number_; }
    void setNumber(std::int32_t number) { number_ = number; }

private:
    std::int32_t number_ = 0;
};

// A free text, written as it stands between a fixed opening and closing.
class TextUnit : public TextBearingUnit {
public:
    // Units take slots of a pool: a large model holds millions of them.
    static void* operator new(std::size_t size) { return PooledSlots<TextUnit>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<TextUnit>::give(block, size); }
    explicit TextUnit(SourceModule* module) : TextBearingUnit(module) {}

    // A prefix, then the first line.
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::text; }
    bool findReplace(FindDialog& dialog) override;
    ModuleUnit* clone() const override;
};

// The include line of another module of the document, between delimiter pair A
// (flag set) or B (clear). It is listed among the included module's includers, so
// that a module that goes takes the include units that refer to it along.
class IncludeUnit : public ValueUnit {
public:
    // Units take slots of a pool: a large model holds millions of them.
    static void* operator new(std::size_t size) { return PooledSlots<IncludeUnit>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<IncludeUnit>::give(block, size); }
    // Made in a module of a document, it refers to the document's selected module.
    explicit IncludeUnit(SourceModule* module);
    // Leaves the included module's includers.
    ~IncludeUnit() override;

    // A prefix and the included module's name.
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::include; }
    // Searches the included module's name; a replacement is taken only when it names
    // a module of the document. A unit that refers to no module yields true at once.
    bool findReplace(FindDialog& dialog) override;
    // The same module and delimiter flag.
    ModuleUnit* clone() const override;

    SourceModule* includedModule() const { return included_; }
    // Leaves the old module's includers and joins the new one's, once; none refers to
    // no module.
    void setIncludedModule(SourceModule* module);
    // For a module that goes while its document closes, after it let go of its
    // includers: the unit no longer refers to it, and nobody is told.
    void forgetIncludedModule() { included_ = nullptr; }
    std::uint8_t delimiterFlag() const { return delimiterFlag_; }
    void setDelimiterFlag(std::uint8_t flag) { delimiterFlag_ = flag; }

private:
    SourceModule* included_ = nullptr;
    std::uint8_t delimiterFlag_ = 0;
};

}  // namespace modelyard
