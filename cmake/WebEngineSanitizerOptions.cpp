// Under ASan, Chromium inside Qt WebEngine (built without the sanitizers) frees objects through a
// base pointer of another size, which ASan's new/delete size check stops at, and leaves leaks at
// exit, as fontconfig does with the font patterns it keeps until the process ends. These are theirs;
// the defaults pass them over so our code stays fully checked. quillmere_webengine_sanitizer_defaults
// adds this file to a sanitizer build of each program and test that starts Qt WebEngine.
#if defined(__SANITIZE_ADDRESS__)

extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           "leak:libudev.so\n";
}

#endif
