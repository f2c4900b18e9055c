// The engine's HTTP client in the browser, for the browser test: GETs each URL of the command
// line (pairs of URL and timeout seconds) at once, polls once a frame as the game does, and prints
// one line per request when all are done: "http <url> code <status> bytes <n> error <text>".
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <emscripten/emscripten.h>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace {

struct Check {
    Engine::HttpClient client;
    std::vector<std::shared_ptr<Engine::HttpRequest>> requests;
};

void Frame(void* arg) {
    auto* check = static_cast<Check*>(arg);
    check->client.Poll();
    for (const auto& request : check->requests)
        if (!request->IsDone()) return;
    for (const auto& request : check->requests)
        std::printf("http %s code %ld bytes %zu error %s\n", request->Url().c_str(), request->ResponseCode(),
                    request->Text().size(), request->Error().empty() ? "-" : request->Error().c_str());
    std::printf("http done\n");
    emscripten_cancel_main_loop();
    delete check;
}

}  // namespace

int main(int argc, char** argv) {
    auto* check = new Check;
    for (int i = 1; i + 1 < argc; i += 2) check->requests.push_back(check->client.Get(argv[i], std::atof(argv[i + 1])));
    emscripten_set_main_loop_arg(&Frame, check, 0, 0);
    return 0;
}
