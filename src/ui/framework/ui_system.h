#pragma once

namespace rr {

class AsyncReactive;

// What every screen shares, from UIManager's entry to its exit.
struct UISystem {
    static inline AsyncReactive* asyncReactive = nullptr;

    static void Initialize();
    static void Uninitialize();
};

}  // namespace rr
