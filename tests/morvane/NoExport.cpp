// A module that looks like the plug-in but lacks its export.
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 1;
}
