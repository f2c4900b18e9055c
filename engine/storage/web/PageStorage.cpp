/*
 * Mirrors the in-memory file system to the browser, one sync at a time. Calls made during a sync
 * share one follow-up: five of them cause a single further run, which picks up all their changes.
 */
#include "engine/storage/PageStorage.h"

#include <emscripten/emscripten.h>

namespace Engine::PageStorage {

void Persist() {
    // clang-format off
    EM_ASM({
        const sync = Module.rooftopStorage || (Module.rooftopStorage = {running: false, again: false});
        if (sync.running) { sync.again = true; return; }
        const run = () => {
            sync.running = true;
            FS.syncfs(false, (error) => {
                if (error) console.error('Saving to the browser storage failed: ' + error);
                sync.running = false;
                if (sync.again) { sync.again = false; run(); }
            });
        };
        run();
    });
    // clang-format on
}

}  // namespace Engine::PageStorage
