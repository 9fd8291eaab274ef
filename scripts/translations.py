#!/usr/bin/env python3
"""The translation template and catalogs of po/.

  scripts/translations.py update   writes po/horalux.pot from the marked texts
                                   of the files po/POTFILES lists (make pot)
  scripts/translations.py check    fails when po/horalux.pot differs from what
                                   the code gives, when a file that marks a text is
                                   not in po/POTFILES (or one listed marks none or
                                   is gone), when a marked text is not plain ASCII,
                                   when po/LINGUAS and the po/*.po files differ, or
                                   when msgfmt --check refuses a catalog, or
                                   when a catalog leaves a text untranslated
                                   or fuzzy

The template carries file names without line numbers, so that it changes only
when a marked text does. Its creation date is left out of the comparison."""

import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
PO = ROOT / "po"
TEMPLATE = PO / "horalux.pot"

# The markers of platform/core/translation.h, and the dialog templates' own
# (resources/dialog_template.h), as xgettext keywords.
KEYWORDS = [
    "Translated", "TranslatedIn:1c,2", "TranslatedPlural:1,2", "TranslatedPluralIn:1c,2,3",
    "TranslatedUtf8", "TranslatedUtf8In:1c,2", "TranslatedUtf8Plural:1,2",
    "TranslatedUtf8PluralIn:1c,2,3", "TranslatableText", "TRANSLATABLE_TEXT", "TEMPLATE_TEXT",
]
MARKER = re.compile(r"\b(Translated\w*|TranslatableText|TRANSLATABLE_TEXT|TEMPLATE_TEXT)\s*\(")
SOURCES = ("*.cpp", "*.h")
# Where the markers are defined or tested rather than used.
NOT_MARKING = re.compile(
    r"^(tests|bench|fuzz)/|^platform/core/translation\.(h|cpp)$|^resources/dialog_template\.h$")


def listed_files():
    lines = (PO / "POTFILES").read_text(encoding="utf-8").splitlines()
    return [l.strip() for l in lines if l.strip() and not l.lstrip().startswith("#")]


def lingua_list():
    lines = (PO / "LINGUAS").read_text(encoding="utf-8").splitlines()
    return [w for l in lines if not l.lstrip().startswith("#") for w in l.split()]


def version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*Horalux\s+VERSION\s+([\d.]+)", text)
    return match.group(1) if match else "0"


def make_template(out):
    command = ["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword",
               "--add-comments=TRANSLATORS:", "--add-location=file", "--package-name=Horalux",
               f"--package-version={version()}", "--copyright-holder=The Horalux authors",
               "--msgid-bugs-address=authors@horalux.example.org", "--force-po",
               f"--output={out}"]
    command += [f"--keyword={k}" for k in KEYWORDS]
    command += listed_files()
    subprocess.run(command, cwd=ROOT, check=True)


def without_date(text):
    return re.sub(r'^"POT-Creation-Date: [^"]*"\n', "", text, flags=re.MULTILINE)


def fresh_template():
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "horalux.pot"
        make_template(out)
        return out.read_text(encoding="utf-8")


def update():
    made = fresh_template()
    # An unchanged template keeps its date, so that `make pot` changes no file.
    if TEMPLATE.exists() and without_date(TEMPLATE.read_text(encoding="utf-8")) == without_date(made):
        return 0
    TEMPLATE.write_text(made, encoding="utf-8")
    print(f"wrote {TEMPLATE.relative_to(ROOT)}")
    return 0


def tracked_sources():
    out = subprocess.run(["git", "ls-files", *SOURCES], cwd=ROOT, check=True,
                         capture_output=True, text=True).stdout
    return [p for p in out.splitlines() if not NOT_MARKING.search(p)]


def check():
    faults = []
    listed = listed_files()
    marking = {p for p in tracked_sources()
               if MARKER.search((ROOT / p).read_text(encoding="utf-8", errors="replace"))}
    for p in sorted(marking - set(listed)):
        faults.append(f"{p} marks texts for translation but po/POTFILES does not list it")
    for p in listed:
        if not (ROOT / p).exists():
            faults.append(f"po/POTFILES lists {p}, which is not there")
        elif p not in marking:
            faults.append(f"po/POTFILES lists {p}, which marks no text")
    if faults:
        return faults
    made = fresh_template()
    if not TEMPLATE.exists():
        faults.append("po/horalux.pot is missing: run make pot")
    elif without_date(TEMPLATE.read_text(encoding="utf-8")) != without_date(made):
        faults.append("po/horalux.pot differs from the texts the code marks: run make pot")
    # The template's msgstr are empty: every text line outside comments is a marked
    # text (or the ASCII header).
    for line in made.splitlines():
        if not line.startswith("#") and any(ord(c) > 0x7E for c in line):
            faults.append(f"a marked text is not plain ASCII: {line}")
    catalogs = sorted(p.stem for p in PO.glob("*.po"))
    if catalogs != sorted(lingua_list()):
        faults.append(f"po/LINGUAS lists {sorted(lingua_list())}, po/ holds {catalogs}")
    for name in catalogs:
        run = subprocess.run(["msgfmt", "--check", "--output-file=/dev/null", f"po/{name}.po"],
                             cwd=ROOT, capture_output=True, text=True)
        if run.returncode != 0:
            faults.append(f"msgfmt --check refuses po/{name}.po:\n{run.stderr.rstrip()}")
        # A text left out or fuzzy shows in English (msgfmt leaves fuzzy entries
        # out of the catalog), in the middle of the language's own words.
        for kind, option in (("untranslated", "--untranslated"), ("fuzzy", "--only-fuzzy")):
            run = subprocess.run(["msgattrib", option, "--no-obsolete", "--no-wrap",
                                  f"po/{name}.po"], cwd=ROOT, capture_output=True, text=True)
            ids = [l for l in run.stdout.splitlines() if l.startswith("msgid ")
                   and l != 'msgid ""']
            for line in ids:
                faults.append(f"po/{name}.po: {kind}: {line[6:]}")
    return faults


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in ("update", "check"):
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] == "update":
        return update()
    faults = check()
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
