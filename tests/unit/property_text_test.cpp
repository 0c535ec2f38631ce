// Every property of a control as text and back: each kind prints one form,
// reads back exactly that form, and refuses anything else with the same
// reason through `set` on a control, `set` on a named value and saved games.
#include "core/property_text.h"

#include "script_run.h"

namespace korval::testing {
namespace {

TEST(PropertyTextTest, EveryPropertyTakesBackWhatItPrints) {
    const struct {
        Property property;
        const char* text;
    } cases[] = {
        {Property::Text, "\"6.800,00\""},    {Property::Text, "\"a \\\"b\\\" \\\\ c\\nd\""}, {Property::Tag, "\"\""},
        {Property::BackColor, "#FFFFC0"},    {Property::ForeColor, "#000000"},           {Property::BackColor, "#FFFFFF"},
        {Property::Enabled, "False"},        {Property::Visible, "True"},                {Property::Value, "-32768"},
        {Property::Value, "32767"},          {Property::Picture, "4"},                   {Property::MousePointer, "hand"},
        {Property::MousePointer, "custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Field f;
        EXPECT_EQ(SetPropertyText(f, c.property, c.text, BoardFieldLimits(c.property)), std::nullopt);
        EXPECT_EQ(PropertyText(f, c.property), c.text);
    }
    // Lower-case hexadecimal is read, and printed upper-case.
    EXPECT_EQ(ReadColorText("#ffffc0"), Color{0xFFFFC0});
}

TEST(PropertyTextTest, AMalformedTextIsRefusedAndStoresNothing) {
    const struct {
        Property property;
        const char* text;
        const char* reason;
    } cases[] = {
        {Property::BackColor, "#-00001", "holds a colour #RRGGBB, not #-00001"},
        {Property::BackColor, "#+FFFFF", "holds a colour #RRGGBB, not #+FFFFF"},
        {Property::BackColor, "# FFFFF", "holds a colour #RRGGBB, not # FFFFF"},
        {Property::BackColor, "#FFFFF", "holds a colour #RRGGBB, not #FFFFF"},
        {Property::BackColor, "#1000000", "holds a colour #RRGGBB, not #1000000"},
        {Property::BackColor, "16777215", "holds a colour #RRGGBB, not 16777215"},
        {Property::ForeColor, "0xFFFFFF", "holds a colour #RRGGBB, not 0xFFFFFF"},
        {Property::Enabled, "true", "holds True or False, not true"},
        {Property::Visible, "1", "holds True or False, not 1"},
        {Property::Picture, "5", "holds a whole number of 0 to 4, not 5"},
        {Property::Picture, "1.0", "holds a whole number of 0 to 4, not 1.0"},
        {Property::Picture, " 1", "holds a whole number of 0 to 4, not  1"},
        {Property::Value, "32768", "holds a whole number of -32768 to 32767, not 32768"},
        {Property::Text, "abc", "holds a quoted text, not abc"},
        {Property::Tag, "\"a\"b\"", "holds a quoted text, not \"a\"b\""},
        {Property::MousePointer, "arrow", "holds one of default, hand, busy, custom, not arrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Field f;
        f.back = f.fore = 0x123456;
        f.picture = 2;
        f.value = 1;
        const Field before = f;
        EXPECT_EQ(SetPropertyText(f, c.property, c.text, BoardFieldLimits(c.property)), std::string(c.reason));
        EXPECT_EQ(PropertyText(f, c.property), PropertyText(before, c.property));
    }
    Field f;
    EXPECT_EQ(SetPropertyText(f, Property::Text, "\"" + std::string(401, 'x') + "\"", BoardFieldLimits(Property::Text)),
              std::string("holds at most 400 characters, not 401"));
}

// A control with a name in the table of values and one without are one and
// the same property kind to `set`: the same reason, after the name given.
TEST(PropertyTextTest, SetOnAControlAndOnANamedValueRefuseAlike) {
    const struct {
        const char* control;  // no named value: the driver stores it
        const char* named;    // a named value of the same kind
        const char* text;
        const char* reason;
    } cases[] = {
        {"Form1.Label25(1).ForeColor", "LoanFlag(1)", "#-00001", "holds a colour #RRGGBB, not #-00001"},
        {"Form1.Label25(1).ForeColor", "LoanFlag(1)", "yellow", "holds a colour #RRGGBB, not yellow"},
        {"Form1.Label25(1).Visible", "PlayerInGame(1)", "yes", "holds True or False, not yes"},
        {"Form1.Label5(3).Picture", "DealerPicture", "7", "holds a whole number of 0 to 4, not 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool named : {false, true}) {
            const std::string what = named ? c.named : c.control;
            const ScriptRun run =
                RunScriptText(std::string(kTwoPlayerStart) + "print " + what + "\nset " + what + " " + c.text + "\n");
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "korval-script: 5: " + std::string(named ? "bad value: " : "") + what + " " + c.reason + "\n");
        }
    }
    // What one prints, both take back.
    const ScriptRun good = RunScriptText(std::string(kTwoPlayerStart) +
                                         "set Form1.Label25(1).ForeColor #ffffc0\n"
                                         "expect Form1.Label25(1).ForeColor #FFFFC0\n"
                                         "set LoanFlag(1) #C0C0FF\n"
                                         "expect Form1.Label25(1).BackColor #C0C0FF\n");
    EXPECT_EQ(good.status, 0) << good.err;
}

}  // namespace
}  // namespace korval::testing
