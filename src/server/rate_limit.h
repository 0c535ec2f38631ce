// How many messages a connection may send: a bucket of `burst` that fills
// by `perSecond`, read against a clock the caller passes (tests move it).
#pragma once

#include <QtGlobal>

namespace korval::server {

class RateLimit {
public:
    RateLimit(double perSecond, double burst);
    // True when one more message fits at time `nowMs`; false counts as one
    // refusal in a row (a message let through ends the row).
    bool Take(qint64 nowMs);
    // Messages refused since the last one let through.
    int RefusedInARow() const { return refused_; }

private:
    double perMs_;
    double burst_;
    double tokens_;
    qint64 last_ = -1;
    int refused_ = 0;
};

}  // namespace korval::server
