#pragma once
// libcurl, loaded on the first request rather than linked: a run that makes none (headless,
// a screenshot, most tests) does not load it and the thirty-odd libraries it needs, which cost
// the cold start a third of its time. The functions the client uses, from the library found.

#include <curl/curl.h>

namespace Engine {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_multi_cleanup) multi_cleanup;
};

// Loads and initialises libcurl once; null (with one error logged) when it cannot be.
const CurlLibrary* Curl();

}  // namespace Engine
