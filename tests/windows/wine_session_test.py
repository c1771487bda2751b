#!/usr/bin/python3
"""tools/session/wine_session.sh and its decisions (wine_session.py):
  - a whole session under Debian's Wine, started with TMPDIR naming a fresh folder: it starts,
    runs a Windows program, and ending it leaves nothing in that folder nor in /tmp;
  - the socket search on sockets made here, laid out as each Wine build lays them out: below
    $TMPDIR in a folder of a random name that the prefix names (Debian's Wine; Debian 13's cannot
    run with TMPDIR set, see wine_session.sh), below a base folder shared by every prefix
    (/run/user/UID/wine, /tmp/.wine-UID), and a socket bound but not listening."""
import os
import socket
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "session"))

import wine_session  # noqa: E402

SESSION = """
source tools/session/wine_session.sh
trap end_wine_session EXIT
start_wine_session
wine cmd /c exit 0 </dev/null
"""


def wine_folders_in_tmp():
    return {entry.name for entry in Path("/tmp").iterdir() if entry.name.startswith("wine-")}


class SessionTest(unittest.TestCase):
    def test_a_session_with_tmpdir_set_leaves_nothing(self):
        before = wine_folders_in_tmp()
        with tempfile.TemporaryDirectory() as temporary:
            environment = {name: value for name, value in os.environ.items()
                           if name not in ("WINEPREFIX", "DISPLAY", "WAYLAND_DISPLAY")}
            environment["TMPDIR"] = temporary
            done = subprocess.run(["bash", "-c", "set -e" + SESSION], cwd=ROOT, env=environment,
                                  stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                  timeout=180, check=False)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            self.assertEqual(sorted(path.name for path in Path(temporary).iterdir()), [])
        self.assertEqual(wine_folders_in_tmp() - before, set())


class SocketSearchTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.prefix = self.folder / "prefix"
        self.prefix.mkdir()
        self.sockets = []
        self.here = os.getcwd()

    def tearDown(self):
        os.chdir(self.here)
        for opened in self.sockets:
            opened.close()
        subprocess.run(["rm", "-rf", str(self.folder)], check=True)

    def serve(self, base, listen=True):
        """A socket where a server of the prefix would put it below `base`."""
        server = base / wine_session.server_folder_name(self.prefix)
        server.mkdir(parents=True)
        opened = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        # As Wine binds it: by its name, from the server's folder, where it stays.
        os.chdir(server)
        opened.bind("socket")
        if listen:
            opened.listen()
        self.sockets.append(opened)
        return server / "socket"

    def test_below_tmpdir_in_the_folder_the_prefix_names(self):
        (self.prefix / "wineserver").write_text("wine-a1B2c3")
        path = self.serve(self.folder / "tmpdir" / "wine-a1B2c3")
        self.assertEqual(wine_session.listening_socket(os.getpid(), self.prefix), str(path))
        self.assertEqual(wine_session.made_for(self.prefix, path),
                         [path.parent, self.folder / "tmpdir" / "wine-a1B2c3"])

    def test_below_a_base_folder_that_every_prefix_shares(self):
        for base in ("run/user/1000/wine", "tmp/.wine-1000"):
            with self.subTest(base):
                path = self.serve(self.folder / base)
                self.assertEqual(wine_session.listening_socket(os.getpid(), self.prefix),
                                 str(path))
                self.assertEqual(wine_session.made_for(self.prefix, path), [path.parent])
                self.sockets.pop().close()
                os.chdir(self.here)
                subprocess.run(["rm", "-rf", str(path.parent)], check=True)

    def test_a_socket_not_listening_yet_is_not_found(self):
        self.serve(self.folder / "tmpdir", listen=False)
        self.assertIsNone(wine_session.listening_socket(os.getpid(), self.prefix))

    def test_another_prefix_socket_is_refused(self):
        other = self.folder / "other"
        other.mkdir()
        path = self.serve(self.folder / "tmpdir")
        with self.assertRaises(SystemExit):
            wine_session.made_for(other, path)


if __name__ == "__main__":
    unittest.main(verbosity=2)
