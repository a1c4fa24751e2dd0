#include "pictureloader.h"

#include <stdexcept>

#include "endingguard.h"
#include "pictureentry.h"
#include "runtimelibrary.h"

namespace boxhost {

void writePicture(const std::vector<const eWidget *> &windows, const std::string &path)
{
    const endingGuard::ownWork painting("painting a picture");
    // Looked up once; a library that cannot be loaded is tried again at the next snapshot.
    static pictureEntryFn entry = nullptr;
    if (!entry) {
        const auto found = runtimeEntryOf<pictureEntryFn>(
            BOXHOST_PICTURE_LIBRARY, BOXHOST_PICTURE_LIBRARY_PATH, pictureEntryName);
        if (!found)
            throw std::runtime_error(found.reason());
        entry = *found;
    }
    // Across the library's boundary the entry keeps a plain signature.
    std::string why;
    if (!entry(windows, path, why))
        throw std::runtime_error(why);
}

} // namespace boxhost
