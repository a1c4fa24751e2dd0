/*
 * Runs the steps one after another from the main loop and gathers their result. The start of the
 * first modal window queues runStep(), which sets a deadline and then does the step or begins its
 * wait. finishStep() removes the step's sources, advances m_next and queues runStep() again; after
 * the last step waitForClose() takes over. fail() records the message and closes the window, and
 * outcome() reads the result from m_failure, m_next and the two window flags.
 */
#include "stepdriver.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include <exception>
#include <sstream>

#include "deferredinvoke.h"
#include "dump.h"
#include "ewidget.h"
#include "hostsignals.h"
#include "keys.h"
#include "modalscope.h"
#include "modules.h"
#include "notice.h"

namespace boxhost {
namespace {

constexpr int conditionPollMs = 20;

sigc::connection after(int ms, std::function<void()> fn)
{
    return Glib::signal_timeout().connect(
        [fn = std::move(fn)] {
            fn();
            // False removes the source, so the timer fires once.
            return false;
        },
        static_cast<unsigned>(ms));
}

// A test's own step may throw, and an exception must not unwind through the main loop.
Result<> catchExceptions(const std::function<void()> &work)
{
    try {
        work();
        return {};
    } catch (const std::exception &error) {
        return failed(error.what());
    }
}

} // namespace

StepDriver::StepDriver(std::vector<Step> steps, Settings settings)
    : m_steps(std::move(steps)), m_settings(std::move(settings))
{
    modalStarted().connect(sigc::mem_fun(*this, &StepDriver::onModalStarted));
    modalEnded().connect(sigc::mem_fun(*this, &StepDriver::onModalEnded));
    widgetDestroyed().connect(sigc::mem_fun(*this, &StepDriver::onWidgetDestroyed));
    // Without `expired` only the supervisor watches this deadline; the driver starts no timer.
    setDeadline(m_settings.timeoutMs,
                "the plugin did not open its window within " + timeoutText() +
                    (m_steps.empty() ? "" : "; " + stepName(0) + " never ran"));
}

// The lambdas in the sources hold a plain this, which sigc::trackable does not follow, so they
// must be disconnected here.
StepDriver::~StepDriver()
{
    disconnectSources();
    setDeadline(0, {});
}

Result<> StepDriver::outcome() const
{
    const std::string &prefix = m_settings.messagePrefix;
    // A failure comes first because fail() also closes the window, and the checks below would then
    // report that effect instead of the cause.
    if (m_failure)
        return failed(*m_failure);
    if (!m_opened)
        return failed(prefix + "the plugin returned without opening a window" +
                      (m_steps.empty() ? "" : "; " + stepName(0) + " never ran"));
    if (m_next < m_steps.size())
        return failed(prefix + "the window closed before " + stepName(m_next) + " finished");
    if (!m_closed)
        return failed(prefix + "the window is still open");
    return {};
}

void StepDriver::onModalStarted(eWidget *window)
{
    // Later modal windows do not replace the first; steps reach them through topWindow().
    if (m_opened)
        return;
    m_opened = true;
    m_window = window;
    m_nextStep = deferredInvoke(sigc::mem_fun(*this, &StepDriver::runStep));
}

void StepDriver::onModalEnded(eWidget *window)
{
    if (window != m_window)
        return;
    m_closed = true;
    // This also drops a queued step, and it must come before the new deadline because it
    // disconnects m_timeout.
    disconnectSources();
    setDeadline(m_settings.timeoutMs,
                "the plugin did not return within " + timeoutText() + " after its window closed");
}

void StepDriver::onWidgetDestroyed(eWidget *widget)
{
    if (widget != m_window) {
        onTreeChanged(widget);
        return;
    }
    // The pointer is dead from here on; isDriving() and fail() test it for null.
    m_window = nullptr;
    m_closed = true;
    disconnectSources();
}

void StepDriver::onTreeChanged(eWidget *)
{
    // The change may be half done, so the check runs from the loop.
    if (m_treeWatch.connected() && !m_recheck.connected())
        m_recheck = deferredInvoke([this] { checkWait(); });
}

bool StepDriver::isDriving() const
{
    return m_window && !m_closed && !m_failure;
}

void StepDriver::runStep()
{
    if (!isDriving())
        return;
    if (m_next == m_steps.size()) {
        waitForClose();
        return;
    }
    const Step &current = m_steps[m_next];
    std::function<void()> expired;
    // One last check at the deadline, so a wait that has just come true passes instead of timing
    // out.
    if (current.isWait())
        expired = [this] {
            if (!checkWait())
                fail(stepTimedOut() + "\nThe window shows:" + summarizeWindow(topWindow()));
        };
    // Set before the step acts, because the step itself may block the loop, and the window must be
    // described while that is still possible. sleepMs() is 0 except for sleep: a sleep of 2000
    // with a timeout of 10000 gets 12000.
    setDeadline(current.sleepMs() + m_settings.timeoutMs,
                stepTimedOut() +
                    "\nThe plugin is blocked. When the step began, the window showed:" +
                    summarizeWindow(topWindow()),
                std::move(expired));
    switch (current.kind()) {
    case Step::Kind::sleep:
        m_nextStep = after(current.sleepMs(), [this] { finishStep(); });
        break;
    case Step::Kind::waitText:
    case Step::Kind::waitShown:
    case Step::Kind::waitHidden:
    case Step::Kind::condition:
        beginWait();
        break;
    case Step::Kind::press:
        pressKey(current.key());
        finishStep();
        break;
    case Step::Kind::dump: {
        const ActivityScope dumping("writing a dump");
        finishStep(m_settings.writeDump(dumpLine(topWindow())));
        break;
    }
    case Step::Kind::snapshot:
        finishStep(writePicture({&topWindow()}, current.text()));
        break;
    case Step::Kind::action:
        // An action gets the first window, even while another modal window lies on top of it.
        finishStep(catchExceptions([&] { current.runAction(*m_window); }));
        break;
    }
}

void StepDriver::finishStep(const Result<> &outcome)
{
    disconnectSources();
    // m_next still points at the failed step here, so the message names the right one.
    if (!outcome) {
        fail(stepName(m_next) + " failed: " + outcome.reason());
        return;
    }
    // Counted before isDriving() is asked: a last step that closes the window is finished, and
    // outcome() can succeed.
    ++m_next;
    if (isDriving())
        m_nextStep = deferredInvoke(sigc::mem_fun(*this, &StepDriver::runStep));
}

void StepDriver::beginWait()
{
    // The condition may hold already, and then no change of the tree might follow to reveal it.
    if (checkWait())
        return;
    m_treeWatch = treeChanged().connect(sigc::mem_fun(*this, &StepDriver::onTreeChanged));
    // A condition may depend on things outside the tree, so it is polled as well. The poll ends
    // itself once checkWait() returns true.
    if (m_steps[m_next].kind() == Step::Kind::condition)
        m_poll = Glib::signal_timeout().connect([this] { return !checkWait(); }, conditionPollMs);
}

// Returns true if the wait is over.
bool StepDriver::checkWait()
{
    const Step &current = m_steps[m_next];
    eWidget &window = current.kind() == Step::Kind::condition ? *m_window : topWindow();
    bool holds = false;
    const auto asked = catchExceptions([&] { holds = current.holds(window); });
    // If the condition threw, asked holds the reason, and finishStep() makes the step fail instead
    // of waiting on.
    if (asked && !holds)
        return false;
    finishStep(asked);
    return true;
}

void StepDriver::waitForClose()
{
    const std::string message =
        "the window did not close within " + timeoutText() + " after " +
        (m_steps.empty() ? "it opened" : "the last step, " + stepName(m_steps.size() - 1));
    setDeadline(m_settings.timeoutMs, message, [this, message] {
        fail(message +
             "\nThe steps ended with the window still open. To close it, end them with "
             "\"press green\" once its close button is shown.\nThe window shows:" +
             summarizeWindow(topWindow()));
    });
}

void StepDriver::fail(const std::string &message)
{
    // Set first, so that isDriving() is false while the callback and accept() run and no further
    // step starts.
    m_failure = m_settings.messagePrefix + message;
    disconnectSources();
    if (m_settings.onFailure)
        m_settings.onFailure(*m_failure);
    if (m_window && !m_closed)
        m_window->accept();
}

void StepDriver::disconnectSources()
{
    for (sigc::connection *source : {&m_nextStep, &m_timeout, &m_poll, &m_recheck, &m_treeWatch})
        source->disconnect();
}

eWidget &StepDriver::topWindow() const
{
    // Without a modal window m_window is used, so callers must make sure that it is not null.
    eWidget *modal = innermostModalWindow();
    return modal ? *modal : *m_window;
}

std::string StepDriver::stepName(std::size_t index) const
{
    const Step &named = m_steps[index];
    return "step " + std::to_string(index + 1) + " \"" + named.description() + "\"" +
           (named.location().empty() ? "" : " (" + named.location() + ")");
}

std::string StepDriver::timeoutText() const
{
    return secondsText(m_settings.timeoutMs);
}

std::string StepDriver::stepTimedOut() const
{
    return stepName(m_next) + " timed out after " + timeoutText();
}

void StepDriver::setDeadline(int ms, const std::string &message, std::function<void()> expired)
{
    notifySupervisor(Notice::Kind::deadline, ms, m_settings.messagePrefix + message);
    // Assigning a connection does not stop the timer it held before, so callers disconnect that
    // one first.
    if (expired)
        m_timeout = after(ms, std::move(expired));
}

std::string secondsText(int ms)
{
    std::ostringstream text;
    // Dividing by a double keeps fractions, and the stream drops trailing zeros: 1500 gives "1.5
    // s" and 10000 gives "10 s".
    text << ms / 1000.0 << " s";
    return text.str();
}

} // namespace boxhost
