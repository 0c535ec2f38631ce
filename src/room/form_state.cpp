#include "room/form_state.h"
