/*
 * Runs the installed scripts and the plugins' windows against a fresh ModemBox for each test, and
 * turns what they leave behind into lines a test can compare. connect() and disconnect() each give
 * window() one wait step; window() drives the plugin through runBoxhost() and cuts the messages
 * out of its JSON dump. commands() and runningPppds() read files under /var/modem instead. The
 * language set by speak() steers caption(), window() and script() alike, so it has to be set
 * before they are called.
 */
#include "simulatedbox.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <regex>
#include <sstream>

using namespace testsupport;

namespace {

// An initialiser at namespace scope, so that adoptOrphans() is called as the program starts, ahead
// of the first test.
const bool adopted = adoptOrphans();

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

} // namespace

void SimulatedBox::SetUp()
{
    m_box.emplace();
}

void SimulatedBox::TearDown()
{
    // Has to come before the reset, while the box and its logs are still there. A log that was
    // never written prints as empty.
    if (HasFailure())
        std::cout << "--- windows\n"
                  << m_windows << "--- modem\n"
                  << readFile("/var/modem/log").value_or("") << "--- pppd\n"
                  << readFile("/var/run/gprs/log").value_or("");
    m_box.reset();
}

void SimulatedBox::configure(const std::string &extra)
{
    m_box->configure(extra);
}

void SimulatedBox::modem(const std::string &file, const std::string &contents)
{
    ModemBox::modem(file, contents);
}

SimulatedBox::Lines SimulatedBox::commands(const std::string &prefix)
{
    Lines result;
    // The log must exist by now. With the prefix "AT+C", the line "> AT+CPIN?" comes back as
    // "AT+CPIN?"; lines without the "> " mark are passed over.
    for (const auto &line : splitLines(*readFile("/var/modem/log")))
        if (line.rfind("> " + prefix, 0) == 0)
            result.push_back(line.substr(2));
    return result;
}

SimulatedBox::Lines SimulatedBox::connect()
{
    return window("connect", {"wait-hidden " + caption("abort")});
}

SimulatedBox::Lines SimulatedBox::disconnect()
{
    return window("disconnect", {"wait-shown " + caption("close")});
}

std::string SimulatedBox::caption(const std::string &id) const
{
    // The build's file of the scripts' messages holds the captions too.
    if (m_language.empty())
        return id;
    std::istringstream file(*readFile(GPRSLINK_SCRIPT_MESSAGES_DIR "/" + m_language));
    // Each line is an id, a tab and the caption. Searching for the tab too keeps "close" from
    // matching a longer id such as "closed". An id that the file lacks is its own caption.
    for (std::string line; std::getline(file, line);)
        if (line.rfind(id + "\t", 0) == 0)
            return line.substr(id.size() + 1);
    return id;
}

SimulatedBox::Lines SimulatedBox::window(const std::string &plugin, const Lines &steps)
{
    Lines arguments{"--timeout", timeoutArgument(20)};
    if (!m_language.empty())
        arguments.insert(arguments.end(), {"--lang", m_language});
    for (const auto &step : steps)
        arguments.insert(arguments.end(), {"--step", step});
    // The caller's steps come first, so the dump shows the window after the wait and before the
    // key press.
    arguments.insert(arguments.end(),
                     {"--step", "dump", "--step", "press green", builtPlugin("gprs_" + plugin)});
    const auto run = runBoxhost(arguments, 60);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto dumps = run.jsonLines();
    const std::string text = dumps.empty() ? "" : dumps[0]["children"][0]["text"];
    m_windows += text + "\n" + run.err;
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("\n\n")));

    // On a stalled machine the connect window may get two messages as one chunk.
    Lines messages = splitLines(std::regex_replace(text, std::regex("\n?GPRS: "), "\n"));
    // The first two lines are the window's own.
    messages.erase(messages.begin(), messages.begin() + std::min<size_t>(2, messages.size()));
    return messages;
}

ProcessResult SimulatedBox::script(const std::string &name, const std::string &action) const
{
    if (m_language.empty())
        return runCommand({"/var/script/" + name, action});
    Lines environment{"LANGUAGE=" + m_language};
    // The process's own settings follow LANGUAGE, so the list is a full environment and not just
    // the one addition.
    for (char **setting = environ; *setting; ++setting)
        environment.emplace_back(*setting);
    return runCommand({"/var/script/" + name, action}, 30, environment);
}

int SimulatedBox::runningPppds()
{
    int count = 0;
    // No file of pids means that none has been started, which counts as zero. Each line must begin
    // with a number, or std::stoi throws.
    for (const auto &pid : splitLines(readFile("/var/modem/pppd.pids").value_or("")))
        count += processRuns(std::stoi(pid));
    return count;
}
