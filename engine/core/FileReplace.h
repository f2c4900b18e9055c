#pragma once
// Writes a whole file or nothing: the bytes go to a temporary name beside the target, are
// flushed to the disk, and only then take the target's name. A full disk, a quota or a crash
// leaves the old file (or none), never a cut one.

#include <cstddef>
#include <string>

namespace Engine {

// False, with why in `reason` (and no temporary file left), when the file could not be
// written completely. A target that exists and is not a regular file (a folder, a device) is
// refused rather than replaced.
bool WriteFileReplacing(const std::string& path, const void* data, std::size_t size, std::string& reason);

}  // namespace Engine
