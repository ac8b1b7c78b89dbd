// Loses one block and ends, under the programs' leak exceptions. "system": the block comes from
// the session bus library and one from the font configuration, as the programs' stray blocks
// do; the leak check must pass the run. "own": the block is the program's; the check must still
// fail it. The libraries are opened by name at run time, as the desktop libraries open them.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void* volatile kept = nullptr;

bool lose_system_blocks() {
    void* bus = dlopen("libdbus-1.so.3", RTLD_NOW);
    void* fonts = dlopen("libfontconfig.so.1", RTLD_NOW);
    if (bus == nullptr || fonts == nullptr) {
        std::fprintf(stderr, "cannot open the system libraries\n");
        return false;
    }
    // Calls that allocate inside the library itself (an allocator that only passes the call on
    // to malloc leaves no frame of the library behind for the check to see).
    using Bus_Message = void* (*)(const char*, const char*, const char*, const char*);
    using Font_Pattern = void* (*)();
    auto* bus_message = reinterpret_cast<Bus_Message>(dlsym(bus, "dbus_message_new_method_call"));
    auto* font_pattern = reinterpret_cast<Font_Pattern>(dlsym(fonts, "FcPatternCreate"));
    if (bus_message == nullptr || font_pattern == nullptr) {
        std::fprintf(stderr, "the system libraries lack their constructors\n");
        return false;
    }
    kept = bus_message("org.example.Probe", "/org/example/Probe", "org.example.Probe", "Ping");
    kept = font_pattern();
    kept = nullptr;
    return true;
}

// Out of line, so that no copy of the pointers is left in main's frame.
[[gnu::noinline]] void lose_own_blocks() {
    constexpr int kBlocks = 4;
    constexpr std::size_t kBlock = 64;
    for (int i = 0; i < kBlocks; ++i) {
        kept = new char[kBlock];
    }
    kept = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kx_leak_probe system|own\n");
        return 2;
    }
    if (std::strcmp(argv[1], "system") == 0) {
        return lose_system_blocks() ? 0 : 2;
    }
    lose_own_blocks();
    return 0;
}
