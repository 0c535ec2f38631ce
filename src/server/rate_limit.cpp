/*
 * A token bucket: credit grows with the milliseconds since the last call, is capped at burst, and
 * each message spends one.
 */
#include "server/rate_limit.h"

#include <algorithm>

namespace korval::server {

RateLimit::RateLimit(double perSecond, double burst) : perMs_(perSecond / 1000.0), burst_(burst), tokens_(burst) {}

bool RateLimit::Take(qint64 nowMs) {
    // A clock that stands still or goes back adds nothing. At 20 per second, a 50 ms gap adds one
    // token.
    if (last_ >= 0 && nowMs > last_) tokens_ = std::min(burst_, tokens_ + static_cast<double>(nowMs - last_) * perMs_);
    if (last_ < 0 || nowMs > last_) last_ = nowMs;
    if (tokens_ >= 1.0) {
        tokens_ -= 1.0;
        refused_ = 0;
        return true;
    }
    ++refused_;
    return false;
}

}  // namespace korval::server
