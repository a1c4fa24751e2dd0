/*
 * Keeps a desktop window in step with the widget tree and acts on the keys pressed in it. The tree
 * signals lead to onTreeChanged(), which updates the title and asks for a repaint; the list of
 * windows is read only when the frame is drawn. onKey() passes on remote keys, takes snapshots,
 * switches the key list or ends the run. After close() m_window is null, so code that uses the
 * window checks it first.
 */
#include "desktopfrontend.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include "displaytext.h"
#include "ewidget.h"
#include "hostsignals.h"
#include "keys.h"
#include "modalscope.h"
#include "numberedsnapshot.h"
#include "screenwindow.h"

namespace boxhost {
namespace {

const std::string &keyHint()
{
    static const std::string hint =
        colouredKeysHint() + ": coloured keys   Enter: ok   arrows, Tab: move   s: snapshot   " +
        "?: keys   Esc: end";
    return hint;
}

const std::string &keyList()
{
    static const std::string list = colouredKeysList() + "   Enter Space ok   " +
                                    "arrows Tab Shift-Tab focus   s Print snapshot   Esc q end";
    return list;
}

} // namespace

desktopFrontEnd::desktopFrontEnd(settings how) : m_how(std::move(how))
{
    m_window = std::make_unique<screenWindow>(m_painter, [this] { return shownWindows(); });
    m_window->keyPressed().connect(sigc::mem_fun(*this, &desktopFrontEnd::onKey));
    // The modal windows come and go with these; what is shown is read from modalWindows().
    for (auto *changes : {&modalStarted(), &modalEnded(), &widgetDestroyed(), &treeChanged()})
        m_treeWatches.push_back(changes->connect([this](eWidget *) { onTreeChanged(); }));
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
    m_keys.clear();
    // These slots are lambdas that hold this, and sigc::trackable does not disconnect lambdas by
    // itself. Left connected, they could call into a destroyed front end.
    for (auto &watch : m_treeWatches)
        watch.disconnect();
    m_treeWatches.clear();
    m_window->hide();
    m_window.reset();
    // What the display still has to do for the window happens now, not never.
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

void desktopFrontEnd::onTreeChanged()
{
    if (!m_window)
        return;
    // The window is titled after the one the viewer sees, as the desktop lists it.
    const eWidget *seen = innermostModalWindow();
    const std::string title = seen ? displayLine(seen->getText()) : "boxhost";
    // m_title keeps the text as read, even when it is empty and the window shows "boxhost"
    // instead. The comparison spares the desktop a title change on each repaint.
    if (title != m_title) {
        m_title = title;
        m_window->set_title(title.empty() ? "boxhost" : title);
    }
    m_window->area().repaint();
}

std::vector<const eWidget *> desktopFrontEnd::shownWindows() const
{
    return modalWindowsToPaint();
}

void desktopFrontEnd::onKey(windowKey key)
{
    if (!m_window || m_ending)
        return;
    // A message lasts until the next key, which clears it and then still does its own work.
    if (!m_message.empty()) {
        m_message.clear();
        showHint();
    }
    switch (key.meaning) {
    case windowKey::remote:
        m_keys.push(key.key);
        break;
    case windowKey::end:
        // Set before close(), which runs pending main loop events, so that a key among them is
        // ignored.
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

void desktopFrontEnd::takeSnapshot()
{
    // A failed snapshot becomes the hint text instead of an exception leaving a GTK signal
    // handler.
    try {
        m_message = "wrote " + writeNumberedSnapshot(m_painter, shownWindows());
    } catch (const std::exception &problem) {
        m_message = problem.what();
    }
    showHint();
}

void desktopFrontEnd::showHint()
{
    // A message wins over the key list, and the key list over the short hint.
    if (m_window)
        m_window->setHint(!m_message.empty() ? m_message : m_keyList ? keyList() : keyHint());
}

} // namespace boxhost
