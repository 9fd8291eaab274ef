#pragma once
// The settings child: this test program started again as
//   test_reliability --settings-child DIR OP N
// saves one edition of the window settings into DIR/ORBIS.INI (DIR the profile
// folder), killed by SIGKILL at the Nth file operation of kind OP (0 Open,
// 1 Read, 2 Write, 3 Sync, 4 Rename; N 0: never). Ends with 0 when the save was
// done, 3 when it failed.

inline constexpr const char* kSettingsChildFlag = "--settings-child";

int RunSettingsChild(int argc, char** argv);
