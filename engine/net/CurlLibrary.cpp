/*
 * Opens the system's libcurl at run time and fills a table of function pointers from it. The first
 * call to Curl does the loading, the symbol lookups and curl's global initialisation, in that
 * order; later calls return the same result. The table is handed out only if all three succeeded.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

// The pointer type comes from the table's field, itself declared from curl's header, so the cast
// gives the matching signature.
template <typename F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (function == nullptr) Debug::LogError(std::string("HttpClient: libcurl has no ") + name);
    return function != nullptr;
}

const CurlLibrary* Load() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null, which std::string must not be given.
        const char* reason = dlerror();
        Debug::LogError(std::string("HttpClient: cannot load libcurl (") + (reason ? reason : "not found") +
                        "); every request will fail");
        return nullptr;
    }
    static CurlLibrary curl;
    // Every name looked up, so that the log names all that are missing.
    const bool found[] = {
        Resolve(library, "curl_global_init", curl.global_init),
        Resolve(library, "curl_easy_init", curl.easy_init),
        Resolve(library, "curl_easy_setopt", curl.easy_setopt),
        Resolve(library, "curl_easy_getinfo", curl.easy_getinfo),
        Resolve(library, "curl_easy_strerror", curl.easy_strerror),
        Resolve(library, "curl_easy_cleanup", curl.easy_cleanup),
        Resolve(library, "curl_multi_init", curl.multi_init),
        Resolve(library, "curl_multi_add_handle", curl.multi_add_handle),
        Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle),
        Resolve(library, "curl_multi_perform", curl.multi_perform),
        Resolve(library, "curl_multi_info_read", curl.multi_info_read),
        Resolve(library, "curl_multi_strerror", curl.multi_strerror),
        Resolve(library, "curl_multi_cleanup", curl.multi_cleanup),
    };
    // A partly filled table is never returned, so callers need not test single pointers.
    if (std::find(std::begin(found), std::end(found), false) != std::end(found)) {
        return nullptr;  // kept loaded: a process loads it at most once
    }
    // Must come before other curl calls, hence before the table is handed out.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Debug::LogError("HttpClient: curl_global_init failed; every request will fail");
        return nullptr;
    }
    return &curl;
}

}  // namespace

// The static keeps a null result too: a failed load is not tried again and its error is not logged
// on each request.
const CurlLibrary* Curl() {
    static const CurlLibrary* const s_curl = Load();
    return s_curl;
}

}  // namespace Engine
