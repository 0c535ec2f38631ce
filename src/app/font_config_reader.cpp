#include "app/font_config_reader.h"

#ifdef KORVAL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace korval {

FontConfigReader::FontConfigReader() {
#ifdef KORVAL_HAVE_FONTCONFIG
    // FcInit keeps the configuration it reads as the current one; Qt's own
    // FcInit then finds it there (and would simply wait its turn if it came
    // first: fontconfig sets the current configuration atomically).
    worker_ = std::thread([] { FcInit(); });
#endif
}

FontConfigReader::~FontConfigReader() { Wait(); }

void FontConfigReader::Wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace korval
