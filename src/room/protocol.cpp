#include "room/protocol.h"
