/*
 * Passes each notice to one handler shared by the whole program, which starts as the writer to
 * standard error.
 */
#include "foundation/UserNotice.h"

#include <cstdio>

namespace modelyard {
namespace {

void writeToStandardError(UserNoticeKind kind, const KitString& text, std::int32_t helpId)
{
    std::fprintf(stderr, "%s: %s (help %d)\n", kind == UserNoticeKind::error ? "Error" : "Notice", text.chars(),
                 static_cast<int>(helpId));
}

UserNoticeHandler currentHandler = writeToStandardError;

}  // namespace

void showUserNotice(UserNoticeKind kind, const KitString& text, std::int32_t helpId)
{
    currentHandler(kind, text, helpId);
}

UserNoticeHandler setUserNoticeHandler(UserNoticeHandler handler)
{
    UserNoticeHandler previous = currentHandler;
    // Never stored as null, so showUserNotice can call it unchecked. The previous handler may be
    // the default writer; handing it back restores that.
    currentHandler = handler ? handler : writeToStandardError;
    return previous;
}

}  // namespace modelyard
