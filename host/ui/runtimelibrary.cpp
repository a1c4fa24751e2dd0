/*
 * Opens a shared library by trying three places in turn and looks up entries in it by name,
 * turning each failure into a one-line message. Handles are not closed here, so an address handed
 * out stays valid.
 */
#include "runtimelibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "executablepath.h"

namespace boxhost {

result<void *> loadRuntimeLibrary(const std::string &name, const std::string &builtPath,
                                  symbolScope scope)
{
    const int mode = scope == symbolScope::global ? RTLD_LAZY | RTLD_GLOBAL : RTLD_NOW | RTLD_LOCAL;
    const std::filesystem::path program = executablePath();
    for (const std::string &path : {(program.parent_path() / "lib" / name).string(), builtPath})
        if (void *handle = dlopen(path.c_str(), mode))
            return handle;
    if (void *handle = dlopen(name.c_str(), mode))
        return handle;
    // dlerror() tells of the latest failure, so the message is about the search by bare name and
    // not about the two paths tried before it.
    const char *error = dlerror();
    return failed("cannot load " + name + ": " + (error ? error : "not found"));
}

result<void *> runtimeEntry(const std::string &name, const std::string &builtPath,
                            const char *entry, symbolScope scope)
{
    const auto handle = loadRuntimeLibrary(name, builtPath, scope);
    if (!handle)
        return handle;
    void *address = dlsym(*handle, entry);
    if (!address)
        return failed(name + " has no " + entry);
    return address;
}

} // namespace boxhost
