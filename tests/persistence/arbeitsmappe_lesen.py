#!/usr/bin/env python3
"""Prints a workbook as openpyxl reads it, one line per cell:
sheet TAB row TAB column TAB type TAB value (type as openpyxl's data_type:
n number, s text, f formula; rows and columns from 1). A sheet's frozen cell
is printed as "#frei", its column widths as "#breite"; text is escaped
(backslash, tab, line feed, carriage return)."""
import sys

import openpyxl


def roh(text):
    return (str(text).replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\n", "\\n").replace("\r", "\\r"))


mappe = openpyxl.load_workbook(sys.argv[1])
aus = []
for blatt in mappe.worksheets:
    name = roh(blatt.title)
    aus.append(f"#blatt\t{name}")
    aus.append(f"#frei\t{name}\t{blatt.freeze_panes or ''}")
    for buchstabe, dim in blatt.column_dimensions.items():
        for spalte in range(dim.min or 0, (dim.max or 0) + 1):
            aus.append(f"#breite\t{name}\t{spalte}\t{dim.width}")
    for zeile in blatt.iter_rows():
        for zelle in zeile:
            if zelle.value is None:
                continue
            wert = zelle.value
            if isinstance(wert, float) and wert.is_integer():
                wert = int(wert)
            aus.append(f"{name}\t{zelle.row}\t{zelle.column}\t{zelle.data_type}\t{roh(wert)}")
sys.stdout.write("\n".join(aus) + "\n")
