// The child tells the supervisor in advance what it would need if the child hung or crashed.
// Notices travel over a SOCK_SEQPACKET socket, which keeps them whole and can carry a descriptor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "descriptor.h"
#include "hostapi.h"

namespace boxhost {

struct notice {
    enum class kind : int {
        deadline,          // Time out in `number` ms with message `text`. 0 cancels it.
        commandStarted,    // `number` is its process group, `fd` its output pipe if it has one.
        commandFinished,   // `number` is its process group.
        pluginRunning,     // `number` is 1 inside plugin_exec and 0 outside.
        activity,          // `text` names boxhost's own work inside plugin_exec, or is empty.
        uncaughtException, // `text` is its what().
        terminalReset,     // `text` is what to write to the terminal if the child dies.
        exiting,           // The child chose exit status `number` and has said why, if needed.
    };

    kind what;
    int number;
    std::string text;
    descriptor fd;
};

// Until this is called, notices are dropped. Tests run plugins without a supervisor.
E_HOST_API void sendNoticesTo(descriptor socket);
// Is async-signal-safe, so it may be called between fork() and exec().
E_HOST_API void notifySupervisor(notice::kind what, int number, std::string_view text = {},
                                 int fd = -1);
// Blocks for the next notice. Returns nothing once every sender has closed the socket.
E_HOST_API std::optional<notice> receiveNotice(int socket);

// While one exists, a crash is blamed on boxhost ("while painting a picture"), not the plugin.
class hostActivity {
public:
    explicit hostActivity(const char *what) { notifySupervisor(notice::kind::activity, 0, what); }
    ~hostActivity() { notifySupervisor(notice::kind::activity, 0); }
    hostActivity(const hostActivity &) = delete;
    hostActivity &operator=(const hostActivity &) = delete;
};

} // namespace boxhost
