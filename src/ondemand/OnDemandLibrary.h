#pragma once

// A system library the program calls through definitions of its own functions (the files of
// this folder): each opens the library at its first call and forwards there. So a start loads
// none of them; the first use does. The soname is the one the headers describe: another major
// version has another ABI.
#include <dlfcn.h>

class TOnDemandLibrary {
public:
    explicit TOnDemandLibrary(const char* soname)
        : FHandle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
    TOnDemandLibrary(const TOnDemandLibrary&) = delete;
    TOnDemandLibrary& operator=(const TOnDemandLibrary&) = delete;

    // Null when the library or the function is missing.
    void* Symbol(const char* name) const { return FHandle ? dlsym(FHandle, name) : nullptr; }

private:
    void* const FHandle; // kept for the rest of the run
};

// The library's own function of that name as `real`, looked up once (from any thread).
#define VYRENTA_ON_DEMAND(library, name)                                                           \
    static const auto real = reinterpret_cast<decltype(&name)>((library).Symbol(#name))
