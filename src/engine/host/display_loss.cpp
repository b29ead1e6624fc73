#include "engine/host/display_loss.h"

#include <csignal>
#include <cstdlib>
#include <utility>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "engine/core/log.h"

namespace rr {
namespace {

// Only the main thread talks to the display, so Xlib calls these there.
bool watching = false;
bool lost = false;
int inUse = 0;  // DisplayInUse that live
XIOErrorHandler formerHandler = nullptr;
XErrorHandler formerErrorHandler = nullptr;
void (*formerPipeHandler)(int) = SIG_DFL;

int NoteLoss(Display* display) {
    if (!std::exchange(lost, true)) {
        LogError("The connection to the display {} is lost, so the game ends", DisplayString(display));
    }
    if (inUse > 0) std::_Exit(EXIT_SUCCESS);
    return 0;
}

// A request that the display refused, which a server on its way down does to those that were in flight. Xlib's own
// handler would end the process there and then.
int NoteRefusal(Display* display, XErrorEvent* error) {
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    LogError("The display refused a request ({}, request {}.{})", text, error->request_code, error->minor_code);
    return 0;
}

// Returning, in place of Xlib's own handler that ends the process. The connection is then marked as broken, and
// every later call on it returns at once.
void CarryOn(Display*, void*) {}

}  // namespace

void WatchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (!std::exchange(watching, true)) {
        formerHandler = XSetIOErrorHandler(NoteLoss);
        formerErrorHandler = XSetErrorHandler(NoteRefusal);
        // A write that finds the server's end already closed would otherwise end the process then and there, before
        // the loss could be noted.
        formerPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    }
    XSetIOErrorExitHandler(info.info.x11.display, CarryOn, nullptr);
    lost = false;
}

void StopWatchingDisplay() {
    if (!std::exchange(watching, false)) return;
    XSetIOErrorHandler(formerHandler);
    XSetErrorHandler(formerErrorHandler);
    std::signal(SIGPIPE, formerPipeHandler);
    lost = false;
}

bool DisplayLost() { return watching && lost; }

DisplayInUse::DisplayInUse() { ++inUse; }

DisplayInUse::~DisplayInUse() { --inUse; }

}  // namespace rr
