#pragma once
// A fresh directory for one test, made the current directory and the profile
// directory (HORALUX_WINDIR), so no test touches the user's own files; it goes,
// with everything in it, at the end, and the previous current directory and
// HORALUX_WINDIR come back. Shared by the test programs (this folder holds
// headers only, so it is no test program of its own).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class ScratchDir {
  public:
    // `profileDir`: a sub-directory made to be the profile directory, where a test
    // tells the current directory and the profile directory apart; empty: the
    // scratch directory is both.
    explicit ScratchDir(const std::string& profileDir = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "horalux-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot make a scratch directory from " << pattern;
            return;
        }
        path_ = pattern;
        profile_ = path_;
        if (!profileDir.empty()) {
            profile_ = File(profileDir);
            std::filesystem::create_directory(profile_);
        }
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        if (const char* windir = std::getenv("HORALUX_WINDIR"))
            previousWindir_ = windir;
        setenv("HORALUX_WINDIR", profile_.c_str(), 1);
    }
    ~ScratchDir() {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (previousWindir_)
            setenv("HORALUX_WINDIR", previousWindir_->c_str(), 1);
        else
            unsetenv("HORALUX_WINDIR");
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Profile() const { return profile_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& text) const {
        WriteFile(File(name), text);
    }
    // The file's text; empty when it is missing.
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    // The names in the directory, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Files by any path (a relative one from the current directory).
    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // The bytes of a file; empty when it is missing.
    static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::string path_;
    std::string profile_;
    std::filesystem::path previous_;
    std::optional<std::string> previousWindir_;
};
