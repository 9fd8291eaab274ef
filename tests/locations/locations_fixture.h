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
