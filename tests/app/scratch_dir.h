/*
 * Creates a uniquely named directory under /tmp, makes it current and points HORALUX_WINDIR at it;
 * destruction returns to the previous directory and deletes the tree. The current directory and
 * the environment belong to the whole process, so objects whose lifetimes overlap must end in
 * reverse order.
 */
#pragma once
// A fresh directory per test, used as the current directory and as the profile
// directory (HORALUX_WINDIR), so no test touches the user's own files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class ScratchDir {
  public:
    ScratchDir() {
        char pattern[] = "/tmp/horalux-app-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        setenv("HORALUX_WINDIR", path_.c_str(), 1);
    }
    ~ScratchDir() {
        std::error_code ignored;
        // Step out before the directory is deleted. Errors are dropped because a destructor must
        // not throw.
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    // A missing file reads as an empty string; Exists tells the two apart.
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

  private:
    std::string path_;
    std::filesystem::path previous_;
};
