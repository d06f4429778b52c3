# SPDX-License-Identifier: MIT
"""blattwart-check -f xlsx, read back as a spreadsheet reads it.

Usage: xlsx_test.py openpyxl|libreoffice BLATTWART-CHECK [WINE-RUN]

Writes a folder of drawings whose names a spreadsheet likes to take for numbers, dates, booleans
or formulas, checks it with -f jsonl and with -f xlsx, and compares the workbook, cell by cell,
with the jsonl records: read with openpyxl (every cell a text cell, no formula anywhere, the fills,
the frozen and filtered header, the summary sheet, the properties), or converted to csv by
LibreOffice Calc headless (the values it shows).

With WINE-RUN, BLATTWART-CHECK is the Windows program, run under Wine and given the folder as a
drive Z: path. Windows has no FIFO, no name that is no Unicode, and lists no link that leads nowhere:
there the folder holds names in Unicode instead, and the records are matches, mismatches and
errors.
"""
import base64
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import zipfile

COLUMNS = ["path", "verdict", "baseName", "candidate", "reason", "pathBytes"]

# Names that a spreadsheet reads as 815, 7, 12000, 100000, 3.5, TRUE, FALSE, a date or a formula.
# And a name that reads like the workbook's own escape of a character (_x0041_ is an "A").
TEXT_NAMES = ["0815", "007", "12E3", "1e5", "3,5", "wahr", "falsch", "1-2", "=SUMME(1;2)", "+CMD", "-2+3",
              "@FOO", "teil_x0041_"]

failures = []
wine_run = None  # the Windows program is run through it


def windows_path(path):
    """A path of this machine as the Windows program under Wine names it: on drive Z:."""
    return "Z:" + path.replace("/", "\\")


def as_excel_reads(value):
    """A cell's text as Excel shows it: each _xHHHH_ is the character HHHH (openpyxl leaves them)."""
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda match: chr(int(match.group(1), 16)), value)


def expect(condition, message):
    if not condition:
        failures.append(message)


def write_drawing(path, model):
    """A drawing whose first line names the model at character 725."""
    with open(path, "wb") as file:
        file.write(b" " * 724 + model + b"\r\n")


def make_fixture(root):
    folder = os.path.join(root, "zeichnungen")
    os.mkdir(folder)
    for name in TEXT_NAMES:
        write_drawing(os.path.join(folder, name + ".drw"), name.upper().encode())
    if wine_run:
        # Names in Unicode, one of them outside the ANSI code page of a German Windows.
        write_drawing(os.path.join(folder, "Größe.drw"), "GRÖSSE".encode("cp1252"))  # a mismatch: ß
        write_drawing(os.path.join(folder, "Łódź.drw"), b"ACHSE")  # a mismatch
        return [windows_path(folder), windows_path(os.path.join(root, "fehlt"))]
    # A Latin-1 name from an old archive: its bytes are no UTF-8.
    write_drawing(os.path.join(folder.encode(), b"M\xfcller.drw"), b"M\xdcLLER")
    write_drawing(os.path.join(folder, "welle.drw"), b"ACHSE")  # a mismatch
    os.symlink(os.path.join(root, "archiv", "weg.drw"), os.path.join(folder, "lose.drw"))  # dangling
    # A FIFO given as a PATH is no regular file: unreadable, and never waited on.
    fifo = os.path.join(root, "rohr.drw")
    os.mkfifo(fifo)
    return [folder, fifo, os.path.join(root, "fehlt")]  # the last does not exist: an error record


def run(program, arguments):
    command = [wine_run, program] if wine_run else [program]
    return subprocess.run(command + arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def expected_rows(program, paths):
    result = run(program, ["-f", "jsonl", "--no-progress"] + paths)
    expect(result.returncode == 2, "jsonl run: status %d, not 2" % result.returncode)
    records = [json.loads(line) for line in result.stdout.decode().splitlines()]
    rows = []
    for record in records:
        raw = base64.b64decode(record["pathBytes"])
        try:
            raw.decode("utf-8")
            kept = ""
        except UnicodeDecodeError:
            kept = record["pathBytes"]  # as csv: the bytes only where they are no UTF-8
        rows.append([record[column] for column in COLUMNS[:-1]] + [kept])
    return rows


def write_workbook(program, paths, root):
    target = os.path.join(root, "bericht.xlsx")
    result = run(program, ["-f", "xlsx", "-o", windows_path(target) if wine_run else target, "--no-progress"] + paths)
    expect(result.returncode == 2, "xlsx run: status %d, not 2" % result.returncode)
    expect(result.stdout == b"", "xlsx run with -o wrote to standard output")
    # Into a pipe the same workbook comes whole: no byte of it taken for a line end.
    piped = run(program, ["-f", "xlsx", "--no-progress"] + paths)
    expect(piped.returncode == 2, "xlsx run into a pipe: status %d, not 2" % piped.returncode)
    try:
        with zipfile.ZipFile(io.BytesIO(piped.stdout)) as archive:
            expect(archive.testzip() is None, "the piped workbook is damaged")
            expect(os.path.exists(target) and sorted(archive.namelist()) == sorted(zipfile.ZipFile(target).namelist()),
                   "the piped workbook holds other parts than the written one")
    except zipfile.BadZipFile as error:
        expect(False, "the piped workbook is no zip: %s" % error)
    return target


def check_with_openpyxl(program, paths, rows, workbook_path):
    import openpyxl

    with zipfile.ZipFile(workbook_path) as archive:
        for name in archive.namelist():
            if name.startswith("xl/worksheets/"):
                expect(b"<f>" not in archive.read(name) and b"<f " not in archive.read(name),
                       "a formula in " + name)
    book = openpyxl.load_workbook(workbook_path)
    expect(book.sheetnames == ["Drawings", "Summary"], "sheets: %s" % book.sheetnames)
    expect(bool(book.properties.title) and bool(book.properties.creator),
           "title %r, author %r" % (book.properties.title, book.properties.creator))

    sheet = book["Drawings"]
    cells = [list(row) for row in sheet.iter_rows()]
    expect([cell.value for cell in cells[0]] == COLUMNS, "header: %s" % [cell.value for cell in cells[0]])
    expect(len(cells) == len(rows) + 1, "%d rows, %d records" % (len(cells) - 1, len(rows)))
    expect(sheet.freeze_panes == "A2", "frozen at %s" % sheet.freeze_panes)
    expect(sheet.auto_filter.ref == "A1:F%d" % (len(rows) + 1), "filter over %s" % sheet.auto_filter.ref)
    fills = {}
    for row, expected in zip(cells[1:], rows):
        for cell, value in zip(row, expected):
            if value == "":
                expect(cell.value is None, "%s: %r where the record has nothing" % (cell.coordinate, cell.value))
            else:
                expect(cell.data_type == "s" and as_excel_reads(cell.value) == value,
                       "%s: %r (%s), the record has %r" % (cell.coordinate, cell.value, cell.data_type, value))
        fill = row[0].fill.fgColor.rgb if row[0].fill.fill_type == "solid" else None
        expect(all((cell.fill.fgColor.rgb if cell.fill.fill_type == "solid" else None) == fill for cell in row),
               "row %d is not filled alike" % row[0].row)
        fills.setdefault(expected[1], set()).add(fill)
    marked = ["mismatch", "error"] if wine_run else ["mismatch", "unreadable", "skipped", "error"]
    expect(set(fills) == {"match"} | set(marked), "verdicts: %s" % set(fills))
    expect(fills.get("match") == {None}, "a match is filled: %s" % fills.get("match"))
    marks = [fills.get(verdict, {None}) for verdict in marked]
    expect(all(len(mark) == 1 and None not in mark for mark in marks), "marks: %s" % marks)
    expect(len(set(next(iter(mark)) for mark in marks)) == len(marked),
           "the marks are not %d colours: %s" % (len(marked), marks))
    longest = max(len(row[0]) for row in rows)
    expect(sheet.column_dimensions["A"].width >= min(longest, 100), "column A is %s wide for paths of %d"
           % (sheet.column_dimensions["A"].width, longest))

    summary = {}
    for label, value in book["Summary"].iter_rows(values_only=True):
        if label is not None:
            summary.setdefault(label, []).append(value)
        elif value is not None:
            summary[list(summary)[-1]].append(value)
    for verdict in ["match", "mismatch", "unreadable", "skipped", "error"]:
        counted = sum(1 for row in rows if row[1] == verdict)
        expect(summary.get(verdict) == [counted], "summary %s: %s, not %d" % (verdict, summary.get(verdict), counted))
    expect(summary.get("files checked") == [len(rows) - 1], "files checked: %s" % summary.get("files checked"))
    expect(summary.get("PATHs given") == paths, "PATHs given: %s" % summary.get("PATHs given"))
    version = run(program, ["--version"]).stdout.decode().strip()
    expect(summary.get("program") == [version], "program: %s, not %s" % (summary.get("program"), version))
    expect(len(summary.get("checked at", [""])[0]) >= 19, "checked at: %s" % summary.get("checked at"))


def check_with_libreoffice(rows, workbook_path, root):
    profile = "file://" + os.path.join(root, "profile")  # never the user's own
    result = subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to",
                             "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", root, workbook_path],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240)
    converted = os.path.splitext(workbook_path)[0] + ".csv"
    expect(os.path.exists(converted), "LibreOffice made no csv: %s" % result.stdout.decode(errors="replace"))
    if not os.path.exists(converted):
        return
    with open(converted, encoding="utf-8", newline="") as file:
        shown = list(csv.reader(file))
    expect(shown[0] == COLUMNS, "LibreOffice header: %s" % shown[0])
    expect(len(shown) == len(rows) + 1, "LibreOffice: %d rows, %d records" % (len(shown) - 1, len(rows)))
    for number, (got, expected) in enumerate(zip(shown[1:], rows), start=2):
        expect(got == expected, "LibreOffice row %d: %s, the record has %s" % (number, got, expected))


def main():
    global wine_run
    reader, program = sys.argv[1], sys.argv[2]
    wine_run = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory() as root:
        paths = make_fixture(root)
        rows = expected_rows(program, paths)
        expect(len(rows) == len(TEXT_NAMES) + (3 if wine_run else 5), "%d records" % len(rows))
        workbook_path = write_workbook(program, paths, root)
        if reader == "openpyxl":
            check_with_openpyxl(program, paths, rows, workbook_path)
        else:
            check_with_libreoffice(rows, workbook_path, root)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
