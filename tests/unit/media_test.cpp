// The game's own sounds: every cue exists, is short, starts and ends in
// silence, stays clear of clipping and differs from the others; the wave
// file around them is what a player reads; the help page is in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <set>

#include "media/cues.h"

using namespace korval;

namespace {

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

int Peak(const std::vector<std::int16_t>& s) {
    int top = 0;
    for (std::int16_t v : s) top = std::max(top, std::abs(static_cast<int>(v)));
    return top;
}

}  // namespace

TEST(Cues, ClickIsVeryShort) {
    const auto click = SynthesizeCue("Calc00");
    ASSERT_FALSE(click.empty());
    EXPECT_LE(click.size(), static_cast<std::size_t>(kCueRate / 20));
}

TEST(Cues, EffectsLastUpToTwoSeconds) {
    for (const char* name : kCueNames) {
        if (std::strcmp(name, "Calc00") == 0) continue;
        const auto s = SynthesizeCue(name);
        EXPECT_GE(s.size(), static_cast<std::size_t>(kCueRate / 4)) << name;
        EXPECT_LE(s.size(), static_cast<std::size_t>(kCueRate * 2)) << name;
    }
}

TEST(Cues, AudibleWithoutClippingAndSilentAtBothEnds) {
    for (const char* name : kCueNames) {
        const auto s = SynthesizeCue(name);
        ASSERT_FALSE(s.empty()) << name;
        const int peak = Peak(s);
        EXPECT_GE(peak, 32767 * 3 / 10) << name;
        EXPECT_LE(peak, 32767 * 8 / 10) << name;
        EXPECT_LE(std::abs(static_cast<int>(s.front())), peak / 20) << name;
        EXPECT_EQ(s.back(), 0) << name;
    }
}

TEST(Cues, EveryCueSoundsDifferent) {
    std::set<std::vector<std::int16_t>> seen;
    for (const char* name : kCueNames) EXPECT_TRUE(seen.insert(SynthesizeCue(name)).second) << name;
}

TEST(Cues, SameCueEveryTime) { EXPECT_EQ(SynthesizeCue("Calc09"), SynthesizeCue("Calc09")); }

TEST(Cues, UnknownNamesHaveNoSound) {
    EXPECT_TRUE(SynthesizeCue("Calc01").empty());
    EXPECT_TRUE(SynthesizeCue("").empty());
    EXPECT_TRUE(SynthesizeCue("calc00").empty());
}

TEST(Cues, WaveFileHeader) {
    const std::vector<std::int16_t> samples = {0, 1000, -1000, -32768, 32767};
    const auto w = WaveFile(samples, 22050);
    ASSERT_EQ(w.size(), 44u + 10u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(Le(w, 4, 4), w.size() - 8);
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(w, 16, 4), 16u);
    EXPECT_EQ(Le(w, 20, 2), 1u);  // PCM
    EXPECT_EQ(Le(w, 22, 2), 1u);  // mono
    EXPECT_EQ(Le(w, 24, 4), 22050u);
    EXPECT_EQ(Le(w, 28, 4), 44100u);
    EXPECT_EQ(Le(w, 32, 2), 2u);
    EXPECT_EQ(Le(w, 34, 2), 16u);
    EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
    EXPECT_EQ(Le(w, 40, 4), 10u);
    EXPECT_EQ(static_cast<std::int16_t>(Le(w, 44 + 6, 2)), -32768);
    EXPECT_EQ(static_cast<std::int16_t>(Le(w, 44 + 8, 2)), 32767);
}

// The quick-start help is a web page beside the program, in Portuguese, and
// every link of its table of contents leads to a section.
TEST(Help, PageBesideTheProgram) {
    std::ifstream in(std::string(KORVAL_PROGRAM_DIR) + "/Korval3.html", std::ios::binary);
    ASSERT_TRUE(in) << "Korval3.html is not beside the program";
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string page = buffer.str();
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<html lang=\"pt-BR\">"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const char* topic : {"pregão", "Lotes de ações", "Cotas", "leilão", "FUNCAP", "Banco Korval", "falência"})
        EXPECT_NE(page.find(topic), std::string::npos) << topic;
    const std::regex link("href=\"#([a-z]+)\"");
    bool anyLink = false;
    for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
        anyLink = true;
        EXPECT_NE(page.find("id=\"" + (*it)[1].str() + "\""), std::string::npos) << (*it)[1].str();
    }
    EXPECT_TRUE(anyLink);
}
