// A mouse for a wlroots compositor (sway): a pointer device of its own
// through the virtual pointer protocol, whose events the compositor delivers
// like a real device's, to whichever surface is under the pointer, its own
// layers and choosers included.
//
//   tinctavo-virtual-pointer WIDTHxHEIGHT COMMAND-FIFO
//
// The device stays plugged in until the FIFO's writer closes it, as a mouse
// does: a client learns that the seat has a pointer only when it appears, so
// a device made just for one click would click before the client listens.
// Prints "ready" once the device exists, then reads lines "click X Y" (X and
// Y in the compositor's layout, WIDTHxHEIGHT its size) and prints
// "clicked X Y" once the compositor has handled each click.
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Globals {
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void GlobalRemoved(void*, wl_registry*, uint32_t) { }

const wl_registry_listener RegistryListener { Global, GlobalRemoved };

uint32_t Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

bool ReadNumber(const std::string& text, uint32_t limit, uint32_t& value)
{
    char* end = nullptr;
    const unsigned long number = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number >= limit)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

void Click(zwlr_virtual_pointer_v1* pointer, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    // A step beside the spot first: a pointer already resting on it would
    // otherwise not move, and the surface now under it (a chooser that has
    // just appeared) would hear of no position at all.
    const uint32_t beside = x + 1 < width ? x + 1 : x - 1;
    zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), beside, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (argc != 3 || std::sscanf(argv[1], "%ux%u", &width, &height) != 2 || width == 0 || height == 0) {
        std::fprintf(stderr, "usage: tinctavo-virtual-pointer WIDTHxHEIGHT COMMAND-FIFO\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "tinctavo-virtual-pointer: no Wayland compositor to connect to\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr) {
        std::fprintf(stderr, "tinctavo-virtual-pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    // On the compositor's default seat; nothing here listens to a seat's events.
    zwlr_virtual_pointer_v1* pointer
        = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, nullptr);
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "tinctavo-virtual-pointer: the compositor refused the device\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::ifstream commands(argv[2]);
    std::string line;
    int status = 0;
    while (std::getline(commands, line)) {
        std::istringstream words(line);
        std::string verb, x, y, rest;
        uint32_t px = 0;
        uint32_t py = 0;
        words >> verb >> x >> y;
        if (verb != "click" || !ReadNumber(x, width, px) || !ReadNumber(y, height, py) || (words >> rest)) {
            std::fprintf(stderr, "tinctavo-virtual-pointer: not a command: %s\n", line.c_str());
            status = 2;
            break;
        }
        Click(pointer, px, py, width, height);
        // Once the compositor answers, it has handled every event before.
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "tinctavo-virtual-pointer: the compositor closed the connection\n");
            return 1;
        }
        std::printf("clicked %u %u\n", px, py);
        std::fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}
