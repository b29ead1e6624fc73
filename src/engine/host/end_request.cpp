/*
 * Turns SIGINT and SIGTERM into a flag that EndRequested reads, and keeps the earlier actions in
 * `former` so that they can be put back.
 */
#include "engine/host/end_request.h"

#include <csignal>
#include <utility>

namespace rr {
namespace {

constexpr int kRequests[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t requested = 0;
bool listening = false;
struct sigaction former[std::size(kRequests)];

extern "C" void NoteRequest(int) { requested = 1; }

}  // namespace

void ListenForEndRequests() {
    if (std::exchange(listening, true)) return;
    // Cleared before the handlers go in, so that a signal arriving during the loop is kept.
    requested = 0;
    struct sigaction noting {};
    noting.sa_handler = NoteRequest;
    sigemptyset(&noting.sa_mask);
    for (size_t i = 0; i < std::size(kRequests); ++i) sigaction(kRequests[i], &noting, &former[i]);
}

void StopListeningForEndRequests() {
    if (!std::exchange(listening, false)) return;
    for (size_t i = 0; i < std::size(kRequests); ++i) sigaction(kRequests[i], &former[i], nullptr);
}

bool EndRequested() { return requested != 0; }

}  // namespace rr
