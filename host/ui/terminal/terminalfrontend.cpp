#include "terminalfrontend.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include <csignal>
#include <iostream>

#include <unistd.h>

#include "hostsignals.h"
#include "keymap.h"
#include "modalscope.h"
#include "notice.h"
#include "numberedsnapshot.h"
#include "picturepainter.h"
#include "screenlayout.h"
#include "soon.h"

namespace boxhost {

terminalFrontEnd::terminalFrontEnd(settings how) : m_how(std::move(how))
{
    // Before curses starts, which then leaves the signal to us.
    m_resize = std::make_unique<signalWatch>(SIGWINCH, [this] { onResize(); });

    m_screen = std::make_unique<cursesScreen>(STDIN_FILENO, STDOUT_FILENO);
    m_log = std::make_unique<outputLog>(outputLog::defaultPath(), m_how.runName);
    notifySupervisor(notice::kind::terminalReset, 0, m_screen->resetSequence() + logNote());
    m_painter = std::make_unique<terminalPainter>(m_screen->unicode());

    m_input = Glib::signal_io().connect(
        [this](Glib::IOCondition condition) { return onInput(static_cast<int>(condition)); },
        m_screen->inputFd(),
        Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP | Glib::IOCondition::IO_ERR);
    // The modal windows come and go with these; what is shown is read from modalWindows().
    for (auto *changes : {&modalStarted(), &modalEnded(), &widgetDestroyed(), &treeChanged()})
        m_treeWatches.push_back(changes->connect([this](eWidget *) { scheduleRedraw(); }));
    redraw();
}

terminalFrontEnd::~terminalFrontEnd()
{
    close();
}

std::string terminalFrontEnd::logNote() const
{
    return "boxhost: the scripts' output goes to " + m_log->path() + "\n";
}

void terminalFrontEnd::close()
{
    if (!m_screen)
        return;
    m_input.disconnect();
    m_redraw.disconnect();
    m_keys.clear();
    for (auto &watch : m_treeWatches)
        watch.disconnect();
    m_treeWatches.clear();
    m_screen->close();
    m_screen.reset();
    notifySupervisor(notice::kind::terminalReset, 0);
    m_log->restore();
    std::cerr << logNote();
}

void terminalFrontEnd::scheduleRedraw()
{
    // Once per burst of changes, soon: a flood of output cannot hold the screen back, and the
    // tree is never looked at half-way through a change.
    if (!m_screen || m_redraw.connected())
        return;
    m_redraw = soon(sigc::mem_fun(*this, &terminalFrontEnd::redraw));
}

void terminalFrontEnd::redraw()
{
    if (!m_screen)
        return;
    const auto items = screenLayout(m_painter->metrics()).layOut(modalWindowsToPaint());
    // The hint on the last row, where it hides nothing of a window.
    const auto columns = static_cast<std::size_t>(m_screen->columns());
    m_shown = m_screen->show(
        m_painter->paint(items), terminalPainter::windowCells(items),
        m_session.hintLine([columns](const std::string &hint) { return hint.size() <= columns; }),
        m_session.panel());
}

bool terminalFrontEnd::onInput(int condition)
{
    if (!m_screen)
        return false;
    for (int read; (read = m_screen->readKey()) >= 0;) {
        // Any key may take the message or the key list away.
        scheduleRedraw();
        const keyboardKey *key = m_session.press(terminalKey(read));
        if (!key)
            continue;
        switch (key->action) {
        case keyAction::interrupt:
            end(SIGINT);
            return false;
        case keyAction::leave:
            end(0);
            return false;
        case keyAction::snapshot:
            takeSnapshot();
            break;
        case keyAction::keyList: // the session shows it
            break;
        case keyAction::redraw:
            m_screen->invalidate();
            scheduleRedraw();
            break;
        case keyAction::remote:
            // Keys pressed while the window cannot be seen do nothing.
            if (m_shown)
                m_keys.push(key->remote);
            break;
        }
    }
    if (condition & static_cast<int>(Glib::IOCondition::IO_HUP | Glib::IOCondition::IO_ERR)) {
        end(SIGHUP);
        return false;
    }
    return true;
}

void terminalFrontEnd::takeSnapshot()
{
    try {
        // The picture painter loads its font only for the first picture: most runs take none.
        if (!m_picture)
            m_picture = std::make_unique<picturePainter>();
        m_session.say("wrote " + writeNumberedSnapshot(*m_picture, modalWindowsToPaint()));
    } catch (const std::exception &problem) {
        m_session.say(problem.what());
    }
    scheduleRedraw();
}

void terminalFrontEnd::onResize()
{
    if (!m_screen)
        return;
    m_screen->updateSize();
    scheduleRedraw();
}

void terminalFrontEnd::end(int signum)
{
    if (m_ending)
        return;
    m_ending = true;
    close();
    if (m_how.onEnd)
        m_how.onEnd(signum);
}

} // namespace boxhost
