/*
 * Reports a skipped rule step, with its reason, to any attached display.
 */
#include "core/game.h"

namespace korval {

void Skip(const Game& g, std::string_view step, std::string_view reason) {
    if (g.ui) g.ui->StepSkipped(std::string(step), std::string(reason));
}

}  // namespace korval
