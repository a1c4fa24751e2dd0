#include "pluginloader.h"

#include <dlfcn.h>

namespace boxhost {

result<pluginLoader> pluginLoader::load(const std::string &path)
{
    // dlopen searches the library path for a bare name; the user meant a file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        return failed("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
    dlerror();
    void *symbol = dlsym(handle, "plugin_exec");
    if (!symbol) {
        dlclose(handle);
        return failed(path + " is no plugin: it does not export plugin_exec");
    }
    // The handle is deliberately never closed (see the header).
    return pluginLoader(reinterpret_cast<entryFn>(symbol));
}

int pluginLoader::call() const
{
    return entry(nullptr);
}

} // namespace boxhost
