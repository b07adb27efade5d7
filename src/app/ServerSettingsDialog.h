#pragma once
// ServerSettingsDialog: the proxy server that URL fetches go through (layout 9213).

#include "dialogs/layouts/ServerSettingsDialogLayout.h"

#include <cstdint>

namespace modelyard {

// The host and port of the application's proxy server. The port field is
// enabled only while a host is given; OK starts disabled and any edit enables
// it. Defaults puts the built-in host and port into the fields; OK stores what
// the fields show (the port read as a number) in the application and its
// profile (end code 1), Cancel changes nothing (0).
class ServerSettingsDialog : public ServerSettingsDialogLayout {
public:
    static constexpr std::int32_t helpId = 96;
    // The longest host name the name system allows, and the digits of a port.
    static constexpr std::uint16_t hostCapacity = 253;
    static constexpr std::uint16_t portCapacity = 5;

    explicit ServerSettingsDialog(KitWindow* parent);

private:
    long onEdited(KitWindow*);
    long onDefaults(KitButton*);
    long onOk(KitButton*);
    void updatePortField();
};

}  // namespace modelyard
