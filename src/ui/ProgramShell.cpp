#include "ui/ProgramShell.h"

namespace modelyard {
namespace {

ProgramShell* installedShell = nullptr;

}  // namespace

ProgramShell& programShell()
{
    static ProgramShell plainShell;
    return installedShell ? *installedShell : plainShell;
}

void installProgramShell(ProgramShell* shell)
{
    installedShell = shell;
}

}  // namespace modelyard
