/*
 * Builds the game played at this computer: the members are made in their declared order (session,
 * optional recorder, keeper, computer turns), so the recorder exists before the parts that write
 * through it. The renderer is attached to the session at construction; the destructor unhooks the
 * recorder from the renderer it shares.
 */
#include "app/local_game.h"

#include <cstdio>

#include "app/qt_renderer.h"

namespace korval {

namespace {

// The recorder is made before the keeper and the computers, which write through it.
std::unique_ptr<Recorder> MakeRecorder(QtRenderer& renderer, const Options& options, std::uint64_t seed) {
    // No recording asked for: no recorder, and the renderer's recorder is left untouched.
    if (options.record.empty()) return nullptr;
    auto recorder = std::make_unique<Recorder>(options.record, seed);
    renderer.SetRecorder(recorder.get());
    return recorder;
}

}  // namespace

LocalGame::LocalGame(QtRenderer& renderer, const QString& dataFolder, const Options& options, std::uint64_t seed)
    : session(renderer),
      recorder(MakeRecorder(renderer, options, seed)),
      keeper(renderer, session, dataFolder),
      computers(renderer, session, options.fastComputer ? 0 : 400),
      renderer_(renderer) {
    renderer.Attach(session);
    if (options.trace)
        session.onSkip = [](const std::string& step, const std::string& reason) {
            std::fprintf(stderr, "skip %s: %s\n", step.c_str(), reason.c_str());
        };
    // The generator is seeded only for a fixed seed or a recording, so a recording's named seed is
    // the one the game draws from.
    if (options.seed || !options.record.empty()) session.game.random.Seed(seed);
}

LocalGame::~LocalGame() {
    // Cleared only while the renderer still holds this recorder; one that something else set in
    // between is left alone.
    if (renderer_.recorder() == recorder.get()) renderer_.SetRecorder(nullptr);
}

void LocalGame::Flush() {
    keeper.Flush();
    if (recorder) recorder->Flush();
}

}  // namespace korval
