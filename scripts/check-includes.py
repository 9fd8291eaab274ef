#!/usr/bin/env python3
"""Checks that every #include "folder/..." in a library's folder names a library
that the folder's CMake target links (itself, its DEPS, or what those link in
turn), so that no include reaches up a layer. The libraries are read from the
horalux_library() calls of the CMakeLists.txt files (and their
target_link_libraries() calls).

Usage: scripts/check-includes.py [repository root]; exit status 1 lists each
include that breaks the rule."""

import pathlib
import re
import subprocess
import sys

LIBRARY = re.compile(r"horalux_library\(\s*(\w+)([^)]*)\)")
LINK = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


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
            words = args.split()
            folders[folder] = name
            links.setdefault(name, set()).update(keyword_list(words, "DEPS"))
        for name, args in LINK.findall(text):
            if name in links:
                links[name].update(w for w in args.split()
                                   if w not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    return folders, links


def reachable(name, links):
    seen, todo = {name}, [name]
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


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()

    def tracked(*patterns):
        return subprocess.run(["git", "-C", str(root), "ls-files", *patterns], check=True,
                              capture_output=True, text=True).stdout.split()

    folders, links = libraries(root, tracked("CMakeLists.txt", "*/CMakeLists.txt"))
    if not folders:
        print("check-includes: no horalux_library() found under", root)
        return 1
    files = tracked("*.h", "*.cpp")
    faults = []
    for path in files:
        folder = owner(path, folders)
        if folder is None:
            continue  # tests, benchmarks and fuzz targets link what they test
        allowed = reachable(folders[folder], links)
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for included in INCLUDE.findall(text):
            if "/" not in included:
                continue  # beside the file
            target_folder = owner(included, folders)
            if target_folder is None:
                if (root / included).exists() or included.split("/")[0] in ("tests", "bench", "fuzz"):
                    faults.append(f"{path}: includes \"{included}\", which is in no library")
                continue
            target = folders[target_folder]
            if target not in allowed:
                faults.append(f"{path}: includes \"{included}\" of {target}, which "
                              f"{folders[folder]} does not link")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-includes: {len(faults)} include(s) name a library the target does not link")
        return 1
    print(f"check-includes: {len(files)} files, {len(folders)} libraries: every include is linked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
