// The sanitised test build reports leaks at exit. The desktop bus library that SDL's video starts keeps
// buffers it never frees (nor can be asked to while SDL may still use it); those are not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
