#pragma once
// The save child: this test program started again as
//   test_reliability --save-child DIR FIRST FD
// saves the largest list into DIR/ZONEBOOK.DTA over and over, edition FIRST
// first and then the two editions by turns, until it is killed. Before each save
// it writes the byte 'a' + edition to descriptor FD and after it 'A' + edition,
// so the parent knows where a kill found it. A save that fails writes 'X' and
// ends the child with 3.

inline constexpr const char* kSaveChildFlag = "--save-child";

int RunSaveChild(int argc, char** argv);
