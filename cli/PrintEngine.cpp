#include "PrintEngine.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace varlo {

bool RenderWorkpaper(FieldTable& fields, const std::string& form, const std::string& pdf, const std::string& png,
                     int argc, char** argv, std::string& error) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Beside the program in the build tree; installed, in the package's private library folder, found
    // relative to the program as the host finds its module.
    const std::filesystem::path name = "libvarlo-cgt-print.so";
    std::filesystem::path module = self.parent_path() / name;
    if (!std::filesystem::exists(module, ec))
        module = (self.parent_path() / VARLO_PRINT_FROM_BIN / name).lexically_normal();
    // Once loaded the module stays until the process ends: Qt's globals must not be unloaded under it.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "the print engine could not be loaded: " + std::string(why ? why : module.string());
        return false;
    }
    auto render = reinterpret_cast<RenderWorkpaperFn>(dlsym(handle, kRenderWorkpaperSymbol));
    if (!render) {
        error = "the print engine " + module.string() + " has no " + kRenderWorkpaperSymbol;
        return false;
    }
    return render(fields, form, pdf, png, argc, argv, error);
}

} // namespace varlo
