#pragma once
// Each test in a scratch directory (the current directory and HORALUX_WINDIR),
// with a WIN.INI the test writes. The time-format globals are put back to
// their start-up values afterwards, so tests do not leak settings into each other.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_dir.h"

class WinIniTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces WIN.INI with `text`.
    void WriteWinIni(const std::string& text);

  private:
    ScratchDir dir_;
};
