// The words of a script line live with the players' input, in the forms
// layer; the driver's files keep reaching them here.
#pragma once

#include "ui/words.h"
