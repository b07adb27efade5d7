#pragma once
// The buffer every generator writes into, with the source links that lead from a line
// of the generated text back to the model item or unit that produced it.

#include "foundation/ObjectBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

class ClassMember;
class FileStream;
class ModelClass;
class ModuleUnit;
class SourceModule;

// The lines from the opening to the closing of a link. Lines are counted in 32 bits:
// a generated module easily passes 32767 lines.
class SourceLink : public ObjectBase {
public:
    std::int32_t startLine() const { return startLine_; }
    // 0 until the link is closed.
    std::int32_t endLine() const { return endLine_; }
    bool containsLine(std::int32_t line) const
    {
        return endLine_ >= startLine_ && startLine_ <= line && line <= endLine_;
    }
    // Opens what the user edits the target in.
    virtual void open() = 0;

private:
    friend class GeneratedText;
    std::int32_t startLine_ = 0;
    std::int32_t endLine_ = 0;
};

// A unit's own text: leads to the unit.
class ItemSourceLink final : public SourceLink {
public:
    explicit ItemSourceLink(ModuleUnit& unit) : unit_(unit) {}
    ModuleUnit& unit() const { return unit_; }
    // Units have no property dialogs of their own yet: the dialog of the unit's
    // module opens, which lists it.
    void open() override;

private:
    ModuleUnit& unit_;
};

// A class body: raises the class window, making one when there is none.
class ClassSourceLink final : public SourceLink {
public:
    explicit ClassSourceLink(ModelClass& modelClass) : class_(modelClass) {}
    ModelClass& modelClass() const { return class_; }
    void open() override;

private:
    ModelClass& class_;
};

// A member declaration: raises the member's editor window.
class MemberEditorLink final : public SourceLink {
public:
    explicit MemberEditorLink(ClassMember& member) : member_(member) {}
    ClassMember& member() const { return member_; }
    void open() override;

private:
    ClassMember& member_;
};

// A member's body text: opens the property dialog of the member's kind.
class MemberDialogLink final : public SourceLink {
public:
    explicit MemberDialogLink(ClassMember& member) : member_(member) {}
    ClassMember& member() const { return member_; }
    void open() override;

private:
    ClassMember& member_;
};

// Lines and links are kept only while tracking: the module writer and a unit's own
// text need neither. The text grows without limit; the module writer empties it after
// each unit through writeTo. Lines are counted when a link or the line is asked for,
// so a generator may append to the text in place.
class GeneratedText : public ObjectBase {
public:
    GeneratedText(SourceModule* module, bool tracking, bool fileOutput)
        : module_(module), tracking_(tracking), fileOutput_(fileOutput)
    {
        text_.reserve(initialCapacity);
    }
    GeneratedText(const GeneratedText&) = delete;
    GeneratedText& operator=(const GeneratedText&) = delete;

    SourceModule* module() const { return module_; }
    // Generators write a class's short name where they would write its full name.
    bool isFileOutput() const { return fileOutput_; }
    bool isTracking() const { return tracking_; }

    void append(std::string_view text) { text_.append(text); }
    void append(char c) { text_.push_back(c); }
    // Takes the link in every case; without tracking it is dropped at once. A link
    // opened while another is open nests in it until it is closed.
    void openLink(std::unique_ptr<SourceLink> link);
    // The link of the target, made only while tracking: generation into memory or a
    // file opens one for nearly every line and keeps none.
    template <class Link, class Target>
    void openLinkTo(Target& target)
    {
        if (tracking_)
            openLink(std::make_unique<Link>(target));
    }
    // Closes the innermost open link at the current line; the one it nested in is
    // open again.
    void closeLink();

    const std::string& text() const { return text_; }
    // The text to append to in place, for a generator that builds its text in pieces:
    // it needs no copy of its own. What is there already stays as it is.
    std::string& appendable() { return text_; }
    // The current line, from 1; stays 1 without tracking.
    std::int32_t line() const
    {
        countLines();
        return line_;
    }

    // Writes the whole text with the application's line ends and empties it (links
    // and line stay); false when the stream took less than all of it.
    bool writeTo(FileStream& stream);
    // The newest link that holds the line: a nested link before the one around it,
    // and on a shared boundary line the later one. None when no link holds it.
    SourceLink* linkAt(std::int32_t line) const;

private:
    // Room for a class's declaration of a few dozen members: a text growing from
    // nothing is copied a dozen times on its way there.
    static constexpr std::size_t initialCapacity = 4096;

    // The lines of the text appended since they were last counted.
    void countLines() const;

    SourceModule* module_;
    bool tracking_;
    bool fileOutput_;
    mutable std::int32_t line_ = 1;
    // Where the text's lines are counted up to.
    mutable std::size_t counted_ = 0;
    std::string text_;
    // In opening order; the search walks from the newest.
    std::vector<std::unique_ptr<SourceLink>> links_;
    // The open link last, the ones it nests in before it.
    std::vector<SourceLink*> openLinks_;
};

}  // namespace modelyard
