#include "terminalfrontend.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>

#include <unistd.h>

#include "deferredinvoke.h"
#include "keymap.h"
#include "modalscope.h"
#include "notice.h"
#include "picturepainter.h"
#include "screenlayout.h"

namespace boxhost {
namespace {

// About what a desktop's frame clock gives. A flood of output is then drawn some 30 times a
// second, instead of once for each chunk.
constexpr std::chrono::milliseconds frameTime{30};
// Say how to see them, rather than leave the viewer with question marks.
const char *const charsetHint =
    "Some characters show as ?: in a UTF-8 terminal, run boxhost with LC_CTYPE=C.UTF-8";

} // namespace

TerminalFrontEnd::TerminalFrontEnd(Settings settings) : m_settings(std::move(settings))
{
    // curses installs its own SIGWINCH handler unless one is already there.
    m_resizeWatch = std::make_unique<SignalWatch>(SIGWINCH, [this] { onResize(); });

    m_screen = std::make_unique<CursesScreen>(STDIN_FILENO, STDOUT_FILENO);
    m_log = std::make_unique<OutputLog>(OutputLog::defaultPath(), m_settings.runName);
    notifySupervisor(Notice::Kind::terminalReset, 0, m_screen->resetSequence() + logNote());
    m_painter = std::make_unique<TerminalPainter>(m_screen->unicode());

    m_inputWatch = Glib::signal_io().connect(
        [this](Glib::IOCondition condition) { return onInput(static_cast<int>(condition)); },
        m_screen->inputFd(),
        Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP | Glib::IOCondition::IO_ERR);
    redraw();
}

TerminalFrontEnd::~TerminalFrontEnd()
{
    m_driver.stop();
    close();
}

std::string TerminalFrontEnd::logNote() const
{
    // The note is read outside the private /var, where a log below /var lies in --var's directory.
    std::filesystem::path shown = m_log->path();
    const auto belowVar = shown.lexically_normal().lexically_relative("/var");
    if (!m_settings.varDir.empty() && !belowVar.empty() && *belowVar.begin() != "..")
        shown = std::filesystem::path(m_settings.varDir) / belowVar;
    return "boxhost: the scripts' output goes to " + shown.string() + "\n";
}

void TerminalFrontEnd::close(bool noteTheLog)
{
    if (!m_screen)
        return;
    m_inputWatch.disconnect();
    m_pendingRedraw.disconnect();
    m_screen->close();
    m_screen.reset();
    notifySupervisor(Notice::Kind::terminalReset, 0);
    m_log->restore();
    if (!noteTheLog)
        return;
    std::cerr << logNote();
    if (m_charsetHinted)
        std::cerr << "boxhost: " << charsetHint << "\n";
}

void TerminalFrontEnd::scheduleRedraw()
{
    // Deferring merges a burst of changes into one redraw, and never reads a half-changed tree.
    if (!m_screen || m_pendingRedraw.connected())
        return;
    // A change within a frame of the last drawing waits for that frame's end, unless the user
    // made it: what a key or a resize does is drawn at once.
    const auto now = std::chrono::steady_clock::now();
    const auto frameEnd = m_lastDrawn + frameTime;
    if (now >= frameEnd || now < m_lastUserAction + frameTime) {
        m_pendingRedraw = deferredInvoke(sigc::mem_fun(*this, &TerminalFrontEnd::redraw));
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(frameEnd - now);
    m_pendingRedraw = Glib::signal_timeout().connect(
        [this] {
            redraw();
            return false;
        },
        static_cast<unsigned>(wait.count()));
}

void TerminalFrontEnd::redrawForUser()
{
    m_lastUserAction = std::chrono::steady_clock::now();
    m_pendingRedraw.disconnect();
    scheduleRedraw();
}

void TerminalFrontEnd::redraw()
{
    if (!m_screen)
        return;
    m_lastDrawn = std::chrono::steady_clock::now();
    const auto items = ScreenLayout(m_painter->metrics()).layOut(modalWindowsToPaint());
    hintAtCharset(items);
    const auto columns = static_cast<std::size_t>(m_screen->columns());
    m_windowsVisible =
        m_screen->show(m_painter->paint(items), TerminalPainter::windowCells(items),
                       m_driver.session().hintLine(
                           [columns](const std::string &hint) { return hint.size() <= columns; }),
                       m_driver.session().keyList());
}

void TerminalFrontEnd::hintAtCharset(const std::vector<ScreenItem> &items)
{
    if (m_charsetHinted)
        return;
    for (const ScreenItem &item : items)
        for (const TextLine &line : item.lines)
            if (!m_painter->metrics().showsEveryCharacter(line.text)) {
                m_charsetHinted = true;
                m_driver.session().showMessage(charsetHint);
                return;
            }
}

bool TerminalFrontEnd::onInput(int condition)
{
    if (!m_screen)
        return false;
    for (int read; (read = m_screen->readKey()) >= 0;) {
        m_driver.press(terminalKey(read));
        if (m_driver.stopped())
            return false;
    }
    if (condition & static_cast<int>(Glib::IOCondition::IO_HUP | Glib::IOCondition::IO_ERR)) {
        m_driver.quit(SIGHUP);
        return false;
    }
    return true;
}

void TerminalFrontEnd::redrawAll()
{
    m_screen->invalidate();
    scheduleRedraw();
}

void TerminalFrontEnd::closeScreen(int signum)
{
    // After a hang-up nobody reads the note, and the one line to stderr says what happened.
    close(signum != SIGHUP);
}

const PicturePainter &TerminalFrontEnd::picturePainter()
{
    // The painter loads a font, and most runs take no snapshot.
    if (!m_picturePainter)
        m_picturePainter = std::make_unique<PicturePainter>();
    return *m_picturePainter;
}

void TerminalFrontEnd::onResize()
{
    if (!m_screen)
        return;
    m_screen->updateSize();
    redrawForUser();
}

} // namespace boxhost

boxhost::FrontEnd *boxhostOpenFrontEnd(const boxhost::FrontEnd::Settings &settings)
{
    return new boxhost::TerminalFrontEnd(settings);
}
