// A fresh folder under the system's temporary folder, removed with all it
// holds when the test is done.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace korval::testing {

struct TempFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("korval-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

}  // namespace korval::testing
