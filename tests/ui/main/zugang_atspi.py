#!/usr/bin/python3
"""What a screen reader gets over AT-SPI: every focusable object and every
button of the main window, the board, the parameters dialog and the audience
window has a name. Run by zugang_atspi.sh inside its own D-Bus session and X
server; every wait is bounded."""
import sys
import time

import pyatspi

FRIST = 30.0  # seconds for each wait


def warten(bedingung, was):
    ende = time.monotonic() + FRIST
    while time.monotonic() < ende:
        wert = bedingung()
        if wert:
            return wert
        time.sleep(0.2)
    sys.exit(f"zugang_atspi: nicht erreicht: {was}")


def programm():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "varlo":
            return app
    return None


def alle(obj, tiefe=0):
    if obj is None or tiefe > 40:
        return
    yield obj
    for i in range(obj.childCount):
        try:
            yield from alle(obj.getChildAtIndex(i), tiefe + 1)
        except Exception:  # an object that went away meanwhile
            continue


KNOEPFE = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
           pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PAGE_TAB}
MENUES = {pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU_BAR,
          pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_SEPARATOR}


def namenlose(fenster, gezaehlt):
    ohne = []
    for o in alle(fenster):
        try:
            rolle = o.getRole()
            zustand = o.getState()
        except Exception:
            continue
        if rolle in MENUES or not zustand.contains(pyatspi.STATE_SHOWING):
            continue
        if rolle in KNOEPFE or zustand.contains(pyatspi.STATE_FOCUSABLE):
            gezaehlt.append(o)
            if not (o.name or "").strip():
                ohne.append(f"{o.getRoleName()} in {fenster.name!r}")
    return ohne


def finden(wurzel, rolle, name):
    for o in alle(wurzel):
        try:
            if o.getRole() == rolle and o.name == name:
                return o
        except Exception:
            continue
    return None


def ausloesen(obj):
    obj.queryAction().doAction(0)


def fenster(app, titel):
    for i in range(app.childCount):
        f = app.getChildAtIndex(i)
        if f is not None and titel in (f.name or ""):
            return f
    return None


def main():
    app = warten(programm, "das Programm auf dem Bus")
    haupt = warten(lambda: fenster(app, "VARLO für Windows"), "das Hauptfenster")
    warten(lambda: finden(haupt, pyatspi.ROLE_PUSH_BUTTON, "Schwertbrüder wählen")
           or finden(haupt, pyatspi.ROLE_TOGGLE_BUTTON, "Schwertbrüder wählen")
           or finden(haupt, pyatspi.ROLE_CHECK_BOX, "Schwertbrüder wählen"), "das Brett")
    knopf = warten(lambda: finden(haupt, pyatspi.ROLE_PUSH_BUTTON,
                                  "Spielvorgaben eingeben (Parameter)"), "der Knopf der Vorgaben")
    ausloesen(knopf)
    vorgaben = warten(lambda: fenster(app, "Vorgaben"), "die Vorgaben")
    publikum_eintrag = warten(lambda: finden(haupt, pyatspi.ROLE_MENU_ITEM, "Publikumsansicht"),
                              "der Menüeintrag der Publikumsansicht")
    ausloesen(publikum_eintrag)
    publikum = warten(lambda: next((app.getChildAtIndex(i) for i in range(app.childCount)
                                    if app.getChildAtIndex(i) not in (haupt, vorgaben)
                                    and app.getChildAtIndex(i) is not None), None),
                      "die Publikumsansicht")
    ohne, gezaehlt, je = [], [], []
    for f in (haupt, vorgaben, publikum):
        vorher = len(gezaehlt)
        ohne += namenlose(f, gezaehlt)
        je.append(f"{f.name!r}: {len(gezaehlt) - vorher}")
    if ohne:
        sys.exit("zugang_atspi: ohne Namen: " + ", ".join(ohne))
    # Board and toolbar alone have more than forty: a tree read only in part fails.
    if len(gezaehlt) < 40:
        sys.exit(f"zugang_atspi: nur {len(gezaehlt)} Bedienelemente gefunden ({', '.join(je)})")
    print(f"zugang_atspi: alle benannt ({', '.join(je)})")


if __name__ == "__main__":
    main()
