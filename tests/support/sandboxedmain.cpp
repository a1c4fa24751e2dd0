// The main() of every test program. It mounts a private /var before anything else, and runs nothing
// if it cannot. Cases may share one process, so it empties /var before each, and fails a case that
// does not restore the process's state (processstate.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "freshvarrun.h"
#include "orphanfence.h"
#include "processstate.h"
#include "waitscale.h"

namespace {

using testing::TestEventListener;

void emptyPrivateVar()
{
    // Cannot happen after main() made /var private; if it ever does, stop before a test body
    // can touch whatever /var has become.
    if (!boxhost::privateVarInPlace()) {
        std::fputs("test sandbox: /var is no longer this process's private directory; stopping\n",
                   stderr);
        std::_Exit(1);
    }
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/var", ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// Stands in front of gtest's printer, so that a failure found after a case's body is printed
// as that case's own.
class CaseGuard : public TestEventListener {
public:
    explicit CaseGuard(TestEventListener *resultPrinter) : m_printer(resultPrinter) {}

    void OnTestStart(const testing::TestInfo &info) override
    {
        emptyPrivateVar();
        m_before = testsupport::ProcessState::now();
        m_printer->OnTestStart(info);
    }
    void OnTestEnd(const testing::TestInfo &info) override
    {
        if (testsupport::orphansAdopted()) {
            const auto left = testsupport::endLeftoverChildren(testsupport::scaledSeconds(10));
            if (!left.empty()) {
                std::string text = "the test left processes running, now killed:";
                for (const auto &process : left)
                    text += "\n  " + process;
                ADD_FAILURE() << text;
            }
        }
        const auto changes = m_before.changesIn(testsupport::ProcessState::now());
        if (!changes.empty()) {
            std::string text = "the test did not restore the process's state:";
            for (const auto &change : changes)
                text += "\n  " + change;
            ADD_FAILURE() << text;
            m_before.restore();
        }
        m_printer->OnTestEnd(info);
    }

    void OnTestProgramStart(const testing::UnitTest &u) override
    {
        m_printer->OnTestProgramStart(u);
    }
    void OnTestIterationStart(const testing::UnitTest &u, int i) override
    {
        m_printer->OnTestIterationStart(u, i);
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest &u) override
    {
        m_printer->OnEnvironmentsSetUpStart(u);
    }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest &u) override
    {
        m_printer->OnEnvironmentsSetUpEnd(u);
    }
    void OnTestSuiteStart(const testing::TestSuite &s) override { m_printer->OnTestSuiteStart(s); }
    void OnTestDisabled(const testing::TestInfo &i) override { m_printer->OnTestDisabled(i); }
    void OnTestPartResult(const testing::TestPartResult &r) override
    {
        m_printer->OnTestPartResult(r);
    }
    void OnTestSuiteEnd(const testing::TestSuite &s) override { m_printer->OnTestSuiteEnd(s); }
    void OnEnvironmentsTearDownStart(const testing::UnitTest &u) override
    {
        m_printer->OnEnvironmentsTearDownStart(u);
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest &u) override
    {
        m_printer->OnEnvironmentsTearDownEnd(u);
    }
    void OnTestIterationEnd(const testing::UnitTest &u, int i) override
    {
        m_printer->OnTestIterationEnd(u, i);
    }
    void OnTestProgramEnd(const testing::UnitTest &u) override { m_printer->OnTestProgramEnd(u); }

private:
    std::unique_ptr<TestEventListener> m_printer;
    testsupport::ProcessState m_before;
};

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    if (!boxhost::enterFreshVar(error)) {
        std::fprintf(stderr, "test sandbox: %s; refusing to run any test\n", error.c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    auto &listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CaseGuard(listeners.Release(listeners.default_result_printer())));
    return RUN_ALL_TESTS();
}
