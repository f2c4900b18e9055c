#pragma once
// Registers every record type of the game with a registry, and the content check of the whole
// game (records, level files, flights): what the game runs on and what `rooftop --check-content`
// reports. Each owner of record types adds its registration to RegisterGameRecords.cpp.

#include <string>
#include <vector>

namespace Rooftop::Flow {

class RecordRegistry;

void RegisterGameRecords(RecordRegistry& registry);

}  // namespace Rooftop::Flow
