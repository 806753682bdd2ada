"""A palette's style sheet as a CSS parser reads it.

    check-css.py PATH-TO-TINCTAVO-CONVERT PALETTE

tinctavo-convert writes PALETTE (names.gpl) as CSS; tinycss2 (Debian's
python3-tinycss2) parses it without an error, and the declarations of its
:root rule are the custom properties expected, in file order, each holding
its colour as a hash. Names that hide a control or invisible character are
written with CSS escapes, which the parser reads back to the name.
"""
import os
import subprocess
import sys
import tempfile

import tinycss2

# Each property and the colour it must hold: names keep letter case and
# characters beyond ASCII, other characters become "-", a repeated name gets
# a number, a name with nothing left is made from the colour.
EXPECTED = [
    ("--Sky-blue", "a6caf0"),
    ("--dark-orange", "ff8c00"),
    ("--天蓝", "87ceeb"),
    ("--Red", "ff0000"),
    ("--red", "c80000"),
    ("--begin", "000080"),
    ("--3D-shadow", "333333"),
    ("--colour-0a141e", "0a141e"),
    ("--say-hi-ok", "010203"),
    ("--Colour_0A141E", "28323c"),
    ("--TColor", "46505a"),
    ("--Brand", "646e78"),
    ("--True", "828c96"),
    # Written as CSS escapes (\\00202e), which the parser reads back.
    ("--rlo\u202eevil", "0b0c0d"),
    ("--tag\U000e0041", "0e0f10"),
    ("--c1\x9bx", "111213"),
    ("--esc-0m", "141516"),
    ("--Twice", "010101"),
    ("--Twice-2", "020202"),
]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    convert, palette = sys.argv[1], sys.argv[2]
    with open(palette, encoding="utf-8") as f:
        text = f.read() + "  1   1   1\tTwice\n  2   2   2\tTwice\n"
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "names.gpl")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(text)
        run = subprocess.run([convert, "--palette", copy, "--export", "css"],
                             capture_output=True, check=False)
    if run.returncode != 0:
        fail("tinctavo-convert failed: " + run.stderr.decode(errors="replace"))
    sheet = run.stdout.decode("utf-8")
    for hidden in ("\u202e", "\U000e0041", "\x9b", "\x1b"):
        if hidden in sheet:
            fail("the style sheet holds %r as it stands" % hidden)

    rules = tinycss2.parse_stylesheet(sheet, skip_comments=True, skip_whitespace=True)
    errors = [r for r in rules if r.type == "error"]
    if errors:
        fail("the style sheet has errors: %s" % errors)
    roots = [r for r in rules if r.type == "qualified-rule"
             and tinycss2.serialize(r.prelude).strip() == ":root"]
    if len(rules) != 1 or len(roots) != 1:
        fail("expected one :root rule, got %s" % [r.type for r in rules])

    found = []
    for declaration in tinycss2.parse_declaration_list(
            roots[0].content, skip_comments=True, skip_whitespace=True):
        if declaration.type != "declaration":
            fail("not a declaration: %s" % tinycss2.serialize([declaration]))
        value = [t for t in declaration.value if t.type != "whitespace"]
        if len(value) != 1 or value[0].type != "hash":
            fail("%s holds no colour: %r" % (declaration.name, tinycss2.serialize(declaration.value)))
        found.append((declaration.name, value[0].value))
    if found != EXPECTED:
        fail("the properties differ:\n  expected %s\n  found    %s" % (EXPECTED, found))
    print("ok: tinycss2 reads %d custom properties with the palette's colours" % len(found))


main()
