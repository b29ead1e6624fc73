// Under AddressSanitizer, keeps the system's libraries out of the leak report, so that what it lists is ours. Every
// program and test links the engine, so this one place serves them all.
#ifdef __SANITIZE_ADDRESS__

// A graphics driver keeps memory in its globals, which looks lost once the driver has been unloaded.
extern "C" int dlclose(void*) { return 0; }

// The leak checker misreads the thread-local blocks of libraries loaded at run time, such as the graphics driver, and
// falls over as it scans them at exit. What they hold is the driver's own, so they are left out of the scan.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// A report is suppressed when any frame of the allocation lies in one of these libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"       // the desktop's message bus is never shut down
           "leak:libfontconfig.so\n";  // the font library's caches, filled when the SVG renderer first lays out text
}

#endif
