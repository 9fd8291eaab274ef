#pragma once
// The closing child: this test program started again as
//   test_reliability --closing-child DIR OP NTH
// starts a session in DIR (its files and its profile directory), makes the
// session's edits and closes saving, killed by SIGKILL at the NTH file
// operation of kind OP (FileFaultPlan::Op) of the close; NTH 0: never. Ends with
// 0 when everything was saved, 3 when a file could not be.

inline constexpr const char* kClosingChildFlag = "--closing-child";

int RunClosingChild(int argc, char** argv);
