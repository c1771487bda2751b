#!/usr/bin/python3
"""Reads tarvelo.exe back as Windows would: a GUI program (no console window), with its version
record, its icon at 16 x 16 and 32 x 32 (the pixel pictures) and at 48 x 48 and 256 x 256 (the
renderings of the scalable icon, the largest stored as PNG), and an application manifest that declares Windows 10
and 11, long paths and no DPI awareness of its own (Qt sets that when it starts).

    check_executable.py EXE VERSION VERSION_TEXT PRODUCT_NAME PUBLISHER

VERSION is the four-part number (1.1.0.5), VERSION_TEXT the form the program shows (1.01.0005).
Prints what it found; exits with 1 and names every difference when one is found.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

GUI_SUBSYSTEM = pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]
GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
ICON = pefile.RESOURCE_TYPE["RT_ICON"]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]
# The supportedOS id that stands for Windows 10 and Windows 11.
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def string_values(pe):
    """The StringFileInfo entries of the version record, as one dictionary of text."""
    values = {}
    for file_info in getattr(pe, "FileInfo", []):
        for entry in file_info:
            for table in getattr(entry, "StringTable", []):
                for key, value in table.entries.items():
                    values[key.decode()] = value.decode()
    return values


def resources(pe, wanted_type):
    """The data of every resource of the type, in every name and language."""
    for resource_type in getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None).entries:
        if resource_type.id != wanted_type:
            continue
        for name in resource_type.directory.entries:
            for language in name.directory.entries:
                yield pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)


def manifest_settings(pe):
    """What the application manifest declares: supportedOS ids, longPathAware, and whether it
    names any DPI awareness; None when there is no manifest."""
    found = list(resources(pe, MANIFEST))
    if len(found) != 1:
        return None if not found else {"manifests": len(found)}
    root = ElementTree.fromstring(found[0])
    local = lambda element: element.tag.rsplit("}", 1)[-1]
    elements = list(root.iter())
    return {
        "supportedOS": sorted(e.get("Id") for e in elements if local(e) == "supportedOS"),
        "longPathAware": [e.text.strip() for e in elements if local(e) == "longPathAware"],
        "dpi settings": sorted({local(e) for e in elements if local(e).startswith("dpiAware")}),
    }


def icon_images(pe):
    """Each image of the program's icon group, from its GRPICONDIR: width, height and how the
    RT_ICON resource it names is stored ("png" or "bitmap"), smallest first."""
    stored = {}
    for resource_type in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if resource_type.id == ICON:
            for name in resource_type.directory.entries:
                for language in name.directory.entries:
                    data = pe.get_data(language.data.struct.OffsetToData,
                                       language.data.struct.Size)
                    stored[name.id] = "png" if data.startswith(PNG_SIGNATURE) else "bitmap"
    images = []
    for data in resources(pe, GROUP_ICON):
        _, _, count = struct.unpack_from("<HHH", data, 0)
        for index in range(count):
            width, height, *_, icon_id = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * index)
            images.append((width or 256, height or 256, stored.get(icon_id, "missing")))
    return sorted(images)


def main():
    path, version, version_text, product_name, publisher = sys.argv[1:6]
    pe = pefile.PE(path)
    problems = []

    def expect(what, actual, expected):
        print(f"{what}: {actual}")
        if actual != expected:
            problems.append(f"{what} is {actual!r}, expected {expected!r}")

    expect("subsystem", pefile.SUBSYSTEM_TYPE[pe.OPTIONAL_HEADER.Subsystem],
           pefile.SUBSYSTEM_TYPE[GUI_SUBSYSTEM])
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        print("FAIL: the executable carries no version record", file=sys.stderr)
        return 1
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = lambda high, low: ".".join(
        str(part) for part in (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF))
    expect("binary file version", numbers(fixed.FileVersionMS, fixed.FileVersionLS), version)
    expect("binary product version",
           numbers(fixed.ProductVersionMS, fixed.ProductVersionLS), version)
    strings = string_values(pe)
    expect("FileVersion", strings.get("FileVersion"), version_text)
    expect("ProductVersion", strings.get("ProductVersion"), version_text)
    expect("ProductName", strings.get("ProductName"), product_name)
    expect("InternalName", strings.get("InternalName"), product_name)
    expect("OriginalFilename", strings.get("OriginalFilename"), "tarvelo.exe")
    expect("FileDescription", strings.get("FileDescription"), product_name)
    expect("CompanyName", strings.get("CompanyName"), publisher)
    expect("LegalCopyright", strings.get("LegalCopyright"), publisher)
    expect("manifest", manifest_settings(pe),
           {"supportedOS": [WINDOWS_10], "longPathAware": ["true"], "dpi settings": []})
    expect("icon images", icon_images(pe), [(16, 16, "bitmap"), (32, 32, "bitmap"),
                                            (48, 48, "bitmap"), (256, 256, "png")])

    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
