"""Cuts the icon font down to the icons the client uses, at fixed axes.

usage: subset_icons.py <variable-font.woff2> <icon-names.txt> <out.woff2>
The icons are drawn by ligature ("home" -> house glyph); only the ligatures of the listed
names survive, so the shipped font stays small and works with no network.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

AXES = {"opsz": 24, "wght": 600, "FILL": 1, "GRAD": 0}


def ligature_glyphs(font, names):
    cmap = font.getBestCmap()
    char_of = {glyph: chr(code) for code, glyph in cmap.items()}
    found = {}
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for table in lookup.SubTable:
            if table.LookupType == 7:
                table = table.ExtSubTable
            if table.LookupType != 4:
                continue
            for first, ligatures in table.ligatures.items():
                for ligature in ligatures:
                    text = char_of.get(first, "") + "".join(char_of.get(c, "\0") for c in ligature.Component)
                    if text in names:
                        found[text] = ligature.LigGlyph
    return found


def main(source, names_path, out):
    with open(names_path, encoding="utf-8") as handle:
        names = {line.strip() for line in handle if line.strip() and not line.startswith("#")}
    font = instancer.instantiateVariableFont(TTFont(source), AXES)
    found = ligature_glyphs(font, names)
    missing = sorted(names - found.keys())
    if missing:
        sys.exit("icons not in the font: " + ", ".join(missing))
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_closure = False
    options.layout_features = ["liga", "rlig"]
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    letters = "".join(sorted({ch for name in names for ch in name}))
    subsetter.populate(glyphs=list(found.values()), text=letters)
    subsetter.subset(font)
    font.flavor = "woff2"
    font.save(out)


if __name__ == "__main__":
    main(*sys.argv[1:])
