// The sound cues as the players hear them: one cue at a time, never queued.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace korval {

class CuePlayer {
public:
    // One playable cue.
    class Voice {
    public:
        virtual ~Voice() = default;
        virtual bool Sounding() const = 0;
        virtual void Start() = 0;
    };

    void Add(const std::string& name, std::unique_ptr<Voice> voice);
    // Starts the named cue and returns true, unless another cue is still
    // sounding (then the request is dropped) or there is no cue of that name.
    bool Play(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<Voice>> voices_;
};

}  // namespace korval
