#pragma once
// Each test in a scratch directory of its own (the current directory and
// HORALUX_WINDIR), with the file-fault plan cleared before and after.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/file.h"
#include "tests/support/scratch_dir.h"

class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override { FileFaultPlan::Clear(); }
    void TearDown() override { FileFaultPlan::Clear(); }

    std::string Path(const std::string& name) const { return dir_.File(name); }
    const std::string& Dir() const { return dir_.Path(); }

  private:
    ScratchDir dir_;
};

// Whole file contents, or "<missing>".
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
