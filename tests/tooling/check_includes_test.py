#!/usr/bin/env python3
"""The include check on a small repository of two layers: what it lets pass and what
it refuses. Usage: check_includes_test.py path/to/check-includes.py"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None

TABLE = """# layers
<!-- layers: begin -->
| order | folder | library | may use |
|---|---|---|---|
| 1 | `low/` | low | |
| 2 | `mid/` | mid | low |
| 3 | `high/` | high | mid |
<!-- layers: end -->
"""

BASE = {
    "ARCHITECTURE.md": TABLE,
    "low/CMakeLists.txt": "horalux_library(low)\n",
    "mid/CMakeLists.txt": "horalux_library(mid DEPS low)\n",
    "high/CMakeLists.txt": "horalux_library(high DEPS mid)\n",
    "low/a.h": "#pragma once\n",
    "mid/b.cpp": '#include "low/a.h"\n',
    "high/c.cpp": '#include "mid/b.h"\n#include "low/a.h"\n',
    "mid/b.h": "#pragma once\n",
    "tests/CMakeLists.txt": "set(test_links_mid mid)\n",
    "tests/mid/b_test.cpp": '#include "mid/b.h"\n',
    "tests/support/fixture_zone_environment.cpp": "\n",
}

# (what the case shows, files changed from BASE, expected exit status, text in the output)
CASES = [
    ("includes that point down pass", {}, 0, "every dependency points down"),
    ("an include that points up fails", {"low/a.cpp": '#include "mid/b.h"\n'}, 1,
     'low/a.cpp: includes "mid/b.h" of mid'),
    ("an include two layers down that the row does not allow fails",
     {"high/CMakeLists.txt": "horalux_library(high DEPS mid low)\n"}, 1, "high links low"),
    ("a DEPS entry that points up fails", {"low/CMakeLists.txt": "horalux_library(low DEPS mid)\n"},
     1, "low links mid"),
    ("a row that may use a higher layer fails",
     {"ARCHITECTURE.md": TABLE.replace("| 1 | `low/` | low | |", "| 1 | `low/` | low | high |")},
     1, "which is not below it"),
    ("a test that includes what its program does not link fails",
     {"tests/mid/b_test.cpp": '#include "high/c.h"\n'}, 1, "test_mid may not use"),
    ("a test folder without its links fails", {"tests/high/c_test.cpp": "\n"}, 1,
     "no set(test_links_high"),
]


class CheckIncludes(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = pathlib.Path(root, name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "-A"], check=True)
            return subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)

    def test_cases(self):
        for what, changes, status, text in CASES:
            with self.subTest(what):
                result = self.run_on({**BASE, **changes})
                self.assertEqual(result.returncode, status, result.stdout)
                self.assertIn(text, result.stdout)


if __name__ == "__main__":
    unittest.main()
