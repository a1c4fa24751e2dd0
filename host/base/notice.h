// The child tells the supervisor in advance what it would need if the child hung or crashed.
// Notices travel over a SOCK_SEQPACKET socket, which keeps them whole and can carry a descriptor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "descriptor.h"
#include "hostapi.h"

namespace boxhost {

struct Notice {
    enum class Kind : int {
        deadline,          // Time out in `number` ms with message `text`. 0 cancels it.
        commandStarted,    // `number` is its process group, `fd` its output pipe if it has one.
        commandFinished,   // `number` is its process group.
        pluginRunning,     // `number` is 1 inside plugin_exec and 0 outside.
        activity,          // `text` names boxhost's own work inside plugin_exec, or is empty.
        uncaughtException, // `text` is its what().
        terminalReset,     // `text` is what to write to the terminal if the child dies.
        exiting,           // The child chose exit status `number` and has said why, if needed.
    };

    Kind kind;
    int number;
    std::string text;
    Descriptor fd;
};

// Until this is called, notices are dropped. Tests run plugins without a supervisor.
E_HOST_API void sendNoticesTo(Descriptor socket);
// Is async-signal-safe, so it may be called between fork() and exec().
E_HOST_API void notifySupervisor(Notice::Kind kind, int number, std::string_view text = {},
                                 int fd = -1);
// Blocks for the next notice. Returns nothing once every sender has closed the socket.
E_HOST_API std::optional<Notice> receiveNotice(int socket);

// While one exists, a crash is blamed on boxhost ("while painting a picture"), not the plugin.
class ActivityScope {
public:
    explicit ActivityScope(const char *description)
    {
        notifySupervisor(Notice::Kind::activity, 0, description);
    }
    ~ActivityScope() { notifySupervisor(Notice::Kind::activity, 0); }
    ActivityScope(const ActivityScope &) = delete;
    ActivityScope &operator=(const ActivityScope &) = delete;
};

} // namespace boxhost
