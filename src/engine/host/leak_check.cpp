// Under AddressSanitizer, keeps the system's libraries out of the leak report, so that what it lists is ours.
#ifdef __SANITIZE_ADDRESS__

// A graphics driver keeps memory in its globals, which looks lost once the driver has been unloaded.
extern "C" int dlclose(void*) { return 0; }

// The desktop's message bus is never shut down.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

#endif
