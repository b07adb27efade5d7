/*
 * Collects generated text and ties line ranges of it to the model items behind them. Generators
 * append in place, so the line number is brought up to date only when a link opens or closes, the
 * text is written out or the line is asked for. links_ owns the links, while openLinks_ borrows
 * those still open as a stack.
 */
#include "codegen/GeneratedText.h"

#include "foundation/FileUtilities.h"
#include "kit/KitTopWindow.h"
#include "model/ClassMember.h"
#include "model/MemberWindows.h"
#include "model/ModelClass.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {

void ItemSourceLink::open()
{
    if (SourceModule* module = unit_.module())
        module->openProperties(programShell().mainWindow());
}

void ClassSourceLink::open()
{
    class_.openClassWindow();
}

void MemberEditorLink::open()
{
    member_.openEditor(programShell().mainWindow());
}

void MemberDialogLink::open()
{
    openMemberDialog(member_, programShell().mainWindow());
}

void GeneratedText::countLines() const
{
    if (!tracking_)
        return;
    line_ += static_cast<std::int32_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_), text_.end(), '\n'));
    counted_ = text_.size();
}

void GeneratedText::openLink(std::unique_ptr<SourceLink> link)
{
    if (!tracking_)
        return;
    countLines();
    link->startLine_ = line_;
    openLinks_.push_back(link.get());
    links_.push_back(std::move(link));
}

void GeneratedText::closeLink()
{
    if (!tracking_ || openLinks_.empty())
        return;
    countLines();
    openLinks_.back()->endLine_ = line_;
    openLinks_.pop_back();
}

bool GeneratedText::writeTo(FileStream& stream)
{
    // Counted before the text is emptied, or its lines would be missing from the numbers of later
    // links.
    countLines();
    bool whole = writeKitBytes(stream, text_.data(), text_.size());
    text_.clear();
    counted_ = 0;
    return whole;
}

SourceLink* GeneratedText::linkAt(std::int32_t line) const
{
    for (auto link = links_.rbegin(); link != links_.rend(); ++link)
        if ((*link)->containsLine(line))
            return link->get();
    return nullptr;
}

}  // namespace modelyard
