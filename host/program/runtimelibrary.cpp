/*
 * Tries dlopen on one candidate path after another and resolves an entry with dlsym, passing the
 * first handle or address on and turning failure into a one-line reason.
 */
#include "runtimelibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "sandbox.h"

namespace boxhost {

result<void *> loadRuntimeLibrary(const std::string &name, const std::string &builtPath)
{
    const std::filesystem::path program = sandbox::executablePath();
    for (const std::string &path : {(program.parent_path() / "lib" / name).string(), builtPath})
        if (void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    if (void *handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
        return handle;
    // dlerror describes the latest failure, so the reason is that of the search by bare name, not
    // of the two paths before.
    const char *error = dlerror();
    return failed("cannot load " + name + ": " + (error ? error : "not found"));
}

result<void *> runtimeEntry(const std::string &name, const std::string &builtPath,
                            const char *entry)
{
    const auto handle = loadRuntimeLibrary(name, builtPath);
    if (!handle)
        return handle;
    void *address = dlsym(*handle, entry);
    if (!address)
        return failed(name + " has no " + entry);
    return address;
}

} // namespace boxhost
