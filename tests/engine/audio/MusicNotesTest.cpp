/*
 * Checks that NoteFrequency turns note names into hertz and gives an empty result for malformed
 * text.
 */
#include "engine/audio/MusicNotes.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(MusicNotesTest, NamesMapToEqualTemperamentAroundA440) {
    struct Case {
        const char* name;
        double hz;
    };
    // Cb4 equals B3, not B4: the octave number goes with the letter, before the flat lowers it.
    const Case cases[] = {{"A4", 440.0},    {"A5", 880.0},     {"C4", 261.6256},  {"C#4", 277.1826}, {"Db4", 277.1826},
                          {"B3", 246.9417}, {"Cb4", 246.9417}, {"E7", 2637.0205}, {"C-1", 8.1758},   {"G9", 12543.854}};
    for (const Case& c : cases) {
        const auto hz = NoteFrequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        // The tolerance is relative, as the notes run from 8 Hz to over 12 kHz.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-6) << c.name;
    }
}

TEST(MusicNotesTest, TextThatIsNotANoteHasNoFrequency) {
    for (const char* text : {"", "A", "H4", "a4", "A#", "A10", "A-2", "A4 ", "#4", "Ax4", "A44"}) {
        EXPECT_FALSE(NoteFrequency(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Engine
