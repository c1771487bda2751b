#!/usr/bin/env python3
"""Decisions for tools/session/wine_session.sh: where a wineserver listens, and which of the
folders around its socket it made for its prefix alone.

    wine_session.py socket PID PREFIX   prints the socket that the process PID listens on for
                                        PREFIX; status 1 while it listens on none
    wine_session.py made PREFIX SOCKET  prints the folders to remove once that server ended

Wine names the socket's folder after the prefix's device and inode numbers (server-DEV-INODE,
in hexadecimal), below a base folder that depends on the build: upstream Wine uses
/tmp/.wine-UID; Debian's uses /run/user/UID/wine when that exists, else a folder of a random
name below $TMPDIR (or /tmp), whose name it writes into the prefix's file "wineserver". The
socket is read off the server process itself (its listening sockets in /proc/net/unix, and its
working folder), so that it is found wherever the build put it.
"""
import os
import re
import sys
from pathlib import Path

# /proc/net/unix: a socket in the listening state carries this flag (__SO_ACCEPTCON).
LISTENING = 0x10000


def server_folder_name(prefix):
    status = os.stat(prefix)
    return f"server-{status.st_dev:x}-{status.st_ino:x}"


def process_sockets(pid):
    """The inode numbers of the sockets the process has open."""
    inodes = set()
    folder = Path(f"/proc/{pid}/fd")
    for entry in folder.iterdir() if folder.is_dir() else ():
        try:
            found = re.fullmatch(r"socket:\[(\d+)\]", os.readlink(entry))
        except OSError:
            continue
        if found:
            inodes.add(int(found.group(1)))
    return inodes


def listening_socket(pid, prefix, table="/proc/net/unix"):
    """The path of the prefix's server socket that the process listens on, or None. Wine binds
    it by a name relative to the server's folder, its working folder."""
    inodes = process_sockets(pid)
    try:
        folder = os.readlink(f"/proc/{pid}/cwd")
    except OSError:
        return None
    wanted = f"/{server_folder_name(prefix)}/socket"
    for line in Path(table).read_text().splitlines()[1:]:
        # The path, last, may hold spaces.
        fields = line.split(None, 7)
        if len(fields) < 8:
            continue
        flags, inode = int(fields[3], 16), int(fields[6])
        path = os.path.join(folder, fields[7])
        if flags & LISTENING and inode in inodes and path.endswith(wanted):
            return path
    return None


def made_for(prefix, socket):
    """The server's own folder, and above it the folder Debian's Wine made for this prefix
    alone, when the prefix names it; never a base folder that other prefixes share."""
    server = Path(socket).parent
    if server.name != server_folder_name(prefix):
        raise SystemExit(f"{socket} is not the socket of {prefix}")
    folders = [server]
    named = Path(prefix) / "wineserver"
    name = named.read_text().strip() if named.is_file() else ""
    if re.fullmatch(r"wine-[A-Za-z0-9]{6}", name) and server.parent.name == name:
        folders.append(server.parent)
    return folders


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "socket":
        path = listening_socket(int(sys.argv[2]), sys.argv[3])
        if path is None:
            return 1
        print(path)
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "made":
        for folder in made_for(sys.argv[2], sys.argv[3]):
            print(folder)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
