// The game's own sounds: every cue exists, is short, starts and ends in
// silence, stays clear of clipping and differs from the others; the wave
// file around them is what a player reads; the music tracks are sound
// Standard MIDI Files of a sensible length, written beside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <set>

#include "media/cues.h"
#include "media/music.h"

using namespace korval;

namespace {

// Little-endian read: the loop starts at the highest byte, so the first byte ends up lowest. For
// example, the bytes 44 AC 00 00 give 0xAC44 = 44100. b.at throws if the range runs past the end.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// Big-endian read, as MIDI stores its numbers: for example, 00 00 00 06 gives 6.
std::uint32_t Be(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// A missing file gives an empty string, which then fails the comparison with the composed track.
std::string ReadBeside(const std::string& name) {
    std::ifstream in(std::string(KORVAL_PROGRAM_DIR) + "/" + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// What a sequencer learns from a Standard MIDI File; `error` says what is wrong.
struct SmfSummary {
    // Empty while the file reads well; the first problem found is stored here, and reading stops
    // there.
    std::string error;
    // A format of -1 marks that no header was read.
    int format = -1, tracks = 0, division = 0;
    // Starts at 500000 µs per quarter note, the MIDI default of 120 beats per minute, until a
    // tempo event replaces it.
    std::uint32_t microsPerQuarter = 500000;
    // The longest track's final tick, since all the tracks of a format-1 file play together.
    std::uint32_t lastTick = 0;
    // hanging counts the channel and key pairs whose note-ons and note-offs do not balance by the
    // end of their track.
    int notes = 0, hanging = 0;
    std::set<int> channels;
    // ticks / division gives quarter notes, and each quarter lasts microsPerQuarter µs. For
    // example, 28800 ticks at 480 per quarter and 500000 µs gives 60 quarters × 0.5 s = 30 s.
    double Seconds() const { return double(lastTick) / division * microsPerQuarter / 1e6; }
};

SmfSummary ReadSmf(const std::vector<std::uint8_t>& f) {
    SmfSummary s;
    // The header chunk must be "MThd" with a length of exactly 6; otherwise nothing else is read.
    if (f.size() < 14 || std::string(f.begin(), f.begin() + 4) != "MThd" || Be(f, 4, 4) != 6) {
        s.error = "no header";
        return s;
    }
    s.format = static_cast<int>(Be(f, 8, 2));
    const int declared = static_cast<int>(Be(f, 10, 2));
    s.division = static_cast<int>(Be(f, 12, 2));
    std::size_t at = 14;
    // Every chunk after the header must be an "MTrk"; any other chunk type ends the reading as
    // "bad chunk".
    while (at < f.size()) {
        if (at + 8 > f.size() || std::string(f.begin() + static_cast<long>(at), f.begin() + static_cast<long>(at) + 4) != "MTrk") {
            s.error = "bad chunk";
            return s;
        }
        // A track ends 8 bytes (its id and its length) past its start, plus its declared length.
        const std::size_t end = at + 8 + Be(f, at + 4, 4);
        if (end > f.size()) {
            s.error = "chunk past the end";
            return s;
        }
        ++s.tracks;
        at += 8;
        std::uint32_t tick = 0;
        std::map<int, int> sounding;
        bool ended = false;
        while (at < end && !ended) {
            std::uint32_t delta = 0;
            std::uint8_t byte;
            // A variable-length delta holds 7 bits per byte, and a set high bit means another byte
            // follows. For example, 0x83 0x60 gives (3 << 7) | 0x60 = 480.
            do {
                byte = f.at(at++);
                delta = (delta << 7) | (byte & 0x7F);
            } while (byte & 0x80);
            tick += delta;
            // Every event must carry its own status byte. A data byte in the status place, or a
            // system event other than 0xFF, ends the reading as "unknown event".
            const std::uint8_t status = f.at(at++);
            if (status == 0xFF) {
                const std::uint8_t type = f.at(at++);
                const std::uint8_t length = f.at(at++);
                // A tempo event holds 3 big-endian bytes of µs per quarter; the last one read
                // wins.
                if (type == 0x51) s.microsPerQuarter = Be(f, at, 3);
                // The end-of-track event stops the loop, and the check after the loop requires it
                // to be the track's final byte.
                if (type == 0x2F) ended = true;
                at += length;
            } else if (status >= 0x80 && status < 0xF0) {
                // The high nibble is the event kind and the low nibble is the channel; channel 9
                // is the one the percussion check below looks for.
                const int kind = status >> 4, channel = status & 0x0F;
                s.channels.insert(channel);
                // Program change (0xC) and channel pressure (0xD) carry one data byte, every other
                // channel event two. Their single byte lands in key, but they never touch the note
                // count.
                const int key = f.at(at), velocity = (kind == 0xC || kind == 0xD) ? 0 : f.at(at + 1);
                at += (kind == 0xC || kind == 0xD) ? 1 : 2;
                // A note-on with velocity 0 counts as a note-off, as Standard MIDI Files allow.
                if (kind == 0x9 && velocity > 0) {
                    ++s.notes;
                    // Each channel and key pair gets its own slot: for example, channel 9, key 36
                    // is 9 × 128 + 36 = 1188.
                    ++sounding[channel * 128 + key];
                } else if (kind == 0x8 || kind == 0x9) {
                    --sounding[channel * 128 + key];
                }
            } else {
                s.error = "unknown event";
                return s;
            }
        }
        // A track that runs out without its end-of-track event, or has bytes after it, is
        // rejected.
        if (!ended || at != end) {
            s.error = "track does not end with its end-of-track event";
            return s;
        }
        for (const auto& [note, count] : sounding) s.hanging += count != 0;
        s.lastTick = std::max(s.lastTick, tick);
    }
    // The number of MTrk chunks found must equal the count in the header.
    if (declared != s.tracks) s.error = "track count differs from the header";
    return s;
}

// The absolute value is taken as int, so -32768 gives 32768 without overflowing int16.
int Peak(const std::vector<std::int16_t>& s) {
    int top = 0;
    for (std::int16_t v : s) top = std::max(top, std::abs(static_cast<int>(v)));
    return top;
}

}  // namespace

TEST(Cues, ClickIsVeryShort) {
    const auto click = SynthesizeCue("Calc00");
    ASSERT_FALSE(click.empty());
    // kCueRate / 20 samples is 50 ms.
    EXPECT_LE(click.size(), static_cast<std::size_t>(kCueRate / 20));
}

TEST(Cues, EffectsLastUpToTwoSeconds) {
    for (const char* name : kCueNames) {
        if (std::strcmp(name, "Calc00") == 0) continue;
        const auto s = SynthesizeCue(name);
        // Every other cue lasts between a quarter second and two seconds of samples.
        EXPECT_GE(s.size(), static_cast<std::size_t>(kCueRate / 4)) << name;
        EXPECT_LE(s.size(), static_cast<std::size_t>(kCueRate * 2)) << name;
    }
}

TEST(Cues, AudibleWithoutClippingAndSilentAtBothEnds) {
    for (const char* name : kCueNames) {
        const auto s = SynthesizeCue(name);
        ASSERT_FALSE(s.empty()) << name;
        const int peak = Peak(s);
        // The peak must lie between 30% and 80% of full scale, that is between 9830 and 26213.
        EXPECT_GE(peak, 32767 * 3 / 10) << name;
        EXPECT_LE(peak, 32767 * 8 / 10) << name;
        // The first sample may be at most 1/20 of the peak, while the last must be exactly zero.
        EXPECT_LE(std::abs(static_cast<int>(s.front())), peak / 20) << name;
        EXPECT_EQ(s.back(), 0) << name;
    }
}

TEST(Cues, EveryCueSoundsDifferent) {
    std::set<std::vector<std::int16_t>> seen;
    // insert returns false in .second when an identical sample vector is already in the set.
    for (const char* name : kCueNames) EXPECT_TRUE(seen.insert(SynthesizeCue(name)).second) << name;
}

TEST(Cues, SameCueEveryTime) { EXPECT_EQ(SynthesizeCue("Calc09"), SynthesizeCue("Calc09")); }

TEST(Cues, UnknownNamesHaveNoSound) {
    // Cue names are matched exactly and by case: "Calc01" is not a cue, and neither is "calc00".
    EXPECT_TRUE(SynthesizeCue("Calc01").empty());
    EXPECT_TRUE(SynthesizeCue("").empty());
    EXPECT_TRUE(SynthesizeCue("calc00").empty());
}

TEST(Cues, WaveFileHeader) {
    // Five samples are 10 data bytes after the 44-byte header.
    const std::vector<std::int16_t> samples = {0, 1000, -1000, -32768, 32767};
    const auto w = WaveFile(samples, 22050);
    ASSERT_EQ(w.size(), 44u + 10u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    // The RIFF size counts everything after its own 8 bytes.
    EXPECT_EQ(Le(w, 4, 4), w.size() - 8);
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(w, 16, 4), 16u);
    EXPECT_EQ(Le(w, 20, 2), 1u);  // PCM
    EXPECT_EQ(Le(w, 22, 2), 1u);  // mono
    EXPECT_EQ(Le(w, 24, 4), 22050u);
    // The byte rate is 22050 samples × 2 bytes = 44100; the block align is 2 and there are 16 bits
    // per sample.
    EXPECT_EQ(Le(w, 28, 4), 44100u);
    EXPECT_EQ(Le(w, 32, 2), 2u);
    EXPECT_EQ(Le(w, 34, 2), 16u);
    EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
    EXPECT_EQ(Le(w, 40, 4), 10u);
    // Sample i lies at 44 + 2i, so -32768 (index 3) is at 50 and 32767 (index 4) is at 52.
    EXPECT_EQ(static_cast<std::int16_t>(Le(w, 44 + 6, 2)), -32768);
    EXPECT_EQ(static_cast<std::int16_t>(Le(w, 44 + 8, 2)), 32767);
}

TEST(Music, FourSoundMidiFilesOfHalfAMinuteOrSo) {
    for (const char* name : kTrackNames) {
        const SmfSummary s = ReadSmf(ComposeTrack(name));
        ASSERT_EQ(s.error, "") << name;
        EXPECT_EQ(s.format, 1) << name;
        EXPECT_EQ(s.division, 480) << name;
        // The length comes from the longest track at its tempo: between 25 and 70 seconds.
        EXPECT_GE(s.Seconds(), 25.0) << name;
        EXPECT_LE(s.Seconds(), 70.0) << name;
        EXPECT_EQ(s.hanging, 0) << name;
        EXPECT_TRUE(s.channels.count(9)) << name << " has no percussion";
    }
}

TEST(Music, EveryTrackIsItsOwnPiece) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const char* name : kTrackNames) EXPECT_TRUE(seen.insert(ComposeTrack(name)).second) << name;
    // A name outside kTrackNames composes nothing.
    EXPECT_TRUE(ComposeTrack("Calc5.Z").empty());
}

TEST(Music, TracksLieBesideTheProgram) {
    for (const char* name : kTrackNames) {
        const std::vector<std::uint8_t> smf = ComposeTrack(name);
        // The file beside the program must equal the composed bytes, so a change to the music
        // needs the files written again.
        EXPECT_EQ(ReadBeside(name), std::string(smf.begin(), smf.end())) << name;
    }
}
