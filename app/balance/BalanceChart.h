#pragma once
// The balance run as a picture: first-try win rate by level, one line per skill and loadout, drawn
// by the engine's renderer off-screen (interface images for the axes and the lines, texts for the
// labels) and written as a PNG.

#include <string>
#include <vector>

#include "app/balance/BalanceReport.h"

namespace Rooftop::Balance {

// In a process that holds no runtime yet. False (with the reason on stderr) when no off-screen
// window could be opened or the file was not written.
bool WriteChart(const std::vector<BalanceRow>& rows, int levels, int seeds, const std::string& path);

}  // namespace Rooftop::Balance
