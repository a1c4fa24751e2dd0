#include "pictureloader.h"

#include "endingguard.h"
#include "pictureentry.h"
#include "runtimelibrary.h"

namespace boxhost {

result<> writePicture(const std::vector<const eWidget *> &windows, const std::string &path)
{
    const endingGuard::ownWork painting("painting a picture");
    // Looked up once; a library that cannot be loaded is tried again at the next snapshot.
    static pictureEntryFn entry = nullptr;
    if (!entry)
        entry = TRY(runtimeEntryOf<pictureEntryFn>(BOXHOST_PICTURE_LIBRARY,
                                                   BOXHOST_PICTURE_LIBRARY_PATH, pictureEntryName));
    // Across the library's boundary the entry keeps a plain signature.
    std::string why;
    if (!entry(windows, path, why))
        return failed(why);
    return {};
}

} // namespace boxhost
