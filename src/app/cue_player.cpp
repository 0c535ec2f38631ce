/*
 * Holds named sound cues and starts one only when none is sounding; a request during any cue, the
 * same one included, is dropped.
 */
#include "app/cue_player.h"

#include <algorithm>

namespace korval {

void CuePlayer::Add(const std::string& name, std::unique_ptr<Voice> voice) {
    // A null voice is ignored; a repeated name replaces the earlier voice.
    if (voice) voices_[name] = std::move(voice);
}

bool CuePlayer::Play(const std::string& name) {
    auto it = voices_.find(name);
    if (it == voices_.end()) return false;
    if (std::any_of(voices_.begin(), voices_.end(), [](const auto& v) { return v.second->Sounding(); }))
        return false;
    it->second->Start();
    return true;
}

}  // namespace korval
