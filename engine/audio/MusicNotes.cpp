/*
 * Turns a note name into a frequency by counting semitones from A4, and rejects text with anything
 * missing or left over.
 */
#include "engine/audio/MusicNotes.h"

#include <cmath>

namespace Engine {

std::optional<double> NoteFrequency(const std::string& name) {
    // Semitones of the natural notes above C.
    static constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.front() < 'A' || name.front() > 'G') return std::nullopt;
    int semitone = kLetterSemitones[name.front() - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    const std::string octaveText = name.substr(at);
    const bool negative = octaveText == "-1";
    if (!negative && (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9')) return std::nullopt;
    const int octave = negative ? -1 : octaveText[0] - '0';
    // A is 9 semitones above C, hence the 9: C4 gives -9 and about 261.63 Hz, Cb4 gives -10, which
    // is B3.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

}  // namespace Engine
