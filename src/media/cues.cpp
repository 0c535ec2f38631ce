#include "media/cues.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace korval {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// One partial of a struck sound: frequency ratio, loudness, decay per second.
struct Partial {
    double ratio, amp, decay;
};

// Partials of a few struck or blown bodies.
const std::vector<Partial> kBell = {{0.5, 0.35, 1.2}, {1, 1, 1.8},     {1.19, 0.45, 2.6}, {1.5, 0.35, 3.2},
                                    {2, 0.5, 3.8},    {2.74, 0.25, 5.5}, {3, 0.2, 6.5},   {4.07, 0.15, 8.5}};
const std::vector<Partial> kChime = {{1, 1, 3}, {2, 0.35, 5}, {3, 0.15, 8}, {4.2, 0.08, 12}};
const std::vector<Partial> kGlass = {{1, 1, 6}, {2.76, 0.3, 10}, {5.4, 0.1, 16}};
const std::vector<Partial> kMarimba = {{1, 1, 9}, {4, 0.25, 25}, {10, 0.05, 50}};
const std::vector<Partial> kCoin = {{1, 0.8, 28}, {1.47, 1, 32}, {2.09, 0.7, 38}, {2.56, 0.5, 45}, {3.3, 0.3, 55}};
const std::vector<Partial> kWood = {{1, 1, 30}, {2.2, 0.5, 50}, {4.1, 0.2, 80}};

class Sound {
public:
    explicit Sound(double seconds) : s_(static_cast<std::size_t>(seconds * kCueRate), 0.0) {}

    // A struck sound: a 2 ms attack, then each partial dies away at its rate.
    void Strike(double at, double freq, double amp, const std::vector<Partial>& partials) {
        const std::size_t start = Index(at);
        for (std::size_t i = start; i < s_.size(); ++i) {
            const double t = static_cast<double>(i - start) / kCueRate;
            const double attack = std::min(1.0, t / 0.002);
            double v = 0;
            for (const Partial& p : partials) {
                if (freq * p.ratio >= kCueRate / 2.0) continue;
                v += p.amp * std::exp(-p.decay * t) * std::sin(kTwoPi * freq * p.ratio * t);
            }
            s_[i] += amp * attack * v;
        }
    }

    // A held note: harmonics at 1/k, soft attack and release, optional vibrato.
    void Hold(double at, double freq, double seconds, double amp, int harmonics, double vibrato = 0) {
        const std::size_t start = Index(at), end = std::min(s_.size(), Index(at + seconds));
        double phase = 0;
        for (std::size_t i = start; i < end; ++i) {
            const double t = static_cast<double>(i - start) / kCueRate;
            const double left = seconds - t;
            const double env = std::min({1.0, t / 0.02, left / 0.06});
            const double f = freq * (1 + vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3));
            phase += kTwoPi * f / kCueRate;
            double v = 0;
            for (int k = 1; k <= harmonics; ++k)
                if (f * k < kCueRate / 2.0) v += std::sin(phase * k) / k;
            s_[i] += amp * env * v;
        }
    }

    // A pitch glide from f0 to f1 (exponential), with a bell-shaped swell.
    void Glide(double at, double f0, double f1, double seconds, double amp) {
        const std::size_t start = Index(at), end = std::min(s_.size(), Index(at + seconds));
        double phase = 0;
        for (std::size_t i = start; i < end; ++i) {
            const double x = static_cast<double>(i - start) / static_cast<double>(end - start);
            const double f = f0 * std::pow(f1 / f0, x);
            phase += kTwoPi * f / kCueRate;
            const double env = std::sin(std::numbers::pi * x);
            s_[i] += amp * env * (std::sin(phase) + 0.3 * std::sin(2 * phase));
        }
    }

    // A burst of noise through a one-pole low-pass (`smooth` 0: none, near 1: dull).
    void Noise(double at, double seconds, double amp, double decay, double smooth) {
        const std::size_t start = Index(at), end = std::min(s_.size(), Index(at + seconds));
        double last = 0;
        for (std::size_t i = start; i < end; ++i) {
            const double t = static_cast<double>(i - start) / kCueRate;
            last = smooth * last + (1 - smooth) * NextNoise();
            s_[i] += amp * std::exp(-decay * t) * last;
        }
    }

    // Amplitude wobble over the whole sound.
    void Tremolo(double rate, double depth) {
        for (std::size_t i = 0; i < s_.size(); ++i)
            s_[i] *= 1 - depth * (0.5 + 0.5 * std::sin(kTwoPi * rate * static_cast<double>(i) / kCueRate));
    }

    // Scales the loudest sample to `peak` (of full scale), fades the first
    // millisecond in and the last few out, so that the sound starts and ends
    // without a click of its own.
    std::vector<std::int16_t> Finish(double peak) const {
        double top = 0;
        for (double v : s_) top = std::max(top, std::abs(v));
        const double gain = top > 0 ? peak / top : 0;
        const std::size_t fadeIn = kCueRate / 1000, fade = std::min<std::size_t>(s_.size(), kCueRate / 200);
        std::vector<std::int16_t> out(s_.size());
        for (std::size_t i = 0; i < s_.size(); ++i) {
            double v = s_[i] * gain;
            if (i < fadeIn) v *= static_cast<double>(i) / static_cast<double>(fadeIn);
            if (i + fade >= s_.size()) v *= static_cast<double>(s_.size() - 1 - i) / static_cast<double>(fade);
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        }
        return out;
    }

private:
    std::size_t Index(double at) const {
        return std::min(s_.size(), static_cast<std::size_t>(std::max(0.0, at) * kCueRate));
    }
    double NextNoise() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

    std::vector<double> s_;
    std::uint32_t seed_ = 0x4B52564Cu;
};

// Equal-tempered pitch of a MIDI key number.
double Key(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// A short click for picking something.
std::vector<std::int16_t> Click() {
    Sound s(0.018);
    s.Noise(0, 0.018, 0.6, 700, 0.2);
    s.Strike(0, 2400, 0.5, {{1, 1, 500}});
    return s.Finish(0.45);
}

// The bank says hello: a soft rising two-note chime.
std::vector<std::int16_t> Greeting() {
    Sound s(1.3);
    s.Strike(0, Key(76), 0.8, kChime);
    s.Strike(0.2, Key(81), 1.0, kChime);
    return s.Finish(0.6);
}

// A bid is taken: a quick upward blip and a bright ding.
std::vector<std::int16_t> Bid() {
    Sound s(0.4);
    s.Glide(0, 700, 1400, 0.08, 0.6);
    s.Strike(0.07, Key(91), 0.7, kGlass);
    return s.Finish(0.6);
}

// The trading-floor bell: two strokes.
std::vector<std::int16_t> FloorBell() {
    Sound s(1.8);
    for (double at : {0.0, 0.32}) {
        s.Noise(at, 0.02, 0.4, 200, 0.5);
        s.Strike(at, Key(72), 1.0, kBell);
    }
    return s.Finish(0.65);
}

// The cash register: the drawer's clack and rattle, then its ding.
std::vector<std::int16_t> CashRegister() {
    Sound s(1.1);
    s.Noise(0, 0.03, 1.0, 120, 0.55);
    s.Strike(0, 900, 0.4, kWood);
    s.Noise(0.06, 0.02, 0.8, 150, 0.5);
    s.Noise(0.09, 0.18, 0.25, 12, 0.85);
    s.Strike(0.12, Key(96), 0.8, kChime);
    s.Strike(0.12, Key(100), 0.6, kChime);
    return s.Finish(0.65);
}

// The auctioneer's gavel: two wooden knocks, the second the harder.
std::vector<std::int16_t> Gavel() {
    Sound s(0.7);
    s.Strike(0, 190, 0.7, kWood);
    s.Noise(0, 0.04, 0.5, 120, 0.7);
    s.Strike(0.28, 180, 1.0, kWood);
    s.Noise(0.28, 0.05, 0.7, 110, 0.7);
    return s.Finish(0.7);
}

// A handful of coins falling on a counter.
std::vector<std::int16_t> Coins() {
    Sound s(0.9);
    const double at[] = {0, 0.08, 0.15, 0.29, 0.4, 0.53};
    const double freq[] = {3150, 3520, 2980, 3700, 3300, 3050};
    const double amp[] = {1, 0.8, 0.9, 0.7, 0.6, 0.45};
    for (int i = 0; i < 6; ++i) {
        s.Noise(at[i], 0.006, 0.3 * amp[i], 600, 0.1);
        s.Strike(at[i], freq[i], amp[i], kCoin);
    }
    return s.Finish(0.55);
}

// A policy signed: a warm major arpeggio.
std::vector<std::int16_t> Signed() {
    Sound s(1.1);
    const int keys[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) s.Strike(0.09 * i, Key(keys[i]), 0.8, kChime);
    return s.Finish(0.6);
}

// A ledger opens: two marimba notes, a fifth up.
std::vector<std::int16_t> Ledger() {
    Sound s(0.55);
    s.Strike(0, Key(67), 1.0, kMarimba);
    s.Strike(0.12, Key(74), 1.0, kMarimba);
    return s.Finish(0.65);
}

// Bankrupt: a brassy line sinking by semitones, the last note wavering.
std::vector<std::int16_t> Bankrupt() {
    Sound s(2.0);
    const int keys[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) s.Hold(0.3 * i, Key(keys[i]), 0.27, 0.8, 6);
    s.Hold(0.9, Key(64), 1.05, 0.8, 6, 0.012);
    return s.Finish(0.6);
}

// Money leaving the house: a falling whoosh and a dull thud.
std::vector<std::int16_t> Remittance() {
    Sound s(1.1);
    s.Glide(0, 1300, 260, 0.6, 0.7);
    s.Noise(0, 0.6, 0.12, 2, 0.9);
    s.Strike(0.58, 85, 1.0, {{1, 1, 9}, {2.1, 0.3, 20}});
    return s.Finish(0.65);
}

// The secret codes: a rising chime, a sparkle, a falling chime with a shimmer.
std::vector<std::int16_t> CodeRising() {
    Sound s(1.2);
    const int keys[] = {84, 86, 88, 91};
    for (int i = 0; i < 4; ++i) s.Strike(0.1 * i, Key(keys[i]), 0.8, kChime);
    return s.Finish(0.6);
}

std::vector<std::int16_t> CodeSparkle() {
    Sound s(1.0);
    const int keys[] = {88, 92, 95, 100, 95, 92, 88};
    for (int i = 0; i < 7; ++i) s.Strike(0.06 * i, Key(keys[i]), 0.7, kGlass);
    return s.Finish(0.55);
}

std::vector<std::int16_t> CodeFalling() {
    Sound s(1.4);
    const int keys[] = {91, 88, 84, 79};
    for (int i = 0; i < 4; ++i) s.Strike(0.1 * i, Key(keys[i]), 0.7, kChime);
    for (int key : {72, 76, 79}) s.Strike(0.45, Key(key), 0.5, kChime);
    s.Tremolo(9, 0.35);
    return s.Finish(0.6);
}

// A refused click: two low, dull knocks, short enough to never be in the way.
std::vector<std::int16_t> Refused() {
    Sound s(0.3);
    s.Strike(0, Key(50), 0.8, kWood);
    s.Strike(0.11, Key(45), 0.7, kWood);
    return s.Finish(0.5);
}

}  // namespace

std::vector<std::int16_t> SynthesizeCue(const std::string& name) {
    static const std::map<std::string, std::function<std::vector<std::int16_t>()>> kMakers = {
        {"Calc00", Click},       {"Calc07", Greeting},   {"Calc08", Bid},         {"Calc09", FloorBell},
        {"Calc10", CashRegister}, {"Calc11", Gavel},     {"Calc12", Coins},       {"Calc13", Signed},
        {"Calc22", Ledger},      {"Calc23", Bankrupt},   {"Calc24", Remittance},  {"Calc25", CodeRising},
        {"Calc26", CodeSparkle}, {"Calc27", CodeFalling}, {kRefusedCue, Refused}};
    auto it = kMakers.find(name);
    return it == kMakers.end() ? std::vector<std::int16_t>{} : it->second();
}

std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples, int rate) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Byte by byte: GCC 12 warns of a bogus overflow for a ranged insert here.
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);   // bytes per frame
    put(16, 2);  // bits per sample
    tag("data");
    put(data, 4);
    for (std::int16_t v : samples) put(static_cast<std::uint16_t>(v), 2);
    return out;
}

}  // namespace korval
