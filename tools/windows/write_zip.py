#!/usr/bin/python3
"""Writes the Windows zip: one folder and everything below it, the same bytes on every run.

    write_zip.py FOLDER ZIP_FILE SOURCE_DATE_EPOCH

Entries come in sorted order, each dated SOURCE_DATE_EPOCH (in UTC, whatever the time zone)
with fixed modes, so neither the file system's order, the umask nor the build's time shows.
"""
import sys
import time
import zipfile
from pathlib import Path


def main():
    folder, zip_file, epoch = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    # The zip format's dates start in 1980.
    date_time = time.gmtime(max(epoch, 315532800))[:6]
    paths = sorted(folder.rglob("*"), key=lambda path: path.relative_to(folder).parts)
    with zipfile.ZipFile(zip_file, "w") as archive:
        for path in [folder] + paths:
            name = str(Path(folder.name) / path.relative_to(folder))
            if path.is_dir():
                info = zipfile.ZipInfo(name + "/", date_time)
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
            else:
                info = zipfile.ZipInfo(name, date_time)
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, path.read_bytes(), compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main())
