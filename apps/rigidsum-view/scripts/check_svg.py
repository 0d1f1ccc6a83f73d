#!/usr/bin/env python3
"""Parses a rigidsum-view drawing with xml.etree (so it must be well-formed
XML) and checks that it is plain SVG 1.1: the SVG namespace and version,
no script, no foreignObject, no event attributes, no external references.
Prints "size W H", then one line "component N COLOUR" for each group of
component N drawn in one view (its <title> begins "Component N:"), then,
in the order drawn, "dot X Y R" for each component's centre-of-gravity dot
and "label N X Y" for each component number beside a mark (its baseline's
start). Exits 1 with a message when the file is refused.

    check_svg.py FILE.svg
"""
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def main():
    root = ET.parse(sys.argv[1]).getroot()
    if root.tag != SVG + "svg" or root.get("version") != "1.1":
        raise ValueError("root is %s version %s, not SVG 1.1" % (root.tag, root.get("version")))
    for element in root.iter():
        name = element.tag.replace(SVG, "")
        if not element.tag.startswith(SVG):
            raise ValueError("element outside the SVG namespace: " + element.tag)
        if name in ("script", "foreignObject", "style", "image"):
            raise ValueError("element " + name)
        for attribute, value in element.attrib.items():
            if attribute.lower().startswith("on"):
                raise ValueError("event attribute " + attribute)
            if "href" in attribute or re.search(r"url\((?!#)", value):
                raise ValueError("external reference " + attribute + "=" + value)
    print("size %s %s" % (root.get("width"), root.get("height")))
    for group in root.iter(SVG + "g"):
        title = group.find(SVG + "title")
        if title is None:
            continue
        match = re.match(r"Component (\d+):", title.text or "")
        if match:
            print("component %s %s" % (match.group(1), group.get("stroke")))
    for element in root.iter():
        name = element.tag.replace(SVG, "")
        if name == "circle" and element.get("fill-opacity") == "0.55":
            print("dot %s %s %s" % (element.get("cx"), element.get("cy"), element.get("r")))
        elif name == "text" and element.get("font-size") == "10" and (element.text or "").isdigit():
            print("label %s %s %s" % (element.text, element.get("x"), element.get("y")))


if __name__ == "__main__":
    try:
        main()
    except Exception as error:
        print("check_svg.py: " + str(error), file=sys.stderr)
        sys.exit(1)
