/*
 * Claims the first unused number by creating an empty file under its name, then has the painter
 * replace that file with the picture. A failed write removes the claim, so the number becomes free
 * again.
 */
#include "numberedsnapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "picturepainter.h"

namespace boxhost {
namespace {

constexpr int maxSnapshots = 100000;

} // namespace

std::string writeNumberedSnapshot(const PicturePainter &painter,
                                  const std::vector<const eWidget *> &windows,
                                  const std::string &dir)
{
    for (int n = 1; n <= maxSnapshots; ++n) {
        std::string name = "boxhost-" + std::to_string(n) + ".png";
        const std::string path = dir + "/" + name;
        // Creating the file reserves its name against another boxhost in the same directory.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a taken name leads to the next number. Another error, such as a missing
            // directory, would just repeat for each number.
            if (errno == EEXIST)
                continue;
            throw std::runtime_error("cannot write the picture " + path);
        }
        ::close(fd);
        try {
            // The claimed file is a regular one, so writePng() renames the finished picture over
            // it.
            painter.writePng(windows, path);
        } catch (...) {
            std::remove(path.c_str());
            throw;
        }
        return name;
    }
    throw std::runtime_error("cannot write the picture: " + dir +
                             " holds boxhost-1.png to boxhost-" + std::to_string(maxSnapshots) +
                             ".png already");
}

} // namespace boxhost
