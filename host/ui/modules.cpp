/*
 * Looks for the module libraries beside the class library that is already loaded, opens the one
 * asked for and calls its entry function by name. Load errors and standard exceptions from the
 * entry both come back as failed results.
 */
#include "modules.h"

#include <dlfcn.h>

#include <exception>

#include "notice.h"
#include "widgetclass.h"

namespace boxhost {
namespace {

std::filesystem::path modulePath(Module which)
{
    // The order must match the enumerators of Module, because their values index this array.
    const char *const names[] = {"picture", "terminal", "window"};
    return moduleDirectory() /
           (std::string("libboxhost-") + names[static_cast<int>(which)] + ".so");
}

// A module is never unloaded, because its sources may still be on the main loop.
template <typename Function> Result<Function *> loadEntry(Module which, const char *name)
{
    // RTLD_NOW resolves all symbols here, so a missing one becomes a failed result instead of
    // ending the program at a later call.
    void *library = ::dlopen(modulePath(which).c_str(), RTLD_NOW | RTLD_LOCAL);
    void *entry = library ? ::dlsym(library, name) : nullptr;
    if (!entry)
        return failed(std::string("cannot load ") + ::dlerror());
    // Nothing checks this cast. The exported function must really have the type that the caller
    // takes from its declaration.
    return reinterpret_cast<Function *>(entry);
}

} // namespace

std::filesystem::path moduleDirectory()
{
    // className() returns a string inside libboxhost-classes.so, and the modules lie beside it.
    Dl_info library{};
    ::dladdr(className(WidgetClass::widget), &library);
    return std::filesystem::path(library.dli_fname).parent_path();
}

bool hasModule(Module which)
{
    // With an error code, exists() answers false for a path it cannot examine instead of throwing.
    std::error_code ignored;
    return std::filesystem::exists(modulePath(which), ignored);
}

Result<std::unique_ptr<FrontEnd>> openFrontEnd(Module which, const FrontEnd::Settings &settings)
{
    const auto open = TRY(loadEntry<decltype(boxhostOpenFrontEnd)>(which, "boxhostOpenFrontEnd"));
    try {
        return std::unique_ptr<FrontEnd>(open(settings));
    } catch (const std::exception &error) {
        return failed(error.what());
    }
}

Result<> writePicture(const std::vector<const eWidget *> &windows, const std::string &path)
{
    const ActivityScope painting("painting a picture");
    const auto write =
        TRY(loadEntry<decltype(boxhostWritePicture)>(Module::picture, "boxhostWritePicture"));
    try {
        write(windows, path);
        return {};
    } catch (const std::exception &error) {
        return failed(error.what());
    }
}

} // namespace boxhost
