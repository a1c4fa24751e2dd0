/*
 * Packs each notice into a single packet, a fixed header and then the raw text, with a descriptor
 * attached as SCM_RIGHTS data if given, and unpacks it at the other end. Both ends share the
 * header's memory layout, which holds because one is forked from the other.
 */
#include "notice.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace boxhost {
namespace {

// Longer text is cut when sent, so it always fits the receiver's buffer of the same size.
constexpr std::size_t maxTextSize = 8192;

struct Header {
    Notice::Kind kind;
    int number;
};

// Has room for one SCM_RIGHTS descriptor. See cmsg(3).
union ControlBuffer {
    char bytes[CMSG_SPACE(sizeof(int))];
    cmsghdr alignment;
};

int supervisorSocket = -1;

} // namespace

void sendNoticesTo(Descriptor socket)
{
    // Released, so the socket stays open after this function returns.
    supervisorSocket = socket.release();
}

void notifySupervisor(Notice::Kind kind, int number, std::string_view text, int fd)
{
    if (supervisorSocket < 0)
        return;
    Header head{kind, number};
    iovec parts[] = {{&head, sizeof head},
                     {const_cast<char *>(text.data()), std::min(text.size(), maxTextSize)}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = text.empty() ? 1 : 2;
    ControlBuffer control{};
    if (fd >= 0) {
        message.msg_control = &control;
        message.msg_controllen = sizeof control;
        cmsghdr *rights = CMSG_FIRSTHDR(&message);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof fd);
        std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
    }
    // MSG_NOSIGNAL turns a vanished supervisor into an ignored error instead of a fatal SIGPIPE.
    retryInterrupted([&] { return ::sendmsg(supervisorSocket, &message, MSG_NOSIGNAL); });
}

std::optional<Notice> receiveNotice(int socket)
{
    Header head{};
    char text[maxTextSize];
    iovec parts[] = {{&head, sizeof head}, {text, sizeof text}};
    ControlBuffer control{};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    message.msg_control = &control;
    message.msg_controllen = sizeof control;
    const ssize_t size = retryInterrupted([&] { return ::recvmsg(socket, &message, 0); });
    // Covers both 0, the end of the stream, and -1, an error.
    if (size < static_cast<ssize_t>(sizeof head))
        return std::nullopt;
    int fd = -1;
    if (const cmsghdr *rights = CMSG_FIRSTHDR(&message))
        std::memcpy(&fd, CMSG_DATA(rights), sizeof fd);
    // With an 8-byte header, a 20-byte packet yields 12 bytes of text.
    return Notice{head.kind, head.number,
                  std::string(text, static_cast<std::size_t>(size) - sizeof head), Descriptor(fd)};
}

} // namespace boxhost
