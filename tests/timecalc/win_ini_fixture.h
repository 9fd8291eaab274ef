#pragma once
// A temporary directory that is the current directory and HORALUX_WINDIR for one
// test, with a WIN.INI the test writes. The time-format globals are put back to
// their start-up values afterwards, so tests do not leak settings into each other.

#include <string>

#include <gtest/gtest.h>

class WinIniTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces WIN.INI with `text`.
    void WriteWinIni(const std::string& text);

    std::string dir_;

  private:
    std::string oldCwd_;
    std::string oldWinDir_;
    bool hadWinDir_ = false;
};
