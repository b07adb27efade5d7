#pragma once
// How the lower layers tell the user something: a notice or an error with a help id.

#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

enum class UserNoticeKind : std::uint8_t { notice, error };

// The user-interface layer installs a handler that runs the matching message box
// over the main window; without one the text goes to standard error.
using UserNoticeHandler = void (*)(UserNoticeKind kind, const KitString& text, std::int32_t helpId);

void showUserNotice(UserNoticeKind kind, const KitString& text, std::int32_t helpId);
// Installs a handler (none restores the default) and returns the previous one.
UserNoticeHandler setUserNoticeHandler(UserNoticeHandler handler);

}  // namespace modelyard
