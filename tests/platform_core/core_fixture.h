#pragma once
// A fresh temporary directory that is the current directory and HORALUX_WINDIR
// for the time of one test; the previous state comes back afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/file.h"

class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "horalux-core-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        if (const char* old = std::getenv("HORALUX_WINDIR"))
            oldWindir_ = old, hadWindir_ = true;
        setenv("HORALUX_WINDIR", dir_.c_str(), 1);
        FileFaultPlan::Clear();
    }
    void TearDown() override {
        FileFaultPlan::Clear();
        std::filesystem::current_path(oldCwd_);
        if (hadWindir_)
            setenv("HORALUX_WINDIR", oldWindir_.c_str(), 1);
        else
            unsetenv("HORALUX_WINDIR");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    const std::string& Dir() const { return dir_; }

  private:
    std::string dir_;
    std::filesystem::path oldCwd_;
    std::string oldWindir_;
    bool hadWindir_ = false;
};

// Whole file contents, or "<missing>".
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
