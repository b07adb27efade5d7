/*
 * One slot, made on first use, serves both functions, so an installed question is what the next
 * lookup returns.
 */
#include "document/NameClashQuestion.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<NameClashQuestion>& slot()
{
    static ServiceSlot<NameClashQuestion> service;
    return service;
}

}  // namespace

NameClashQuestion& nameClashQuestion()
{
    return slot().get();
}

void installNameClashQuestion(NameClashQuestion* question)
{
    slot().install(question);
}

}  // namespace modelyard
