/* A library with an entry point and nothing to import. */
int __stdcall DllMain(void *instance, unsigned reason, void *reserved) {
    (void)instance;
    (void)reserved;
    return reason <= 3;
}

int __stdcall Ready(void) { return 1; }
