#include "windowlibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "sandbox.h"

namespace boxhost {
namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Beside boxhost's other libraries in the build tree (lib/ next to the program), else wherever
// the program's own library path finds it.
void *loadLibrary(std::string &why)
{
    const std::filesystem::path program = sandbox::executablePath();
    const std::string besideProgram =
        (program.parent_path() / "lib" / BOXHOST_WINDOW_LIBRARY).string();
    if (void *handle = dlopen(besideProgram.c_str(), RTLD_NOW | RTLD_LOCAL))
        return handle;
    if (void *handle = dlopen(BOXHOST_WINDOW_LIBRARY, RTLD_NOW | RTLD_LOCAL))
        return handle;
    const char *error = dlerror();
    why = std::string("cannot load the window library ") + BOXHOST_WINDOW_LIBRARY + ": " +
          (error ? error : "not found");
    return nullptr;
}

} // namespace

bool displayNamed(std::string &why)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
        return true;
    why = "--window needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

std::unique_ptr<windowFrontEnd> openWindowFrontEnd(const windowFrontEnd::settings &how,
                                                   std::string &why)
{
    void *handle = loadLibrary(why);
    if (!handle)
        return nullptr;
    const auto open = reinterpret_cast<windowEntryFn>(dlsym(handle, windowEntryName));
    if (!open) {
        why = std::string("the window library has no ") + windowEntryName;
        return nullptr;
    }
    return std::unique_ptr<windowFrontEnd>(open(how, why));
}

} // namespace boxhost
