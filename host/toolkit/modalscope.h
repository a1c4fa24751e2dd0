#pragma once

#include <memory>
#include <vector>

#include "hostapi.h"

class eWidget;
namespace Glib {
class MainLoop;
}

namespace boxhost {

// Each running exec() has one scope. It owns the window's nested main loop and keeps the window on
// the stack of modal windows.
class E_HOST_API ModalScope {
public:
    explicit ModalScope(eWidget &window);
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

    // Runs until quit(). Returns at once if quit() was already called.
    void run();
    void quit();
    bool ended() const { return m_ended; }

private:
    eWidget *m_window;
    std::shared_ptr<Glib::MainLoop> m_loop;
    bool m_ended = false;
};

// The innermost window, which gets the keys, comes last.
E_HOST_API std::vector<const eWidget *> modalWindowsToPaint();
// Returns nullptr when no exec() is running.
E_HOST_API eWidget *innermostModalWindow();
// ~eWidget() calls this, so that the stack never holds a deleted window.
void forgetModalWindow(eWidget *window);

} // namespace boxhost
