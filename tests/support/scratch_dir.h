#pragma once
// A fresh directory for one test, made the current directory and the profile
// directory (HORALUX_WINDIR), so no test touches the user's own files; it goes,
// with everything in it, at the end. Shared by the test programs (this folder
// holds headers only, so it is no test program of its own).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "horalux-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        setenv("HORALUX_WINDIR", path_.c_str(), 1);
    }
    ~ScratchDir() {
        std::error_code ignored;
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
    // The file's text; empty when it is missing.
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The bytes of a file (a name relative to the current directory); empty when
    // it is missing.
    static std::vector<std::uint8_t> ReadBytes(const std::string& name) {
        std::vector<std::uint8_t> bytes;
        std::ifstream in(name, std::ios::binary | std::ios::ate);
        if (!in)
            return bytes;
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return bytes;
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

  private:
    std::string path_;
    std::filesystem::path previous_;
};
