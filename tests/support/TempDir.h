// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace quendra::test {

// A fresh directory under the system temp dir, removed with everything in it. Its name is
// drawn at random until one is free (mkdtemp's way, which Windows' C library lacks).
class TempDir {
public:
    TempDir() {
        std::random_device entropy;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const std::filesystem::path candidate = base / ("quendra-" + std::to_string(entropy()));
            std::error_code failed;
            if (std::filesystem::create_directory(candidate, failed)) {
                path = candidate;
                return;
            }
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;

private:
    static constexpr int kAttempts = 100;
};

} // namespace quendra::test
