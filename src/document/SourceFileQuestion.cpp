/*
 * Holds one installed question for the whole program; asking forwards to it and answers false
 * while there is none, and installing hands back the previous one.
 */
#include "document/SourceFileQuestion.h"

namespace modelyard {
namespace {

SourceFileQuestion installedQuestion = nullptr;

}  // namespace

bool askSourceFiles(KitWindow* owner, std::vector<DynString>& files, ProjectDocument& document,
                    const std::vector<DynString>* preset)
{
    return installedQuestion && installedQuestion(owner, files, document, preset);
}

SourceFileQuestion setSourceFileQuestion(SourceFileQuestion question)
{
    SourceFileQuestion previous = installedQuestion;
    installedQuestion = question;
    return previous;
}

}  // namespace modelyard
