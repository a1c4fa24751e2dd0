#include "stepdriver.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include <exception>
#include <iostream>
#include <sstream>

#include "dump.h"
#include "endingguard.h"
#include "ewidget.h"
#include "hostsignals.h"
#include "keys.h"
#include "modalscope.h"
#include "pictureloader.h"
#include "soon.h"

namespace boxhost {
namespace {

// A callable condition may look at files or processes, which announce no change: ask it again
// this often while it waits, as well as on every change of the tree.
constexpr int conditionPollMs = 20;

std::string seconds(int ms)
{
    std::ostringstream text;
    text << ms / 1000.0 << " s";
    return text.str();
}

} // namespace

stepDriver::stepDriver(std::vector<step> stepList, settings settingsGiven)
    : steps(std::move(stepList)), how(std::move(settingsGiven))
{
    modalStarted().connect(sigc::mem_fun(*this, &stepDriver::onModalStarted));
    modalEnded().connect(sigc::mem_fun(*this, &stepDriver::onModalEnded));
    widgetDestroyed().connect(sigc::mem_fun(*this, &stepDriver::onWidgetDestroyed));
    setBound(how.timeoutMs,
             steps.empty() ? "the plugin did not open its window within " + seconds(how.timeoutMs)
                           : "the plugin did not open its window within " + seconds(how.timeoutMs) +
                                 "; " + named(0) + " never ran");
}

stepDriver::~stepDriver()
{
    stopSources();
    setBound(0, {});
}

void stepDriver::setBound(int ms, const std::string &message) const
{
    if (how.bound)
        how.bound(ms, message);
}

bool stepDriver::complete() const
{
    return opened && closed && !failedRun && next == steps.size();
}

std::string stepDriver::problem() const
{
    if (failedRun)
        return failure;
    if (!opened)
        return steps.empty()
                   ? "the plugin returned without opening a window"
                   : "the plugin returned without opening a window; " + named(0) + " never ran";
    if (next < steps.size())
        return "the window closed before " + named(next) + " ran to its end";
    if (!closed)
        return "the window is still open";
    return {};
}

std::string stepDriver::named(std::size_t index) const
{
    return "step " + std::to_string(index + 1) + " \"" + steps[index].describe() + "\"";
}

void stepDriver::onModalStarted(eWidget *modalWindow)
{
    if (opened)
        return;
    opened = true;
    window = modalWindow;
    scheduleStep();
}

void stepDriver::onModalEnded(eWidget *modalWindow)
{
    if (!opened || modalWindow != window)
        return;
    closed = true;
    stopSources();
    setBound(how.timeoutMs, "the plugin did not return within " + seconds(how.timeoutMs) +
                                " after its window closed");
}

void stepDriver::onWidgetDestroyed(eWidget *widget)
{
    if (widget == window) {
        window = nullptr;
        closed = true;
        stopSources();
        return;
    }
    // A deleted widget no longer counts as shown.
    onTreeChanged(widget);
}

void stepDriver::onTreeChanged(eWidget *)
{
    // The tree may be half-way through a change: look at it from the loop, once per burst.
    if (!treeWatch.connected() || recheckPending)
        return;
    recheckPending = true;
    recheck = soon([this] {
        recheckPending = false;
        checkWait();
    });
}

bool stepDriver::driving() const
{
    return opened && !closed && !failedRun && window && !halted;
}

void stepDriver::scheduleStep()
{
    // Whatever became ready meanwhile (output, timers, exits) is dispatched in the same round,
    // and a flood of output cannot hold the steps back.
    stepSource = soon(sigc::mem_fun(*this, &stepDriver::runStep));
}

void stepDriver::runStep()
{
    if (!driving())
        return;
    if (next == steps.size()) {
        beginCloseWait();
        return;
    }
    const step &current = steps[next];
    // A sleep is bounded by its own length; everything else by the timeout.
    setBound(current.what() == step::kind::sleep ? current.sleepMs() + how.timeoutMs
                                                 : how.timeoutMs,
             named(next) + " timed out after " + seconds(how.timeoutMs));
    switch (current.what()) {
    case step::kind::press:
        pressKey(current.key());
        break;
    case step::kind::dump: {
        const endingGuard::ownWork dumping("writing a dump");
        std::ostream &out = how.dumpTo ? *how.dumpTo : std::cout;
        out << dumpLine(shownWindow()) << '\n';
        out.flush();
        break;
    }
    case step::kind::snapshot:
        if (const auto written = writePicture({&shownWindow()}, current.text()); !written) {
            fail(named(next) + " failed: " + written.reason());
            return;
        }
        break;
    case step::kind::action:
        if (!attempt([&] { current.run(*window); }))
            return;
        break;
    case step::kind::sleep:
        sleepSource = Glib::signal_timeout().connect(
            [this] {
                finishStep();
                return false;
            },
            static_cast<unsigned>(current.sleepMs()));
        return;
    case step::kind::waitText:
    case step::kind::waitShown:
    case step::kind::waitHidden:
    case step::kind::condition:
        beginWait();
        return;
    }
    finishStep();
}

bool stepDriver::attempt(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        fail(named(next) + " failed: " + error.what());
        return false;
    }
}

void stepDriver::finishStep()
{
    ++next;
    if (driving())
        scheduleStep();
}

void stepDriver::beginWait()
{
    treeWatch = treeChanged().connect(sigc::mem_fun(*this, &stepDriver::onTreeChanged));
    if (checkWait())
        return;
    deadline = Glib::signal_timeout().connect(
        [this] {
            if (!checkWait())
                fail(named(next) + " timed out after " + seconds(how.timeoutMs));
            return false;
        },
        static_cast<unsigned>(how.timeoutMs));
    if (steps[next].what() == step::kind::condition)
        poll = Glib::signal_timeout().connect(
            [this] {
                checkWait();
                return true;
            },
            conditionPollMs);
}

bool stepDriver::checkWait()
{
    if (!driving() || !treeWatch.connected())
        return false;
    const step &current = steps[next];
    bool holds = false;
    const bool asked = attempt([&] {
        holds = current.what() == step::kind::condition ? current.holds(*window)
                                                        : current.holds(shownWindow());
    });
    if (!asked || !holds)
        return false;
    endWait();
    finishStep();
    return true;
}

void stepDriver::endWait()
{
    treeWatch.disconnect();
    deadline.disconnect();
    poll.disconnect();
    recheck.disconnect();
    recheckPending = false;
}

void stepDriver::beginCloseWait()
{
    std::string message = "the window did not close within " + seconds(how.timeoutMs) + " after ";
    message += steps.empty() ? "it opened" : "the last step, " + named(steps.size() - 1);
    setBound(how.timeoutMs, message);
    deadline = Glib::signal_timeout().connect(
        [this, message] {
            fail(message);
            return false;
        },
        static_cast<unsigned>(how.timeoutMs));
}

void stepDriver::fail(const std::string &message)
{
    if (failedRun)
        return;
    failedRun = true;
    failure = message;
    stopSources();
    setBound(0, {});
    if (how.onFailure)
        how.onFailure(message);
    if (window && !closed)
        window->accept();
}

void stepDriver::stopSources()
{
    stepSource.disconnect();
    sleepSource.disconnect();
    endWait();
}

eWidget &stepDriver::shownWindow() const
{
    eWidget *modal = innermostModalWindow();
    return modal ? *modal : *window;
}

} // namespace boxhost
