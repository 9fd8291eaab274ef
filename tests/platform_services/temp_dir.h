/*
 * Creating a TempDir moves the whole process into a fresh directory and points HORALUX_WINDIR at a
 * subdirectory of it; destroying it moves back and deletes the tree.
 */
#pragma once
// A temporary directory that is the current directory and the profile directory
// for the life of a test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/horalux-svc-XXXXXX";
        path_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        profile_ = path_ + "/profile";
        std::filesystem::create_directory(profile_);
        setenv("HORALUX_WINDIR", profile_.c_str(), 1);
    }
    ~TempDir() {
        // Steps out before the directory goes; the error_code overload then keeps a failed removal
        // from throwing out of the destructor.
        std::filesystem::current_path(old_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Profile() const { return profile_; }

    static void Write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

  private:
    std::string path_;
    std::string profile_;
    std::filesystem::path old_;
};
