#include "pluginloader.h"

#include <dlfcn.h>

namespace boxhost {

pluginLoader::pluginLoader(const std::string &path)
{
    // dlopen searches the library path for a bare name; the user meant a file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        reason = "cannot load " + path + ": " + (why ? why : "unknown error");
        return;
    }
    dlerror();
    void *symbol = dlsym(handle, "plugin_exec");
    if (!symbol) {
        reason = path + " is no plugin: it does not export plugin_exec";
        dlclose(handle);
        return;
    }
    entry = reinterpret_cast<entryFn>(symbol);
    // The handle is deliberately never closed (see the header).
}

int pluginLoader::call() const
{
    return entry ? entry(nullptr) : 0;
}

} // namespace boxhost
