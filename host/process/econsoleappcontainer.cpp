#include "econsoleappcontainer.h"

#include <glibmm/main.h>

#include <fcntl.h>

#include <array>
#include <memory>

#include "descriptor.h"
#include "outputdrain.h"
#include "printerror.h"
#include "processcontrol.h"
#include "shellcommand.h"

using namespace boxhost;

namespace {

constexpr std::size_t chunkSize = 64 * 1024;
// Limits what is read before the exit is reported. A daemon that never stops writing would
// otherwise delay the report forever.
constexpr std::size_t exitDrainLimit = 1024 * 1024;

struct PipeEnds {
    Descriptor reader;
    Descriptor writer;
};

Result<PipeEnds> makePipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return failedWithErrno("cannot make a pipe");
    return PipeEnds{Descriptor(ends[0]), Descriptor(ends[1])};
}

} // namespace

class eConsoleAppContainer::Private : public sigc::trackable {
public:
    explicit Private(eConsoleAppContainer &owner) : m_owner(owner) {}
    ~Private();

    Result<> start(const eString &line);
    void kill();
    int pid() const { return m_command ? m_command->pid() : -1; }
    int fd(int which) const { return m_fds.at(which).get(); }

private:
    void watch();
    std::size_t emitChunk();
    bool onOutput(Glib::IOCondition);
    bool onExit(Glib::IOCondition);

    eConsoleAppContainer &m_owner;
    std::unique_ptr<ShellCommand> m_command;
    Descriptor m_pidfd;
    // stdout and stderr share one pipe, which keeps their lines in order. Only m_fds[1] is read.
    std::array<Descriptor, 3> m_fds;
    sigc::connection m_outputWatch;
    sigc::connection m_exitWatch;
    // A slot may delete the container. Code that emits watches this token to notice.
    std::shared_ptr<void> m_lifetime = std::make_shared<char>();
    std::array<char, chunkSize> m_buffer;
};

eConsoleAppContainer::Private::~Private()
{
    m_outputWatch.disconnect();
    m_exitWatch.disconnect();
    kill();
    if (m_fds[1])
        drainUntilClosed(std::move(m_fds[1]));
}

Result<> eConsoleAppContainer::Private::start(const eString &line)
{
    PipeEnds input = TRY(makePipe());
    PipeEnds output = TRY(makePipe());
    Descriptor errors(::fcntl(output.reader.get(), F_DUPFD_CLOEXEC, 3));
    if (!errors)
        return failedWithErrno("cannot duplicate its pipe");
    auto started = TRY(ShellCommand::start(
        line, ShellCommand::Pipes{input.reader.get(), output.writer.get(), output.reader.get()}));
    m_pidfd.reset(::pidfd_open(started->pid(), 0));
    if (!m_pidfd)
        return failedWithErrno("cannot open its pidfd");

    m_command = std::move(started);
    m_fds = {std::move(input.writer), std::move(output.reader), std::move(errors)};
    watch();
    return {};
}

void eConsoleAppContainer::Private::kill()
{
    if (m_command)
        m_command->kill(fd(1));
}

void eConsoleAppContainer::Private::watch()
{
    using Glib::IOCondition;
    ::fcntl(fd(1), F_SETFL, O_NONBLOCK);
    const auto output = Glib::IOSource::create(fd(1), IOCondition::IO_IN | IOCondition::IO_HUP |
                                                          IOCondition::IO_ERR);
    // A slot may open a modal window, and the output must keep coming while that loop runs.
    output->set_can_recurse(true);
    m_outputWatch = output->connect(sigc::mem_fun(*this, &Private::onOutput));
    output->attach(Glib::MainContext::get_default());
    // A pidfd is readable once its process has exited, also after kill() has reaped it.
    m_exitWatch = Glib::signal_io().connect(sigc::mem_fun(*this, &Private::onExit), m_pidfd.get(),
                                            IOCondition::IO_IN | IOCondition::IO_HUP);
}

// Returns the size of the chunk, or 0 if there was none. `this` may be gone afterwards.
std::size_t eConsoleAppContainer::Private::emitChunk()
{
    const ssize_t n =
        retryInterrupted([this] { return ::read(fd(1), m_buffer.data(), chunkSize); });
    if (n > 0) {
        const auto size = static_cast<std::size_t>(n);
        m_owner.m_dataAvail.emit(eString(m_buffer.data(), size));
        return size;
    }
    if (n == 0 || errno != EAGAIN) {
        m_outputWatch.disconnect();
        m_fds[1].reset();
        m_fds[2].reset();
    }
    return 0;
}

bool eConsoleAppContainer::Private::onOutput(Glib::IOCondition)
{
    emitChunk();
    return true;
}

bool eConsoleAppContainer::Private::onExit(Glib::IOCondition)
{
    const int status = m_command->wait();
    // What the script wrote comes before its exit. End-of-file may never come, because a daemon
    // can hold the pipe.
    const std::weak_ptr<void> lifetime = m_lifetime;
    for (std::size_t drained = 0; m_fds[1] && drained < exitDrainLimit;) {
        const std::size_t size = emitChunk();
        if (lifetime.expired())
            return false;
        if (size == 0)
            break;
        drained += size;
    }
    m_fds[0].reset();
    m_owner.m_appClosed.emit(status);
    return false;
}

eConsoleAppContainer::eConsoleAppContainer(const eString &command) : m_private(new Private(*this))
{
    if (const auto started = m_private->start(command); !started)
        printError("cannot start '" + command + "': " + started.reason());
}

eConsoleAppContainer::~eConsoleAppContainer()
{
    delete m_private;
}

bool eConsoleAppContainer::running() const
{
    return getFd(0) >= 0 && getFd(1) >= 0 && getFd(2) >= 0;
}

void eConsoleAppContainer::kill()
{
    m_private->kill();
}

int eConsoleAppContainer::getPid() const
{
    return m_private->pid();
}

int eConsoleAppContainer::getFd(int which) const
{
    return which >= 0 && which <= 2 ? m_private->fd(which) : -1;
}
