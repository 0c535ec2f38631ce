// The about box: its version line and its links.
#include <gtest/gtest.h>

#include "media/about.h"
#include "script_run.h"

namespace korval {
namespace {

// Revision 0 adds no build suffix. Any other revision is shown zero-padded to three digits: 7
// becomes "Build 007" and 345 stays "Build 345".
TEST(AboutBox, VersionLineShowsTheBuildOnlyForARevision) {
    const struct {
        int revision;
        const char* text;
    } cases[] = {
        {0, "KORVAL-III 3.1"},
        {7, "KORVAL-III 3.1 (Build 007)"},
        {12, "KORVAL-III 3.1 (Build 012)"},
        {345, "KORVAL-III 3.1 (Build 345)"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppVersionText(3, 1, c.revision), c.text) << c.revision;
    // The current version constants print without a suffix, so the revision they hold is 0.
    EXPECT_EQ(AppVersionText(kVersionMajor, kVersionMinor, kVersionRevision), "KORVAL-III 3.1");
}

// The scenario's run must show the about box opening, the link asked of the desktop, the box
// closing and the program ending, in that order.
TEST(AboutBox, ALinkClickAsksTheDesktopToOpenItsTarget) {
    const auto run = testing::RunScenario("about_box_links.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    EXPECT_TRUE(run.HasRun({"open frmAbout", "link mailto:contato@tradorium.example", "close frmAbout",
                            "program ended"}))
        << run.Transcript();
}

// A desktop that cannot open links: the request fails or the shell refuses.
class RefusingDesktop : public ScriptDriver {
public:
    RefusingDesktop(std::istream& in, std::ostream& out, LinkResult result)
        : ScriptDriver(in, out), result_(std::move(result)) {}
    // The base call runs first so the "link" line is still printed, and then the configured
    // failure is returned.
    LinkResult OpenLink(const std::string& target) override {
        ScriptDriver::OpenLink(target);
        return result_;
    }

private:
    LinkResult result_;
};

// The cases show two forms of the report: with the first field true, its text followed by its
// number; with it false, a fixed text followed by the last number. After the click, the link's
// underline is cleared and both forms stay open, so a failed link does not close the about box.
TEST(AboutBox, ALinkThatCannotBeOpenedIsReported) {
    const struct {
        LinkResult result;
        const char* message;
    } cases[] = {
        {{true, "Arquivo não encontrado", 53, 0}, "Arquivo não encontrado (53)"},
        {{false, "", 0, 2}, "Unable to open document (2)"},
        {{false, "", 0, 32}, "Unable to open document (32)"},
    };
    for (const auto& c : cases) {
        std::istringstream in(std::string("seed 3\n") + testing::kTwoPlayerStart +
                              "answer yes\nclick Form1.Image2\n"
                              "hover frmAbout.lblWeb(2)\nclick frmAbout.lblWeb(2)\n"
                              "expect frmAbout.lblWeb(2).FontUnderline False\nexpect forms \"Form1 frmAbout\"\n");
        std::ostringstream out, err;
        RefusingDesktop driver(in, out, c.result);
        ASSERT_EQ(driver.Run(err), 0) << err.str() << out.str();
        EXPECT_NE(out.str().find("link https://jogos.tradorium.example/\n" +
                                 testing::OkBox("critical", "Web Access", c.message) + "\n"),
                  std::string::npos)
            << out.str();
    }
}

}  // namespace
}  // namespace korval
