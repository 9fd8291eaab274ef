#!/usr/bin/env python3
"""Checks that every dependency points down the layers.

The layers and what each may use are read from the table in ARCHITECTURE.md (between
the "layers: begin" and "layers: end" marks), the one place the order is written.
The libraries and their links are read from the horalux_library() and
target_link_libraries() calls of the CMakeLists.txt files, and what each test
program tests from the set(test_links_<name> ...) lines of tests/CMakeLists.txt.

It fails when:
- a row of the table names a library of the same or a higher layer;
- a library's DEPS (or target_link_libraries) name a library its row does not allow;
- an #include "folder/..." in a library names a library that the row does not allow,
  or that the library does not link;
- a test program's file (or a tests/ header it includes) includes a library that the
  program does not link.

Usage: scripts/check-includes.py [repository root]; exit status 1 lists each fault."""

import pathlib
import re
import subprocess
import sys

LIBRARY = re.compile(r"horalux_library\(\s*(\w+)([^)]*)\)")
LINK = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)")
TEST_LINKS = re.compile(r"set\(\s*test_links_(\w+)([^)]*)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([^`]+)/`\s*\|\s*(\w+)\s*\|([^|]*)\|\s*$")


def layer_table(root):
    """library -> (order, folder, set of libraries it may use), from ARCHITECTURE.md."""
    text = (root / "ARCHITECTURE.md").read_text(encoding="utf-8")
    block = text.split("<!-- layers: begin -->", 1)[-1].split("<!-- layers: end -->", 1)[0]
    table = {}
    for line in block.splitlines():
        match = ROW.match(line.strip())
        if match:
            order, folder, name, uses = match.groups()
            table[name] = (int(order), folder, {u.strip() for u in uses.split(",") if u.strip()})
    return table


def keyword_list(words, keyword):
    """The words after `keyword` up to the next upper-case keyword."""
    if keyword not in words:
        return []
    found = []
    for word in words[words.index(keyword) + 1:]:
        if word.isupper():
            break
        found.append(word)
    return found


def libraries(root, cmake_files):
    """Folder (relative, with '/') -> target name, and target -> direct links."""
    folders, links = {}, {}
    for cmake in cmake_files:
        text = re.sub(r"#.*", "", (root / cmake).read_text())
        folder = pathlib.PurePosixPath(cmake).parent.as_posix()
        for name, args in LIBRARY.findall(text):
            folders[folder] = name
            links.setdefault(name, set()).update(keyword_list(args.split(), "DEPS"))
        for name, args in LINK.findall(text):
            if name in links:
                links[name].update(w for w in args.split()
                                   if w not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    return folders, links


def reachable(names, links):
    seen, todo = set(names), list(names)
    while todo:
        for dep in links.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def owner(path, folders):
    """The library folder that holds `path` (the longest matching folder), or None."""
    parts = pathlib.PurePosixPath(path).parent.parts
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in folders:
            return folder
    return None


def includes(root, path):
    try:
        return INCLUDE.findall((root / path).read_text(encoding="utf-8", errors="replace"))
    except FileNotFoundError:
        return []


def check_table(table, folders):
    faults = []
    for name, (order, folder, uses) in table.items():
        if folders.get(folder) != name:
            faults.append(f"ARCHITECTURE.md: {folder}/ is not the folder of library {name}")
        for use in uses:
            if use not in table:
                faults.append(f"ARCHITECTURE.md: {name} may use {use}, which is no layer")
            elif table[use][0] >= order:
                faults.append(f"ARCHITECTURE.md: {name} (layer {order}) may use {use} "
                              f"(layer {table[use][0]}), which is not below it")
    for folder, name in folders.items():
        if name not in table:
            faults.append(f"{folder}/CMakeLists.txt: library {name} has no row in ARCHITECTURE.md")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()

    def tracked(*patterns):
        return subprocess.run(["git", "-C", str(root), "ls-files", *patterns], check=True,
                              capture_output=True, text=True).stdout.split()

    folders, links = libraries(root, tracked("CMakeLists.txt", "*/CMakeLists.txt"))
    table = layer_table(root)
    if not folders or not table:
        print("check-includes: no libraries or no layer table found under", root)
        return 1
    faults = check_table(table, folders)
    horalux = set(folders.values())

    # Each library's links point down, as its row allows.
    for name, deps in links.items():
        allowed = table.get(name, (0, "", set()))[2]
        for dep in sorted(d for d in deps if d in horalux):
            if dep not in allowed:
                faults.append(f"{table.get(name, (0, name))[1]}/CMakeLists.txt: {name} links "
                              f"{dep}, which its layer may not use")

    def may_include(name):
        allowed = {name} | table.get(name, (0, "", set()))[2]
        return reachable(allowed, {n: row[2] for n, row in table.items()}) & reachable([name], links)

    def check_file(path, allowed, who):
        for included in includes(root, path):
            if "/" not in included:
                continue  # beside the file
            target_folder = owner(included, folders)
            if target_folder is None:
                if included.split("/")[0] not in ("tests", "bench", "fuzz") and (root / included).exists():
                    faults.append(f"{path}: includes \"{included}\", which is in no library")
                continue
            target = folders[target_folder]
            if target not in allowed:
                faults.append(f"{path}: includes \"{included}\" of {target}, which {who} may not use")

    files = tracked("*.h", "*.cpp")
    for path in files:
        folder = owner(path, folders)
        if folder is not None:
            name = folders[folder]
            check_file(path, may_include(name), name)
            for included in includes(root, path):
                if included.split("/")[0] in ("tests", "bench", "fuzz"):
                    faults.append(f"{path}: includes \"{included}\", which is no library")

    # Test programs: their own files and the tests/ headers they include.
    tests_cmake = root / "tests" / "CMakeLists.txt"
    test_links = {}
    if tests_cmake.exists():
        text = re.sub(r"#.*", "", tests_cmake.read_text())
        test_links = {n: set(a.split()) for n, a in TEST_LINKS.findall(text)}
    test_dirs = sorted({pathlib.PurePosixPath(p).parts[1] for p in files
                        if p.startswith("tests/") and p.endswith(".cpp")
                        and len(pathlib.PurePosixPath(p).parts) == 3} - {"support"})
    for test in test_dirs:
        if test not in test_links:
            faults.append(f"tests/CMakeLists.txt: no set(test_links_{test} ...) for tests/{test}/")
            continue
        allowed = reachable(test_links[test] | {"platform_zones"}, links)
        todo = [p for p in files if p.startswith(f"tests/{test}/")]
        todo.append("tests/support/fixture_zone_environment.cpp")
        todo.append("tests/support/fixture_gazetteer_environment.cpp")
        seen = set()
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            check_file(path, allowed, f"test_{test}")
            todo.extend(i for i in includes(root, path) if i.startswith("tests/"))

    for fault in faults:
        print(fault)
    if faults:
        print(f"check-includes: {len(faults)} dependency fault(s)")
        return 1
    print(f"check-includes: {len(files)} files, {len(folders)} libraries, {len(test_links)} test "
          "programs: every dependency points down and is linked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
