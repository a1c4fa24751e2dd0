#include "picturelibrary.h"

#include <dlfcn.h>

#include <stdexcept>

#include "pictureentry.h"
#include "runtimelibrary.h"

namespace boxhost {

void writePicture(const std::vector<const eWidget *> &windows, const std::string &path)
{
    // Looked up once; a library that cannot be loaded is tried again at the next snapshot.
    static pictureEntryFn entry = nullptr;
    if (!entry) {
        std::string why;
        void *handle =
            loadRuntimeLibrary(BOXHOST_PICTURE_LIBRARY, BOXHOST_PICTURE_LIBRARY_PATH, why);
        if (!handle)
            throw std::runtime_error(why);
        entry = reinterpret_cast<pictureEntryFn>(dlsym(handle, pictureEntryName));
        if (!entry)
            throw std::runtime_error(std::string("the picture library has no ") + pictureEntryName);
    }
    std::string why;
    if (!entry(windows, path, why))
        throw std::runtime_error(why);
}

} // namespace boxhost
