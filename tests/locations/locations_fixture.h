#pragma once
// Each test in a scratch directory of its own (the current directory and
// HORALUX_WINDIR), with the file-fault plan, the message-box record and the lists
// cleared before and after.

#include <gtest/gtest.h>

#include "locations/location_collection.h"
#include "locations/time_zone.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "tests/support/scratch_dir.h"

class ScratchDirTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearState(); }
    void TearDown() override { ClearState(); }

    // Whether a save left a file of its own beside `target` in the current directory.
    static bool TemporaryLeft(const std::string& target = "ZONEBOOK.DTA") {
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (IsFileBesideName(target, entry.path().filename().string()))
                return true;
        return false;
    }

    static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
        return ScratchDir::ReadBytes(path);
    }
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        ScratchDir::WriteBytes(path, bytes);
    }

  private:
    static void ClearState() {
        FileFaultPlan::Clear();
        MessageBoxResponder::Clear();
        LocationList.reset();
        ZoneList.reset();
    }
    ScratchDir dir_;
};
