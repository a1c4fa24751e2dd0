/*
 * Carries out what each key does for a screen. A key passes through the session, which may use it
 * up, and remote keys then wait in the input queue until the main loop delivers them. Changes to
 * the widget tree are passed on to the screen until stop() ends everything.
 */
#include "frontenddriver.h"

#include <csignal>
#include <exception>

#include "hostsignals.h"
#include "modalscope.h"
#include "numberedsnapshot.h"

namespace boxhost {

FrontEndDriver::FrontEndDriver(Screen &screen, std::function<void(int signal)> onEnd)
    : m_screen(screen), m_onEnd(std::move(onEnd)),
      m_input([this] { return m_screen.showsWindows(); })
{
    // These lambdas are not tracked by sigc++, so stop() must disconnect them before the driver
    // goes away.
    for (auto *signal : {&modalStarted(), &modalEnded(), &widgetDestroyed(), &treeChanged()})
        m_treeWatches.push_back(signal->connect([this](eWidget *) { m_screen.onTreeChanged(); }));
}

FrontEndDriver::~FrontEndDriver()
{
    stop();
}

void FrontEndDriver::press(const KeyboardKey *pressed)
{
    if (m_stopped)
        return;
    const KeyboardKey *key = m_session.press(pressed);
    if (key) {
        switch (key->action) {
        case KeyAction::remote:
            // The queue asks this again on delivery, as the windows may be out of sight by then.
            if (m_screen.showsWindows())
                m_input.push(key->remote);
            break;
        case KeyAction::interrupt:
            quit(SIGINT);
            return;
        case KeyAction::leave:
            quit(0);
            return;
        case KeyAction::snapshot:
            takeSnapshot();
            break;
        case KeyAction::keyList: // m_session has opened the list.
            break;
        case KeyAction::redraw:
            m_screen.redrawAll();
            break;
        }
    }
    // Any key may dismiss the message or the key list.
    m_screen.showKeyHelp();
}

void FrontEndDriver::click(std::function<void()> input)
{
    if (m_stopped)
        return;
    // Tested before press(nullptr), which closes the list.
    if (!m_session.listShown())
        m_input.push(std::move(input));
    press(nullptr);
}

void FrontEndDriver::quit(int signum)
{
    if (m_stopped)
        return;
    // Sets m_stopped first, so a quit() made from closeScreen() or m_onEnd returns at once.
    stop();
    m_screen.closeScreen(signum);
    if (m_onEnd)
        m_onEnd(signum);
}

void FrontEndDriver::stop()
{
    m_stopped = true;
    m_input.clear();
    for (auto &watch : m_treeWatches)
        watch.disconnect();
    m_treeWatches.clear();
}

void FrontEndDriver::takeSnapshot()
{
    try {
        m_session.showMessage(
            "wrote " + writeNumberedSnapshot(m_screen.picturePainter(), modalWindowsToPaint()));
    } catch (const std::exception &problem) {
        m_session.showMessage(problem.what());
    }
}

} // namespace boxhost
