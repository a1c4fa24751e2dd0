/*
 * Keeps the stack of modal windows and runs a nested main loop for each. A scope pushes its window
 * when constructed and removes it when destroyed.
 */
#include "modalscope.h"

#include <glibmm/main.h>

#include <algorithm>

namespace boxhost {
namespace {

std::vector<eWidget *> &stack()
{
    static std::vector<eWidget *> windows;
    return windows;
}

} // namespace

ModalScope::ModalScope(eWidget &window) : m_window(&window), m_loop(Glib::MainLoop::create(false))
{
    stack().push_back(m_window);
}

ModalScope::~ModalScope()
{
    forgetModalWindow(m_window);
}

void ModalScope::run()
{
    // A GLib loop does not remember a quit() made before it runs, so m_ended does.
    if (!m_ended)
        m_loop->run();
}

void ModalScope::quit()
{
    m_ended = true;
    m_loop->quit();
}

std::vector<const eWidget *> modalWindowsToPaint()
{
    return {stack().begin(), stack().end()};
}

eWidget *innermostModalWindow()
{
    return stack().empty() ? nullptr : stack().back();
}

void forgetModalWindow(eWidget *window)
{
    auto &windows = stack();
    // Removing a window that is no longer listed does nothing.
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

} // namespace boxhost
