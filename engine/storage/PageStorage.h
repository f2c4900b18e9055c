#pragma once
// The browser build's saves: the data folder is a file system in memory, mirrored to the page's
// IndexedDB. Persist writes the folder through to it (asynchronously; a write asked for while one
// runs follows it), so that a reload or a closed tab keeps what was saved.

namespace Engine::PageStorage {

void Persist();

}  // namespace Engine::PageStorage
