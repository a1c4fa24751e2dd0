#include "pluginloader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "notice.h"

namespace boxhost {

Result<PluginLoader> PluginLoader::load(const std::string &path)
{
    // dlopen(3) would search the library path for a bare name.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // dlopen(3) would wait forever for a writer to a FIFO, and read a device.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return failedWithErrno("cannot load " + path);
    if (!S_ISREG(info.st_mode))
        return failed("cannot load " + path + ": not a regular file");
    // The plugin's constructors run in dlopen(), so a crash there is the plugin's.
    notifySupervisor(Notice::Kind::pluginRunning, 1);
    void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    notifySupervisor(Notice::Kind::pluginRunning, 0);
    if (!handle) {
        const char *why = dlerror();
        return failed("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
    void *symbol = dlsym(handle, "plugin_exec");
    if (!symbol) {
        dlclose(handle);
        return failed(path + " is no plugin: it does not export plugin_exec");
    }
    return PluginLoader(reinterpret_cast<EntryFn>(symbol));
}

int PluginLoader::call() const
{
    notifySupervisor(Notice::Kind::pluginRunning, 1);
    const int returned = m_entry(nullptr);
    notifySupervisor(Notice::Kind::pluginRunning, 0);
    return returned;
}

} // namespace boxhost
