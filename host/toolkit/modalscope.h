// The modal windows: one modalScope for each exec() that runs, holding that window's nested main
// loop and its place on the stack of modal windows, which the front ends and the step driver read.
// A scope owns its loop; the stack holds the windows by address only.
#pragma once

#include <memory>
#include <vector>

#include "hostapi.h"

class eWidget;
namespace Glib {
class MainLoop;
}

namespace boxhost {

class E_HOST_API modalScope {
public:
    // Puts window on top of the modal windows, with a nested loop of its own.
    explicit modalScope(eWidget &window);
    // Takes the window off the stack again.
    ~modalScope();
    modalScope(const modalScope &) = delete;
    modalScope &operator=(const modalScope &) = delete;

    // Runs the nested loop until quit(); returns at once when quit() came first.
    void run();
    void quit();
    // quit() has been called.
    bool ended() const { return m_ended; }

private:
    eWidget *m_window;
    std::shared_ptr<Glib::MainLoop> m_loop;
    bool m_ended = false;
};

// The windows whose modal loops run now, outermost first, innermost (the one the viewer sees
// and the keys go to) last.
E_HOST_API const std::vector<eWidget *> &modalWindows();
// The same, as a painter takes them: read-only, innermost last, so that it is drawn on top.
E_HOST_API std::vector<const eWidget *> modalWindowsToPaint();
// The innermost modal window, or nullptr outside every exec().
E_HOST_API eWidget *innermostModalWindow();
// For eWidget's destructor: a deleted window leaves the stack at once.
void forgetModalWindow(eWidget *window);

} // namespace boxhost
