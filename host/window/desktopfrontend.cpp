#include "desktopfrontend.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include <algorithm>

#include "displaytext.h"
#include "eapplication.h"
#include "ewidget.h"
#include "hostsignals.h"
#include "numberedsnapshot.h"
#include "screenwindow.h"

namespace boxhost {
namespace {

const char *const keyHint = "r g y b or F1-F4: coloured keys   Enter: ok   arrows, Tab: move   "
                            "s: snapshot   ?: keys   Esc: end";
const char *const keyList = "r F1 red   g F2 green   y F3 yellow   b F4 blue   Enter Space ok   "
                            "arrows Tab Shift-Tab focus   s Print snapshot   Esc q end";

} // namespace

desktopFrontEnd::desktopFrontEnd(settings how) : m_how(std::move(how))
{
    m_window = std::make_unique<screenWindow>(m_painter, [this] { return shownWindows(); });
    m_window->keyPressed().connect(sigc::mem_fun(*this, &desktopFrontEnd::onKey));
    m_treeWatches.push_back(
        modalStarted().connect(sigc::mem_fun(*this, &desktopFrontEnd::onModalStarted)));
    m_treeWatches.push_back(
        modalEnded().connect(sigc::mem_fun(*this, &desktopFrontEnd::onModalEnded)));
    m_treeWatches.push_back(
        widgetDestroyed().connect(sigc::mem_fun(*this, &desktopFrontEnd::onModalEnded)));
    m_treeWatches.push_back(treeChanged().connect([this](eWidget *) { onTreeChanged(); }));
    showHint();
    m_window->present();
}

desktopFrontEnd::~desktopFrontEnd()
{
    close();
}

void desktopFrontEnd::close()
{
    if (!m_window)
        return;
    m_keySource.disconnect();
    for (auto &watch : m_treeWatches)
        watch.disconnect();
    m_treeWatches.clear();
    m_keys.clear();
    m_windows.clear();
    m_window->hide();
    m_window.reset();
    // What the display still has to do for the window happens now, not never.
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

void desktopFrontEnd::onModalStarted(eWidget *window)
{
    m_windows.push_back(window);
    onTreeChanged();
}

void desktopFrontEnd::onModalEnded(eWidget *window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    onTreeChanged();
}

void desktopFrontEnd::onTreeChanged()
{
    if (!m_window)
        return;
    // The window is titled after the one the viewer sees, as the desktop lists it.
    const std::string title =
        m_windows.empty() ? "boxhost" : displayLine(m_windows.back()->getText());
    if (title != m_title) {
        m_title = title;
        m_window->set_title(title.empty() ? "boxhost" : title);
    }
    m_window->area().repaint();
}

std::vector<const eWidget *> desktopFrontEnd::shownWindows() const
{
    return {m_windows.begin(), m_windows.end()};
}

void desktopFrontEnd::onKey(windowKey key)
{
    if (!m_window || m_ending)
        return;
    if (!m_message.empty()) {
        m_message.clear();
        showHint();
    }
    switch (key.meaning) {
    case windowKey::remote:
        m_keys.push_back(key.key);
        scheduleKey();
        break;
    case windowKey::end:
        m_ending = true;
        close();
        if (m_how.onEnd)
            m_how.onEnd();
        break;
    case windowKey::snapshot:
        takeSnapshot();
        break;
    case windowKey::keyList:
        m_keyList = !m_keyList;
        showHint();
        break;
    case windowKey::none:
        break;
    }
}

void desktopFrontEnd::scheduleKey()
{
    // One key per round of the loop: what a key sets off (a window closing, output) comes first.
    if (!m_window || m_keys.empty() || m_keySource.connected())
        return;
    m_keySource = Glib::signal_timeout().connect(
        [this] {
            deliverKey();
            return false;
        },
        0);
}

void desktopFrontEnd::deliverKey()
{
    if (m_keys.empty() || !m_window)
        return;
    const int key = m_keys.front();
    m_keys.pop_front();
    // A key that opens another modal window runs its loop in here: the next key must get a
    // source of its own, not wait for this one.
    m_keySource.disconnect();
    if (eApp)
        eApp->pressKey(key);
    scheduleKey();
}

void desktopFrontEnd::takeSnapshot()
{
    try {
        m_message = "wrote " + writeNumberedSnapshot(m_painter, shownWindows());
    } catch (const std::exception &problem) {
        m_message = problem.what();
    }
    showHint();
}

void desktopFrontEnd::showHint()
{
    if (m_window)
        m_window->setHint(!m_message.empty() ? m_message : m_keyList ? keyList : keyHint);
}

} // namespace boxhost
