"""A palette's style sheet as a CSS parser reads it.

    check-css.py PATH-TO-TINCTAVO-CONVERT PALETTE FORM SHEET

tinctavo-convert writes PALETTE (names.gpl) as CSS; tinycss2 (Debian's
python3-tinycss2) parses it without an error, and the declarations of its
:root rule are the custom properties expected, in file order, each holding
its colour as a hash. Names that hide a control or invisible character are
written with CSS escapes, which the parser reads back to the name.

A form's colours (FORM, system-colours.dfm) are written with the CSS system
colour of each system colour that has one, as an identifier the parser
reads, and the others are named; read back and written as Pascal, each is
its constant again. A style sheet (SHEET, site.css) written back keeps a
custom property redefined for dark mode apart from the other, and
transparent and currentColor as they are.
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


def run(convert, *args):
    return subprocess.run([convert, *args], capture_output=True, check=False)


def declarations(sheet):
    """The :root rule's declarations as (name, [value tokens])."""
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
        found.append((declaration.name,
                      [t for t in declaration.value if t.type != "whitespace"]))
    return found


def one_value(name, value):
    if len(value) != 1 or value[0].type not in ("hash", "ident"):
        fail("%s holds no colour: %r" % (name, tinycss2.serialize(value)))
    return value[0].type, value[0].value


FORM_EXPECTED = [
    ("--Form1-Color", ("ident", "ButtonFace")),
    ("--Form1-Font-Color", ("ident", "CanvasText")),
    ("--Form1-Hint-Color", ("ident", "InfoBackground")),
    ("--Button1-Fill-ColorTo", ("hash", "004e92")),
    ("--Button1-ColorMirror", ("hash", "00ff00")),
    ("--Button1-ColorMap-BtnSelectedFont", ("hash", "000000")),
    ("--Button1-Edit-Color", ("ident", "Canvas")),
]

SHEET_EXPECTED = [
    ("--bg", ("hash", "ffffff")),
    ("--fg", ("ident", "CanvasText")),
    ("--bg-dark", ("hash", "101010")),
    ("--button-hover-color", ("ident", "currentColor")),
    ("--button-hover-background", ("ident", "transparent")),
    ("--button-hover-border-color", ("ident", "ButtonFace")),
]


def check_form(convert, form, folder):
    css = os.path.join(folder, "form.css")
    written = run(convert, "--palette", form, "--export", "css", css)
    # clNone, clDefault and clHotLight have no CSS system colour: each is
    # named, and the run says it is partial.
    said = written.stderr.decode(errors="replace")
    if written.returncode != 1 or said.count("is not written") != 3:
        fail("the form's export should name three colours and fail: %s" % said)
    with open(css, encoding="utf-8") as f:
        found = [(name, one_value(name, value)) for name, value in declarations(f.read())]
    if found != FORM_EXPECTED:
        fail("the form's properties differ:\n  expected %s\n  found    %s" % (FORM_EXPECTED, found))
    back = run(convert, "--palette", css, "--export", "pas")
    unit = back.stdout.decode("utf-8")
    if back.returncode != 0 or "  Form1_Color = clBtnFace;" not in unit \
            or "  Button1_Edit_Color = clWindow;" not in unit:
        fail("read back from CSS, the system colours are not their constants:\n" + unit)
    print("ok: tinycss2 reads the form's %d colours, system colours as CSS system colours, "
          "and they come back as their constants" % len(found))


def check_sheet(convert, sheet):
    written = run(convert, "--palette", sheet, "--export", "css")
    if written.returncode != 0:
        fail("tinctavo-convert failed on the sheet: " + written.stderr.decode(errors="replace"))
    found = [(name, one_value(name, value))
             for name, value in declarations(written.stdout.decode("utf-8"))]
    if found != SHEET_EXPECTED:
        fail("the sheet's properties differ:\n  expected %s\n  found    %s" % (SHEET_EXPECTED, found))
    print("ok: tinycss2 reads the sheet's %d colours back, each under its own name" % len(found))


def main():
    convert, palette, form, site = sys.argv[1:5]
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
    with tempfile.TemporaryDirectory() as folder:
        check_form(convert, form, folder)
    check_sheet(convert, site)


main()
