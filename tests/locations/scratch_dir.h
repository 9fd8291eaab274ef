/*
 * Gives a derived test its own directory for relative paths and empties the shared state on both
 * sides of the test. SetUp notes the old current directory before it enters the new one, because
 * TearDown needs it to get out again. The static helpers resolve relative paths against the
 * directory that SetUp entered.
 */
#pragma once
// A fresh temporary directory as current directory (and as HORALUX_WINDIR) for one
// test, with the file-fault plan, the message-box record and the lists cleared.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "locations/location_collection.h"
#include "locations/time_zone.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"

class ScratchDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "horalux-loc-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the name is final only after it succeeds.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        setenv("HORALUX_WINDIR", dir_.c_str(), 1);
        FileFaultPlan::Clear();
        MessageBoxResponder::Clear();
        LocationList.reset();
        ZoneList.reset();
    }
    void TearDown() override {
        FileFaultPlan::Clear();
        MessageBoxResponder::Clear();
        LocationList.reset();
        ZoneList.reset();
        // Step out first: with its current directory removed, the process would make
        // current_path() throw in the next SetUp.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Whether a save left a file of its own beside `target` in the current directory.
    static bool TemporaryLeft(const std::string& target = "ZONEBOOK.DTA") {
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (IsFileBesideName(target, entry.path().filename().string()))
                return true;
        return false;
    }

    // A file that cannot be opened gives an empty vector, just as an empty file does.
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
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};
