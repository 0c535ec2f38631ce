#pragma once

#include <thread>

namespace korval {

// Reading the system's font configuration is the slowest single step before
// the start screen can show text. It runs on a worker thread while the
// window system connects; Wait() is called before the first text is laid out.
// Where Qt does not use fontconfig there is nothing to read.
class FontConfigReader {
public:
    FontConfigReader();
    ~FontConfigReader();
    FontConfigReader(const FontConfigReader&) = delete;
    FontConfigReader& operator=(const FontConfigReader&) = delete;

    void Wait();

private:
    std::thread worker_;
};

}  // namespace korval
