#pragma once
// Note names for the synthesiser's sequences: a letter A-G, an optional sharp (#) or flat (b) and
// an octave -1..9, in twelve-tone equal temperament with A4 = 440 Hz ("C4" is middle C).

#include <optional>
#include <string>

namespace Engine {

// Frequency of a note name in Hz; nothing when the text is not a note name.
std::optional<double> NoteFrequency(const std::string& name);

}  // namespace Engine
