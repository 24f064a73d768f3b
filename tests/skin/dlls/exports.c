/* A library with exports, data and base relocations, but no imports and no entry point. */
int counter = 5;
int *counterAddress = &counter; /* an absolute address: the loader must relocate it */

int __stdcall SkinH_AttachRes(const void *data, int size, const char *name, int a, int b, int c) {
    (void)data;
    (void)name;
    return size + a + b + c + *counterAddress;
}

int __stdcall SkinH_AdjustAero(int a, int b, int c, int d, int e, int f, int g, int h, int i) {
    return a + b + c + d + e + f + g + h + i;
}

int __stdcall SkinH_SetAero(int on) { return on; }
