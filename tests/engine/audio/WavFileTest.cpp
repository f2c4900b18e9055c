/*
 * Covers reading and writing WAV files through LoadWav, SaveWav and WavCapture, with real files in
 * a temporary folder. Good and bad inputs are mostly built byte by byte with Wave and its helpers,
 * then written and loaded; the rest are round trips through the writers. Saved clips come back
 * within one 16-bit step, while float files and captures come back exactly. Refusals are checked
 * by the path and field in the logged error.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavCapture.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Testing::LogCapture;

// GoogleTest builds a new fixture for each test, so each gets its own folder object and the file
// names need be unique only within one test.
class WavFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder.File(name); }

    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // Binary mode keeps bytes that look like line ends from being translated on Windows. The
        // stream closes at the end of the statement, so the file is complete when the test loads
        // it.
        std::ofstream(PathOf(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    Testing::TempFolder folder{"rooftop-wav"};
};

// Writes the low byte first, as RIFF requires: 16 in four bytes becomes 16, 0, 0, 0.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads four characters whatever the tag, so shorter names need padding, as in "fmt " with its
// space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file with the given fmt fields and raw data bytes (an "INFO" chunk before fmt, as editors write).
std::vector<std::uint8_t> Wave(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                               const std::vector<std::uint8_t>& data) {
    // The layout is fixed: the LIST chunk starts at byte 12, the fmt tag at 24, the data tag at 48
    // and the samples at 56. Tests that damage a file rely on these positions.
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put(out, 0, 4);  // readers do not trust this size
    PutTag(out, "WAVE");
    PutTag(out, "LIST");
    // The size counts the three letters and not the padding byte after them. A reader that forgets
    // the padding looks for the next chunk one byte early.
    Put(out, 3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, encoding, 2);
    Put(out, channels, 2);
    Put(out, rate, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    Put(out, rate * channels * bits / 8, 4);
    Put(out, channels * bits / 8, 2);
    Put(out, bits, 2);
    PutTag(out, "data");
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST_F(WavFileTest, ASavedClipLoadsBackWithItsFormatAndSamples) {
    for (int channels : {1, 2}) {
        std::vector<float> samples;
        // Steps through -1.0 to 1.0 in tenths, so both ends of the scale are covered. 200 values
        // make whole frames for one channel and for two.
        for (int i = 0; i < 200; ++i) samples.push_back(static_cast<float>(i % 21 - 10) / 10.0f);
        auto clip = AudioClip::FromFloat("wave", samples, channels, 22050);
        ASSERT_TRUE(SaveWav(*clip, PathOf("Round.wav")));
        auto loaded = LoadWav(PathOf("Round.wav"));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->name(), "Round");
        EXPECT_EQ(loaded->channels(), channels);
        EXPECT_EQ(loaded->frequency(), 22050);
        ASSERT_EQ(loaded->data().size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(loaded->data()[i], samples[i], 1.0f / 32768.0f);  // +1 itself clamps one step down
    }
}

TEST_F(WavFileTest, FloatFilesLoadExactly) {
    const float samples[] = {0.25f, -0.5f, 0.75f, -1.0f};
    std::vector<std::uint8_t> data(sizeof samples);
    // Copies the floats in the machine's own byte order, which must be little-endian to match the
    // file format.
    std::memcpy(data.data(), samples, sizeof samples);
    WriteBytes("Float.wav", Wave(3, 2, 48000, 32, data));
    auto clip = LoadWav(PathOf("Float.wav"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2u);
    EXPECT_EQ(clip->data(), std::vector<float>(std::begin(samples), std::end(samples)));
}

TEST_F(WavFileTest, ATruncatedDataChunkKeepsTheWholeFramesThatArrived) {
    auto bytes = Wave(1, 2, 8000, 16, {0, 0x40, 0, 0xC0, 0, 0x20, 0, 0xE0});
    // Of the 8 data bytes 5 remain, one frame of 4 and a stray byte, while the header still claims
    // 8. The bytes 0, 0x40 read as 16384, and 16384 / 32768 = 0.5.
    bytes.resize(bytes.size() - 3);  // the second frame is cut
    WriteBytes("Cut.wav", bytes);
    auto clip = LoadWav(PathOf("Cut.wav"));
    ASSERT_TRUE(clip);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, -0.5f}));
}

TEST_F(WavFileTest, BadFilesAreRefusedWithAnErrorNamingTheFileAndField) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    };
    const std::vector<std::uint8_t> frames = {0, 0, 0, 0};
    auto noData = Wave(1, 1, 8000, 16, frames);
    // Removes the 4 sample bytes and the 8 of the data chunk's tag and size, leaving a file that
    // ends after fmt.
    noData.resize(noData.size() - 12);
    auto noFormat = Wave(1, 1, 8000, 16, frames);
    // Overwrites the fmt tag at byte 24. The chunk then counts as an unknown one to skip, and data
    // is the first that the reader knows.
    std::memcpy(noFormat.data() + 24, "junk", 4);
    // Each file is wrong in one way, so the single error expected can be tied to its field.
    // NoFrames holds 2 bytes where a 16-bit stereo frame needs 4.
    const Case cases[] = {
        {"Empty.wav", {}, "header: not a RIFF WAVE file"},
        {"Text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "header: not a RIFF WAVE file"},
        {"Adpcm.wav", Wave(2, 1, 8000, 4, frames), "fmt.audioFormat: 2 is not supported"},
        {"Bits24.wav", Wave(1, 1, 8000, 24, frames), "fmt.bitsPerSample: 24 is not supported (expected 16 for PCM)"},
        {"Float64.wav", Wave(3, 1, 8000, 64, frames), "fmt.bitsPerSample: 64 is not supported (expected 32 for float)"},
        {"Surround.wav", Wave(1, 6, 8000, 16, frames), "fmt.channels: 6 is not supported"},
        {"Rate0.wav", Wave(1, 1, 0, 16, frames), "fmt.sampleRate: 0 Hz is out of range"},
        {"NoFrames.wav", Wave(1, 2, 8000, 16, {1, 2}), "data: holds no whole frame of samples"},
        {"NoData.wav", noData, "data: chunk missing"},
        {"NoFormat.wav", noFormat, "data: comes before the fmt chunk"},
    };
    for (const Case& c : cases) {
        WriteBytes(c.name, c.bytes);
        LogCapture log;
        EXPECT_FALSE(LoadWav(PathOf(c.name))) << c.name;
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.name;
        EXPECT_TRUE(log.Contains("WAV " + PathOf(c.name) + ": " + c.problem)) << c.name << ": " << log.messages[0].text;
    }
}

TEST_F(WavFileTest, MissingAndUnwritablePathsAreReported) {
    LogCapture log;
    EXPECT_FALSE(LoadWav(PathOf("Missing.wav")));
    EXPECT_TRUE(log.Contains("Missing.wav: cannot be read"));
    auto clip = AudioClip::FromFloat("c", {0.0f}, 1, 8000);
    // The parent folders do not exist, and saving is expected to fail rather than create them.
    EXPECT_FALSE(SaveWav(*clip, PathOf("no/such/folder/x.wav")));
    EXPECT_TRUE(log.Contains("x.wav: cannot be written"));
}

TEST_F(WavFileTest, ACaptureLoadsBackAsTheFloatFramesItWasGiven) {
    auto capture = WavCapture::Open(PathOf("mix.wav"), 48000, 2);
    ASSERT_TRUE(capture);
    const std::vector<float> first = {0.5f, -0.25f, 0.125f, 1.5f};  // beyond full scale is kept as is
    const std::vector<float> second = {-1.0f, 0.0f};
    // The count is in frames, not floats: four floats in two channels are 2 frames.
    capture->Append(first.data(), 2);
    capture->Append(second.data(), 1);
    EXPECT_TRUE(capture->Close());
    // Closing a second time must do no harm and still report success.
    EXPECT_TRUE(capture->Close());
    auto clip = LoadWav(PathOf("mix.wav"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    // Both blocks follow each other without a gap, and 1.5 survives because the capture stores
    // floats instead of 16-bit values.
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, -0.25f, 0.125f, 1.5f, -1.0f, 0.0f}));
}

TEST_F(WavFileTest, ACaptureThatCannotBeCreatedNamesItsPath) {
    LogCapture log;
    // Open itself reports the failure by returning nothing, so a caller learns of it before
    // appending any audio.
    EXPECT_FALSE(WavCapture::Open(PathOf("no_such_folder/mix.wav"), 48000, 2));
    EXPECT_TRUE(log.Contains("no_such_folder/mix.wav"));
}

}  // namespace
}  // namespace Engine
