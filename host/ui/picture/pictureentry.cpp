// The picture library's one entry: a picture painter for each snapshot, as the snapshot step
// has always made one. The program finds the entry by name when it loads the library.
#include <exception>

#include "pictureentry.h"
#include "picturepainter.h"

extern "C" __attribute__((visibility("default"))) bool
boxhostWritePicture(const std::vector<const eWidget *> &windows, const std::string &path,
                    std::string &why)
{
    try {
        boxhost::picturePainter().writePng(windows, path);
        return true;
    } catch (const std::exception &problem) {
        why = problem.what();
        return false;
    }
}
