/*
 * Composes the game's music as Standard MIDI Files held in memory. Song collects notes into an
 * event list per part, timed in ticks of kTicks per quarter note. Smf then writes a format-1 file:
 * a conductor track with title, tempo and meter, followed by one track per part with its name,
 * program, volume and pan. MarketTheme and Victory build their songs bar by bar through lambdas
 * over Note, Chord and Line. ComposeTrack picks a song by track name. All notes must be added
 * before Smf runs, because every track is padded to the end of the latest note.
 */
#include "media/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace korval {

namespace {

// Also written into the header as the file's division, so changing it rescales every tick
// consistently.
constexpr int kTicks = 480;  // per quarter note
// Counted from 0. Notes on this channel are not transposed, and its parts get no program change.
constexpr int kDrums = 9;    // the General MIDI percussion channel

// General MIDI programs (0-based) and percussion keys used below.
enum Program {
    kElectricPiano = 4, kGlockenspiel = 9, kVibraphone = 11, kMarimba = 12, kFingerBass = 33,
    kStrings = 48, kPizzicato = 45, kTimpani = 47, kTrumpet = 56, kTuba = 58, kHorn = 60, kBrass = 61
};
enum Drum { kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49, kRide = 51 };

struct Event {
    std::uint32_t tick;
    // WriteTrack sorts by tick, then by this field. Setup events at tick 0 also use 0, so the
    // name, program, volume and pan come before any note-on at tick 0.
    int order;  // at one tick: note-offs before the rest
    std::vector<std::uint8_t> bytes;
};

struct Part {
    std::string name;
    int channel, program, volume, pan;
    std::vector<Event> events;
};

class Song {
public:
    // `transpose` is added in semitones to every note not on the drum channel.
    Song(std::string title, int bpm, int transpose = 0) : title_(std::move(title)), bpm_(bpm), transpose_(transpose) {}

    // Returns the index that Note, Chord and Line take as `part`. Parts become tracks in the order
    // they are added. The channel must be 0 to 15 and the program, volume and pan 0 to 127,
    // because each is written as a single MIDI byte.
    int AddPart(const std::string& name, int channel, int program, int volume, int pan) {
        parts_.push_back({name, channel, program, volume, pan, {}});
        return static_cast<int>(parts_.size()) - 1;
    }

    // A note from `beat` lasting `beats` (quarter notes); drums are not transposed.
    void Note(int part, double beat, double beats, int key, int velocity) {
        // at() throws std::out_of_range for an index AddPart never returned.
        Part& p = parts_.at(static_cast<std::size_t>(part));
        if (p.channel != kDrums) key += transpose_;
        // The clamp comes after transposing, so a transposed key that falls outside the MIDI range
        // sticks at 0 or 127.
        key = std::clamp(key, 0, 127);
        const auto on = static_cast<std::uint32_t>(std::lround(beat * kTicks));
        // Ends one tick early. For example, beat 1 lasting 0.5 beats gives an on at 480 and an off
        // at 719, one tick before a following note at 720, so back-to-back notes never overlap.
        const auto off = static_cast<std::uint32_t>(std::lround((beat + beats) * kTicks)) - 1;
        const auto ch = static_cast<std::uint8_t>(p.channel);
        p.events.push_back({on, 1, {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(key),
                                    static_cast<std::uint8_t>(std::clamp(velocity, 1, 127))}});
        // The max keeps the note-off from landing before the note-on when a note rounds to less
        // than one tick.
        p.events.push_back({std::max(off, on), 0, {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(key), 64}});
        // Kept in beats; WriteTrack pads every track out to it.
        end_ = std::max(end_, beat + beats);
    }

    void Chord(int part, double beat, double beats, const std::vector<int>& keys, int velocity) {
        for (int key : keys) Note(part, beat, beats, key, velocity);
    }

    // A line written as "e5:2 g5:1 r:1 c5+e5:4": notes (or chords joined by
    // "+") with their lengths in eighth notes; "r" rests. Returns the end beat.
    double Line(int part, double beat, const std::string& text, int velocity, int shift = 0, double legato = 0.9) {
        std::istringstream in(text);
        std::string token;
        while (in >> token) {
            const auto colon = token.find(':');
            // A token without ":" makes colon npos, so colon + 1 wraps to 0 and stod reads the
            // note name itself, which throws std::invalid_argument.
            const double beats = std::stod(token.substr(colon + 1)) / 2;
            const std::string notes = token.substr(0, colon);
            if (notes != "r") {
                std::size_t start = 0;
                // Splits the chord on "+", giving each piece its own Note at the same beat. A name
                // without "+" runs once.
                while (start <= notes.size()) {
                    const auto plus = notes.find('+', start);
                    const std::string one = notes.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                    Note(part, beat, beats * legato, KeyOf(one) + shift, velocity);
                    if (plus == std::string::npos) break;
                    start = plus + 1;
                }
            }
            // Rests and notes both advance by their full written length; legato only shortens the
            // sounding part.
            beat += beats;
        }
        return beat;
    }

    // "c5", "eb4", "f#3": the MIDI key (c4 is middle C, 60).
    static int KeyOf(const std::string& name) {
        // Semitones above C within an octave, indexed by letter from a to g.
        static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        // The first character must be a letter from a to g, in either case.
        int key = kSteps[std::tolower(static_cast<unsigned char>(name.at(0))) - 'a'];
        std::size_t i = 1;
        // Each "#" or "b" after the letter raises or lowers one semitone, and the rest is the
        // octave. For example, "eb4" gives 4 − 1 + 12 × (4 + 1) = 63, and "c4" gives 60.
        for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) key += name[i] == '#' ? 1 : -1;
        return key + 12 * (std::stoi(name.substr(i)) + 1);
    }

    // Header: chunk length 6, format 1, a track count of the parts plus one for the conductor, and
    // kTicks as the division.
    std::vector<std::uint8_t> Smf() const {
        std::vector<std::uint8_t> out;
        Tag(out, "MThd");
        Put(out, 6, 4);
        Put(out, 1, 2);  // several tracks played together
        Put(out, static_cast<std::uint32_t>(parts_.size() + 1), 2);
        Put(out, kTicks, 2);
        // The conductor's track: title, tempo, four beats to the bar.
        std::vector<Event> conductor;
        conductor.push_back({0, 0, Meta(0x03, title_)});
        // The tempo meta event holds microseconds per quarter note: 132 bpm gives 60000000 / 132 =
        // 454545, written as three big-endian bytes.
        const std::uint32_t micros = 60000000u / static_cast<std::uint32_t>(bpm_);
        conductor.push_back({0, 0, {0xFF, 0x51, 3, static_cast<std::uint8_t>(micros >> 16),
                                    static_cast<std::uint8_t>(micros >> 8), static_cast<std::uint8_t>(micros)}});
        // Time signature: numerator 4, denominator written as the power of two 2, 24 MIDI clocks
        // per click and 8 thirty-second notes per quarter.
        conductor.push_back({0, 0, {0xFF, 0x58, 4, 4, 2, 24, 8}});
        WriteTrack(out, conductor);
        for (const Part& p : parts_) {
            std::vector<Event> events;
            const auto ch = static_cast<std::uint8_t>(p.channel);
            events.push_back({0, 0, Meta(0x03, p.name)});
            // Drum parts skip the program change, so their program value is never written.
            if (p.channel != kDrums) events.push_back({0, 0, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(p.program)}});
            // Controller 7 sets the channel's volume, and controller 10 below sets its pan.
            events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | ch), 7, static_cast<std::uint8_t>(p.volume)}});
            events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | ch), 10, static_cast<std::uint8_t>(p.pan)}});
            // The part's notes follow its setup events. Because the sort is stable and setup
            // events share order 0 at tick 0, the setup stays first.
            events.insert(events.end(), p.events.begin(), p.events.end());
            WriteTrack(out, events);
        }
        return out;
    }

private:
    // Byte by byte: GCC 12 at -O2 takes a range insert into a fresh vector for an overflow.
    static void Tag(std::vector<std::uint8_t>& out, const char* tag) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
    static void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
        // Writes big-endian, as MIDI chunk lengths and header fields require.
        for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Writes v in 7-bit groups, most significant first, with the top bit set on every byte but the
    // last. For example, 480 gives 0x83 0x60, and 0 gives a single 0x00. Five bytes hold any
    // 32-bit value.
    static void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
        std::uint8_t bytes[5];
        int n = 0;
        do {
            bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
            v >>= 7;
        } while (v != 0);
        while (n > 0) {
            --n;
            out.push_back(static_cast<std::uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
        }
    }
    // A meta event: 0xFF, its type, a variable-length size, then the text bytes. Type 0x03 is the
    // track name.
    static std::vector<std::uint8_t> Meta(std::uint8_t type, const std::string& text) {
        std::vector<std::uint8_t> bytes = {0xFF, type};
        PutVarLen(bytes, static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
    // Takes the events by value and sorts the copy, so the Song is left unchanged, Smf can stay
    // const, and calling it again gives the same bytes.
    void WriteTrack(std::vector<std::uint8_t>& out, std::vector<Event> events) const {
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
        std::vector<std::uint8_t> body;
        std::uint32_t now = 0;
        for (const Event& e : events) {
            // Deltas never go negative, because the events are sorted by tick.
            PutVarLen(body, e.tick - now);
            now = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        // The track ends with the song, so that all parts end together.
        const auto last = static_cast<std::uint32_t>(std::lround(end_ * kTicks));
        // Even the conductor track, which has only tick-0 events, is padded to the song's end. A
        // track already past that point gets a zero delta.
        PutVarLen(body, last > now ? last - now : 0);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        Tag(out, "MTrk");
        // The chunk length is known only once the body is built, so the body goes into its own
        // buffer first.
        Put(out, static_cast<std::uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }

    std::string title_;
    int bpm_, transpose_;
    std::vector<Part> parts_;
    // Beat where the latest note ends, raised by every Note call.
    double end_ = 0;
};

// A triad from a chord name ("C", "Am", "Bb", "F#m") with its root in `octave`.
std::vector<int> Triad(const std::string& chord, int octave) {
    // A trailing "m" marks a minor chord, so its third is 3 semitones up instead of 4. For
    // example, "Am" at octave 4 gives 69, 72 and 76, and "Bb" at octave 3 gives 58, 62 and 65.
    const bool minor = chord.size() > 1 && chord.back() == 'm';
    const int root = Song::KeyOf(chord.substr(0, minor ? chord.size() - 1 : chord.size()) + std::to_string(octave));
    return {root, root + (minor ? 3 : 4), root + 7};
}

// Splits on any whitespace, so the extra spaces between bars in the tune strings are harmless.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// ---------------------------------------------------------------------------
// The start screen: a busy, cheerful market theme (132 bpm, C major).

std::vector<std::uint8_t> MarketTheme() {
    Song song("Tradorium - Abertura do mercado", 132);
    const int lead = song.AddPart("Vibrafone", 0, kVibraphone, 100, 70);
    const int keys = song.AddPart("Piano eletrico", 1, kElectricPiano, 80, 50);
    const int bass = song.AddPart("Baixo", 2, kFingerBass, 105, 64);
    const int pad = song.AddPart("Cordas", 3, kStrings, 60, 40);
    const int bells = song.AddPart("Marimba", 4, kMarimba, 75, 90);
    const int drums = song.AddPart("Bateria", kDrums, 0, 90, 64);

    // Each melody is written in eighth-note lengths and fills exactly eight bars, 32 beats,
    // matching the eight chords of its section.
    const std::string a = "e5:2 g5:2 c6:3 g5:1  a5:2 e5:2 c5:2 e5:2  f5:3 a5:1 c6:2 a5:2  g5:4 d5:2 b4:2 "
                          "e5:1 f5:1 g5:2 c6:2 e6:2  d6:2 c6:2 a5:2 e5:2  f5:2 a5:2 g5:2 b5:2  c6:6 r:2";
    const std::string b = "a5:2 c6:2 a5:2 f5:2  b5:2 d6:2 b5:2 g5:2  g5:3 e5:1 b5:2 g5:2  a5:6 e5:2 "
                          "f5:1 g5:1 a5:2 c6:2 f6:2  d6:2 b5:2 g5:2 d6:2  c6:2 a5:2 e5:2 a5:2  b5:4 d6:2 r:2";
    const auto chordsA = Words("C Am F G C Am Dm C");
    const auto chordsB = Words("F G Em Am F G Am G");

    // One bar of accompaniment: bass in eighths, piano on the off-beats, drums.
    auto bar = [&](double at, const std::string& chord, bool withPad, bool fill) {
        const std::vector<int> triad = Triad(chord, 4);
        // For "C", the piano plays 60, 64 and 67, and the bass root is 36, two octaves lower.
        const int root = Triad(chord, 2)[0];
        // Semitone offsets above the bass root on each eighth, alternating the root with its
        // octave and fifth.
        const int pattern[] = {0, 0, 12, 0, 7, 0, 12, 7};
        // Odd eighths fall off the beat and are played softer.
        for (int i = 0; i < 8; ++i) song.Note(bass, at + i * 0.5, 0.45, root + pattern[i], i % 2 ? 80 : 100);
        for (double off : {0.5, 1.5, 2.5, 3.5}) song.Chord(keys, at + off, 0.35, triad, 70);
        if (withPad) song.Chord(pad, at, 3.9, Triad(chord, 4), 55);
        // Closed hi-hat on every eighth, opening on the last one of the bar.
        for (int i = 0; i < 8; ++i) song.Note(drums, at + i * 0.5, 0.25, i == 7 ? kOpenHat : kClosedHat, i % 2 ? 55 : 75);
        // Kicks fall on beats 1 and 3 and on the half-beat after beat 3, with snares on beats 2
        // and 4.
        for (double k : {0.0, 2.0, 2.5}) song.Note(drums, at + k, 0.25, kKick, 100);
        song.Note(drums, at + 1, 0.25, kSnare, 90);
        song.Note(drums, at + 3, 0.25, kSnare, 95);
        // The fill adds three sixteenth-note snares over the last beat, leading into the next bar.
        if (fill)
            for (double f : {3.25, 3.5, 3.75}) song.Note(drums, at + f, 0.2, kSnare, 70);
    };

    double t = 0;
    // Intro: two bars of rhythm and a marimba call.
    bar(0, "C", false, false);
    // The second intro bar carries the fill that leads into the crash at beat 8.
    bar(4, "G", false, true);
    song.Line(bells, 0, "c6:1 e6:1 g6:2 r:4 b5:1 d6:1 g6:2 r:4", 80);
    // The sections start at beats 8, 40 and 72, each eight four-beat bars, and the outro starts at
    // 104.
    t = 8;
    song.Note(drums, t, 1, kCrash, 100);
    // Only the eighth bar of each section gets the drum fill.
    for (int i = 0; i < 8; ++i) bar(t + 4 * i, chordsA[static_cast<std::size_t>(i)], false, i == 7);
    song.Line(lead, t, a, 100);
    t += 32;
    song.Note(drums, t, 1, kCrash, 100);
    for (int i = 0; i < 8; ++i) bar(t + 4 * i, chordsB[static_cast<std::size_t>(i)], true, i == 7);
    song.Line(lead, t, b, 100);
    // Starting at the section's midpoint, the two rests hold the marimba back eight more beats, so
    // its call fills the last two bars.
    song.Line(bells, t + 16, "r:8 r:8 a5:1 c6:1 e6:2 r:4 g5:1 b5:1 d6:2 r:4", 70);
    t += 32;
    song.Note(drums, t, 1, kCrash, 105);
    for (int i = 0; i < 8; ++i) bar(t + 4 * i, chordsA[static_cast<std::size_t>(i)], true, i == 7);
    song.Line(lead, t, a, 105);
    song.Line(bells, t, a, 60);  // doubled the second time round
    t += 32;
    // Outro: three stabs and a held chord.
    for (double s : {0.0, 1.5, 3.0}) {
        // A C major chord with its octave on top; the bass note 36 is two octaves below middle C.
        song.Chord(keys, t + s, 0.4, {60, 64, 67, 72}, 95);
        song.Note(bass, t + s, 0.4, 36, 110);
        song.Note(drums, t + s, 0.3, kKick, 110);
    }
    song.Note(drums, t + 1.5, 0.3, kSnare, 100);
    // The held chord runs from t + 4 to t + 8, which makes beat 112 the song's end and the end of
    // every track.
    song.Chord(pad, t + 4, 4, {60, 64, 67, 72}, 80);
    song.Chord(keys, t + 4, 4, {60, 64, 67, 72, 76}, 90);
    song.Note(lead, t + 4, 4, 84, 100);
    song.Note(bass, t + 4, 4, 36, 110);
    song.Note(drums, t + 4, 2, kCrash, 110);
    song.Note(drums, t + 4, 0.5, kKick, 110);
    return song.Smf();
}

// ---------------------------------------------------------------------------
// The victory screen: three fanfares on one plan (intro call, the theme, the
// theme again with horns below, a held final chord), each with its own tune,
// key, tempo and colour.

struct Fanfare {
    const char* title;
    // `transpose` shifts every note off the drum channel, so a tune written in C sounds in the
    // fanfare's key: 2 gives D and 5 gives F.
    int bpm, transpose;
    int leadProgram;
    const char* chords;  // eight bars
    const char* theme;   // eight bars, written in C
    const char* finalChord;
    int sparkleProgram;  // a bright doubling the second time round
};

// The plan in beats: intro from 0 to 8, theme from 8 to 40, fuller theme from 40 to 72, then the
// final chord at 72. The last note, the ride at 77.5 lasting 2 beats, sets the end at 79.5.
std::vector<std::uint8_t> Victory(const Fanfare& f) {
    Song song(f.title, f.bpm, f.transpose);
    const int lead = song.AddPart("Melodia", 0, f.leadProgram, 110, 64);
    const int horns = song.AddPart("Trompas", 1, kHorn, 90, 45);
    const int strings = song.AddPart("Cordas", 2, kStrings, 80, 80);
    const int bass = song.AddPart("Tuba", 3, kTuba, 95, 60);
    const int timpani = song.AddPart("Timpanos", 4, kTimpani, 100, 64);
    const int sparkle = song.AddPart("Brilho", 5, f.sparkleProgram, 70, 96);
    const int drums = song.AddPart("Percussao", kDrums, 0, 85, 64);
    const auto chords = Words(f.chords);
    // Built in C at octave 4; Note applies the fanfare's transpose when these keys are played.
    const std::vector<int> home = Triad(f.finalChord, 4);

    auto roll = [&](double at, double beats, int key) {
        // Strokes every 0.125 beats, with velocity rising from 60 toward 100. The 0.01 margin
        // keeps rounding from adding a stroke at the very end, so a 4-beat roll plays 32 strokes,
        // the last at velocity 98.
        for (double b = 0; b < beats - 0.01; b += 0.125) song.Note(timpani, at + b, 0.12, key, 60 + static_cast<int>(40 * b / beats));
    };
    auto march = [&](double at, const std::string& chord, bool withHorns) {
        // The bass plays the root and then the fifth of this octave-3 triad, one octave lower
        // still.
        const std::vector<int> low = Triad(chord, 3);
        song.Chord(strings, at, 3.9, Triad(chord, 4), 70);
        song.Note(bass, at, 1.8, low[0] - 12, 100);
        song.Note(bass, at + 2, 1.8, low[2] - 12, 90);
        if (withHorns)
            for (double b : {0.0, 1.0, 2.0, 3.0}) song.Chord(horns, at + b + 0.5, 0.4, {low[1], low[2]}, 75);
        song.Note(timpani, at, 0.5, low[0] - 12, 90);
        song.Note(drums, at, 0.3, kKick, 95);
        song.Note(drums, at + 2, 0.3, kKick, 85);
        // A snare on every eighth, with the on-beats louder, plus pickups just before beats 3 and
        // 1.
        for (int i = 0; i < 8; ++i) song.Note(drums, at + i * 0.5, 0.2, kSnare, i % 2 ? 45 : 70);
        song.Note(drums, at + 1.75, 0.2, kSnare, 55);
        song.Note(drums, at + 3.75, 0.2, kSnare, 55);
    };

    // Intro: the call, three short and one long, over a timpani roll.
    song.Line(lead, 0, "g4+c5:1 g4+c5:1 g4+c5:1 c5+e5+g5:5 e5+g5:1 e5+g5:1 e5+g5:1 g5+c6:5", 115);
    // Horns hold the home root and third an octave down under the whole call.
    song.Chord(horns, 0, 8, {home[0] - 12, home[1] - 12}, 85);
    // The roll sits two octaves below the home root and builds to the crash at beat 4.
    roll(0, 4, home[0] - 24);
    song.Note(drums, 4, 2, kCrash, 110);
    song.Note(timpani, 4, 1, home[0] - 24, 110);
    double t = 8;
    // The theme.
    for (int i = 0; i < 8; ++i) march(t + 4 * i, chords[static_cast<std::size_t>(i)], false);
    song.Note(drums, t, 2, kCrash, 100);
    song.Line(lead, t, f.theme, 105);
    t += 32;
    // Again, fuller: horns answer, a bright doubling an octave up.
    for (int i = 0; i < 8; ++i) march(t + 4 * i, chords[static_cast<std::size_t>(i)], true);
    song.Note(drums, t, 2, kCrash, 110);
    song.Line(lead, t, f.theme, 115);
    // The sparkle part doubles the tune a shift of 12 semitones, one octave, above the lead.
    song.Line(sparkle, t, f.theme, 65, 12);
    // Rolls through the last bar of the second pass, leading into the final chord.
    roll(t + 28, 4, home[0] - 24);
    t += 32;
    // The final chord, held, with the cymbal and a last stroke.
    song.Chord(lead, t, 6, {home[0] + 12, home[1] + 12, home[2] + 12}, 120);
    song.Chord(horns, t, 6, {home[0], home[1], home[2]}, 100);
    song.Chord(strings, t, 6, {home[0] - 12, home[0], home[1], home[2], home[0] + 12}, 95);
    song.Note(bass, t, 6, home[0] - 24, 110);
    song.Note(drums, t, 3, kCrash, 120);
    song.Note(drums, t, 0.5, kKick, 120);
    roll(t, 5, home[0] - 24);
    song.Note(timpani, t + 5.5, 1, home[0] - 24, 120);
    song.Note(drums, t + 5.5, 2, kRide, 100);
    return song.Smf();
}

// Victory by owning every lot: broad and stately (100 bpm, C major).
const Fanfare kGrand = {"Tradorium - Vitoria absoluta", 100, 0, kBrass, "C F C G Am F G C",
                        "c5:3 e5:1 g5:4  a5:2 g5:2 f5:2 a5:2  g5:3 e5:1 c5:2 e5:2  d5:6 g4:2 "
                        "e5:3 f5:1 g5:2 a5:2  c6:3 a5:1 f5:4  g5:2 a5:2 b5:2 d6:2  c6:8",
                        "C", kGlockenspiel};

// Victory over the fallen: a march in D minor that ends in D major (112 bpm).
const Fanfare kMarch = {"Tradorium - Vitoria sobre os rivais", 112, 2, kTrumpet, "Cm Ab Bb G Cm Fm G C",
                        "c5:2 c5:1 d5:1 eb5:2 g5:2  ab5:3 g5:1 f5:2 eb5:2  d5:2 f5:2 bb5:3 ab5:1  g5:4 b4:2 d5:2 "
                        "eb5:2 g5:2 c6:3 bb5:1  ab5:2 f5:2 c6:2 ab5:2  g5:2 f5:1 eb5:1 d5:2 b4:2  c5:2 e5:2 g5:2 c6:2",
                        "C", kPizzicato};

// Victory by leading the market: bright and quick (126 bpm, F major).
const Fanfare kBright = {"Tradorium - Vitoria do mais esperto", 126, 5, kTrumpet, "C Em F G Am F G C",
                         "g5:1 e5:1 g5:1 c6:1 e6:2 c6:2  b5:1 g5:1 e5:1 g5:1 b5:2 e6:2  c6:1 a5:1 f5:1 a5:1 c6:2 f6:2  "
                         "d6:2 b5:2 g5:2 r:2  e6:1 d6:1 c6:1 b5:1 a5:2 e5:2  f5:1 g5:1 a5:1 c6:1 f6:2 a5:2  "
                         "g5:1 a5:1 b5:1 d6:1 g6:2 f6:2  e6:4 c6:4",
                         "C", kGlockenspiel};

}  // namespace

// Each call composes its song afresh. A name not listed here returns an empty vector.
std::vector<std::uint8_t> ComposeTrack(const std::string& name) {
    if (name == "Calc1.Z") return MarketTheme();
    if (name == "Calc2.Z") return Victory(kGrand);
    if (name == "Calc3.Z") return Victory(kMarch);
    if (name == "Calc4.Z") return Victory(kBright);
    return {};
}

}  // namespace korval
