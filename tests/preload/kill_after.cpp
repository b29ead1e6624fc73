// Loaded into a program with LD_PRELOAD, this ends it with SIGKILL right after its Nth call of rename or fsync, as a
// kill or a power cut at that moment would: KILL_AFTER="rename 3". Without KILL_AFTER it only counts.
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

namespace {

void CountCall(const char* call) {
    static const char* const wanted = std::getenv("KILL_AFTER");
    static int calls = 0;
    if (!wanted || std::strncmp(wanted, call, std::strlen(call)) != 0 || wanted[std::strlen(call)] != ' ') return;
    if (++calls == std::atoi(wanted + std::strlen(call) + 1)) kill(getpid(), SIGKILL);
}

template <class Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    static auto* const real = Real<int(const char*, const char*)>("rename");
    const int result = real(from, to);
    CountCall("rename");
    return result;
}

extern "C" int fsync(int descriptor) {
    static auto* const real = Real<int(int)>("fsync");
    const int result = real(descriptor);
    CountCall("fsync");
    return result;
}
