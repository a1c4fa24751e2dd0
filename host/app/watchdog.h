// A thread of boxhost's own, with a main context of its own, that stays awake while the plugin
// holds the main loop (blocked in system(), for example): it sees SIGINT, SIGTERM and SIGHUP,
// the end of the time the current step may take, a crash reported on its pipe, and Ctrl-C typed
// on a terminal nobody reads. Each is handed to its slot on the watchdog's thread. Owns the
// thread, its context, the crash pipe and every source on that context.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace boxhost {

class watchdog {
public:
    struct slots {
        std::function<void(int signum)> signalled;               // SIGINT, SIGTERM or SIGHUP
        std::function<void(const std::string &message)> overran; // the bound has passed
        std::function<void(int signum)> crashed;                 // a number came on crashFd()
        std::function<void()> interrupted; // Ctrl-C on the terminal of watchKeys()
        // Whether the main thread is held where it cannot read keys (a system() call of the
        // plugin); only then are keys left unread taken here. Called on the watchdog's thread.
        std::function<bool()> keysHeld;
    };

    // Installs the signal handlers and starts the thread.
    explicit watchdog(slots handlers);
    // Stops the thread; the three signals have their default effect again.
    ~watchdog();
    watchdog(const watchdog &) = delete;
    watchdog &operator=(const watchdog &) = delete;

    // From any thread: overran(message) unless bound() is called again within ms milliseconds;
    // ms 0 clears the bound. While a bound is set, SIGINT is kept handled even through a
    // system() call of the plugin, which would otherwise ignore it until the command returns.
    void bound(int ms, const std::string &message);
    // From any thread: looks at the terminal fd reads keys from; a key left unread there for a
    // while, while keysHeld() says the main thread cannot read it, is read here, and Ctrl-C among
    // such keys calls interrupted() (the rest are dropped, as keys pressed while the window cannot
    // react). A main thread that is only slow gets its keys. -1 stops looking.
    void watchKeys(int fd);
    // The first of SIGINT, SIGTERM and SIGHUP that reached the process, or 0; noted in the
    // handler itself, before the slot has had the chance to run.
    static int receivedSignal();
    // Where a crash handler writes its signal number (an int); async-signal-safe to write to.
    int crashFd() const;

private:
    struct state;
    std::unique_ptr<state> d;
};

} // namespace boxhost
