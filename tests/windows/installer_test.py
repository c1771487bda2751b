#!/usr/bin/python3
"""The installer under Wine, as a user and an administrator would try it, silently (/S); each
installation is checked for the zip's files, its Start-menu entry and uninstall record, and each
uninstallation for leaving no file and no record:

  - each mode alone, as most users install: the record's versions, its uninstall command and
    icon, and the installed tarvelo.exe started and ended by its Exit button;
  - /D into a folder with spaces and non-ASCII letters;
  - installing while Tarvelo runs from the target folder: the exit code says so, every file is
    as it was, and the program still runs;
  - an upgrade over an older build that shipped an extra file: the file is gone;
  - a downgrade: refused with its own exit code, the newer files intact;
  - per user beside per machine: both work, and their Start-menu entries differ in name;
  - both modes installed, then each uninstaller started from its folder as a double-click does
    (no mode on its command line) or with the other mode's flag: it removes its own installation
    and leaves the other whole; an uninstaller copied to a folder that no record names refuses;
  - uninstalling while Tarvelo runs from the folder: the exit code says so, and every file, the
    record and the Start-menu entry stay.

    installer_test.py SETUP.exe ZIP_FOLDER NSI_SCRIPT WORK_FOLDER VERSION VERSION_TEXT [SCENARIO...]

With SCENARIO names (each_mode, side_by_side, ...) only those run.

Installers of other versions are made from the same script (makensis -DVERSION=...) over a copy
of ZIP_FOLDER. WINEPREFIX names the prefix; DISPLAY the X server where the program runs;
TARVELO_WINDOW_HARNESS the harness that prints the window catalogue.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Besides NSIS's own 0, 1 (cancelled) and 2 (aborted); the installer script defines them.
EXIT_RUNNING = 3
EXIT_DOWNGRADE = 4
EXIT_NOT_RECORDED = 7

HOMEPAGE = "https://tarvelo.org"
KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelo"
# A dialog that should not be there would wait for a click: fail instead.
SECONDS = 300

HERE = Path(__file__).resolve().parent
REPOSITORY = HERE.parents[1]


class Failure(Exception):
    pass


def wine(*arguments, check=True):
    result = subprocess.run(["wine", *arguments], stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=SECONDS)
    if check and result.returncode != 0:
        raise Failure(f"wine {' '.join(arguments)} ended with {result.returncode}: "
                      f"{result.stderr.decode(errors='replace')[-2000:]}")
    return result


def install(setup, *options, folder=None):
    """Runs the installer silently; its exit code and how long it took. NSIS takes /D=FOLDER
    last and unquoted, spaces and all, as a user types it: through cmd, which hands the command
    line on as it is, rather than as a program argument, which Wine would quote."""
    command = [str(setup), "/S", *options]
    if folder:
        command = ["cmd", "/c", "Z:" + str(setup).replace("/", "\\"), "/S", *options,
                   *f"/D={folder}".split(" ")]
    started = time.monotonic()
    code = wine(*command, check=False).returncode
    return code, time.monotonic() - started


def registry_value(hive, name):
    """A string value of the uninstall record, None when the record or the value is missing.
    Exported as a .reg file (UTF-16), since `reg query` prints in the console's code page."""
    with tempfile.TemporaryDirectory() as folder:
        exported = Path(folder) / "record.reg"
        windows_file = "Z:" + str(exported).replace("/", "\\")
        if wine("reg", "export", f"{hive}\\{KEY}", windows_file, "/y", check=False).returncode:
            return None
        text = exported.read_bytes().decode("utf-16")
    prefix = f'"{name}"="'
    for line in text.splitlines():
        if line.startswith(prefix) and line.endswith('"'):
            return line[len(prefix):-1].replace('\\"', '"').replace("\\\\", "\\")
    return None


def record_exists(hive):
    return wine("reg", "query", f"{hive}\\{KEY}", check=False).returncode == 0


def digests(folder):
    """Every file below the folder with its SHA-256, the uninstaller aside."""
    return {
        str(path.relative_to(folder)): hashlib.sha256(path.read_bytes()).hexdigest()
        for path in sorted(folder.rglob("*"))
        if path.is_file() and path.name != "uninstall.exe"
    }


def close_program(program):
    """Ends Tarvelo as a user closing its window would: taskkill without /F asks each of its
    windows to close. Cutting its Wine process off by a signal is nothing a Windows program
    meets, and the prefix's desktop process may be left waiting on it."""
    wine("taskkill", "/IM", "tarvelo.exe", check=False)
    try:
        program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        raise Failure("Tarvelo did not end when asked to close its window")
    if program.returncode != 0:
        raise Failure(f"Tarvelo ended with {program.returncode} when its window was closed")


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise Failure(f"after {seconds} s: {what}")


class Prefix:
    def __init__(self):
        self.drive_c = Path(os.environ["WINEPREFIX"]) / "drive_c"
        users = [p for p in (self.drive_c / "users").iterdir()
                 if p.is_dir() and p.name != "Public"]
        self.user = users[0]
        self.modes = {
            "AllUsers": {
                "folder": self.drive_c / "Program Files" / "Tarvelo",
                "menu": self.drive_c / "ProgramData/Microsoft/Windows/Start Menu/Programs",
                "hive": "HKLM",
                "entry": "Tarvelo",
            },
            "CurrentUser": {
                "folder": self.user / "AppData/Local/Programs/Tarvelo",
                "menu": self.user / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs",
                "hive": "HKCU",
                "entry": "Tarvelo (current user)",
            },
        }

    def uninstaller_copies(self):
        """The folders below TEMP where a started uninstaller runs as a copy of itself."""
        return sorted(str(path) for path in (self.user / "AppData/Local/Temp").glob("~nsu*.tmp"))

    def unix_path(self, windows_path):
        assert windows_path[1:3] == ":\\" and windows_path[0].upper() == "C"
        return self.drive_c.joinpath(*windows_path[3:].split("\\"))


class Scenarios:
    def __init__(self, setup, zip_folder, script, work, version, version_text):
        self.setup = setup
        self.version = version
        self.version_text = version_text
        self.zip_folder = zip_folder
        self.script = script
        self.work = work
        self.prefix = Prefix()
        self.expected = digests(zip_folder)

    def other_installer(self, version, extra_file=None):
        """An installer of another version over a copy of the zip's folder."""
        name = f"tarvelo-{version}"
        folder = self.work / name
        shutil.copytree(self.zip_folder, folder)
        if extra_file:
            (folder / extra_file).parent.mkdir(parents=True, exist_ok=True)
            (folder / extra_file).write_text("only in this build\n")
        uninstall_list = self.work / f"{name}-uninstall.nsh"
        install_list = self.work / f"{name}-install.nsh"
        subprocess.run(["/usr/bin/python3", str(REPOSITORY / "tools/windows/uninstall_list.py"),
                        str(folder), str(uninstall_list), str(install_list)], check=True)
        setup = self.work / f"{name}-setup.exe"
        subprocess.run(["makensis", "-V1", "-NOCD", f"-DFOLDER={folder}",
                        f"-DUNINSTALL_LIST={uninstall_list}", f"-DINSTALL_LIST={install_list}",
                        f"-DOUTFILE={setup}",
                        f"-DVERSION={version}", f"-DVERSION_TEXT={version}", str(self.script)],
                       check=True)
        return setup

    def expect_installed(self, mode, folder=None, expected=None):
        settings = self.prefix.modes[mode]
        folder = folder or settings["folder"]
        found = digests(folder) if folder.exists() else {}
        expected = expected or self.expected
        if found != expected:
            differing = sorted(name for name in found.keys() | expected.keys()
                               if found.get(name) != expected.get(name))
            raise Failure(f"{mode}: in {folder} these files are not as expected: {differing}")
        shortcut = settings["menu"] / f"{settings['entry']}.lnk"
        if not shortcut.exists():
            raise Failure(f"{mode}: no Start-menu entry {shortcut}")
        location = registry_value(settings["hive"], "InstallLocation")
        if location is None or self.prefix.unix_path(location) != folder:
            raise Failure(f"{mode}: the record's InstallLocation is {location!r}")
        for name, value in [("DisplayName", settings["entry"]),
                            ("Publisher", "The Tarvelo developers")]:
            if registry_value(settings["hive"], name) != value:
                raise Failure(f"{mode}: the record's {name} is "
                              f"{registry_value(settings['hive'], name)!r}, not {value!r}")

    def uninstall(self, mode, folder=None, options=None):
        """Runs the mode's uninstaller as Windows' Apps list does (with its mode), or with the
        options given, and waits until its copy in the temporary folder has done its work."""
        settings = self.prefix.modes[mode]
        folder = folder or settings["folder"]
        wine(str(folder / "uninstall.exe"), "/S", *(options if options is not None else [f"/{mode}"]))
        # The uninstaller copies itself away and runs from there: wait for its work to show.
        wait_until(lambda: not folder.exists(), 30,
                   f"{mode}: the uninstaller left {sorted(map(str, folder.rglob('*')))}")
        if (settings["menu"] / f"{settings['entry']}.lnk").exists():
            raise Failure(f"{mode}: the uninstaller left the Start-menu entry")
        if record_exists(settings["hive"]):
            raise Failure(f"{mode}: the uninstaller left the uninstall record")
        # Its copy's own folder goes too, once the copy has ended.
        wait_until(lambda: not self.prefix.uninstaller_copies(), 30,
                   f"{mode}: the uninstaller left {self.prefix.uninstaller_copies()}")

    def expect_code(self, what, expected, *arguments, folder=None):
        code, seconds = install(*arguments, folder=folder)
        if code != expected:
            raise Failure(f"{what}: the installer exited with {code}, not {expected}")
        print(f"{what}: exit code {code} after {seconds:.1f} s")

    def each_mode(self):
        for mode, settings in self.prefix.modes.items():
            self.expect_code(f"{mode} alone", 0, self.setup, f"/{mode}")
            self.expect_installed(mode)
            hive = settings["hive"]
            for name, value in [("Version", self.version), ("DisplayVersion", self.version_text),
                                ("URLInfoAbout", HOMEPAGE), ("HelpLink", HOMEPAGE)]:
                if registry_value(hive, name) != value:
                    raise Failure(f"{mode}: the record's {name} is "
                                  f"{registry_value(hive, name)!r}, not {value!r}")
            for name in ("UninstallString", "DisplayIcon"):
                if not registry_value(hive, name):
                    raise Failure(f"{mode}: the record has no {name}")
            print(f"{mode}: installed into {settings['folder'].relative_to(self.prefix.drive_c)}, "
                  f"Start-menu entry and uninstall record in {hive}")
            started = subprocess.run(
                ["/usr/bin/python3", str(REPOSITORY / "tests/e2e/x11_scenarios.py"),
                 "wine_start_and_exit", str(settings["folder"] / "tarvelo.exe"),
                 os.environ["TARVELO_WINDOW_HARNESS"]], stdin=subprocess.DEVNULL, timeout=SECONDS)
            if started.returncode != 0:
                raise Failure(f"{mode}: the installed tarvelo.exe did not start and end as it should")
            self.uninstall(mode)
            print(f"{mode}: uninstalled, nothing left")

    def folder_named(self):
        windows_folder = "C:\\Tarvelo Prüfung Ω\\Ünïcode App"
        folder = self.prefix.unix_path(windows_folder)
        self.expect_code("/D with spaces and non-ASCII letters", 0, self.setup, "/CurrentUser",
                         folder=windows_folder)
        self.expect_installed("CurrentUser", folder)
        self.uninstall("CurrentUser", folder)
        if not folder.parent.exists():
            raise Failure("the uninstaller removed the folder above the one it installed into")
        folder.parent.rmdir()
        print(f"/D: installed into {windows_folder} and uninstalled from there")

    def while_running(self):
        mode = "AllUsers"
        folder = self.prefix.modes[mode]["folder"]
        self.expect_code("first installation", 0, self.setup, f"/{mode}")
        before = digests(folder)
        program = subprocess.Popen(["wine", str(folder / "tarvelo.exe")], stdin=subprocess.DEVNULL)
        try:
            wait_until(lambda: subprocess.run(["xdotool", "search", "--name", "^Tarvelo$"],
                                              capture_output=True).returncode == 0,
                       60, "Tarvelo shows no window")
            self.expect_code("installing while Tarvelo runs from the folder", EXIT_RUNNING,
                             self.setup, f"/{mode}")
            if digests(folder) != before:
                raise Failure("installing while Tarvelo runs changed its files")
            if program.poll() is not None:
                raise Failure(f"Tarvelo ended ({program.returncode}) during the installation")
            print("while running: refused, every file as it was, Tarvelo still runs")
        except BaseException:
            program.kill()
            program.wait()
            raise
        close_program(program)
        # Its Wine process may hold the file a moment longer.
        wait_until(lambda: install(self.setup, f"/{mode}")[0] == 0, 30,
                   "installing after Tarvelo ended does not succeed")
        self.expect_installed(mode)
        self.uninstall(mode)

    def upgrade(self):
        mode = "AllUsers"
        folder = self.prefix.modes[mode]["folder"]
        older = self.other_installer("1.0.0.1", extra_file="plugins/only-in-1.0.txt")
        self.expect_code("installing an older build", 0, older, f"/{mode}")
        if not (folder / "plugins/only-in-1.0.txt").exists():
            raise Failure("the older build's extra file was not installed")
        self.expect_code("upgrading over it", 0, self.setup, f"/{mode}")
        self.expect_installed(mode)
        print("upgrade: the older build's extra file is gone, the files are the zip's")
        self.uninstall(mode)

    def downgrade(self):
        mode = "CurrentUser"
        folder = self.prefix.modes[mode]["folder"]
        newer = self.other_installer("99.0.0.0")
        self.expect_code("installing a newer build", 0, newer, f"/{mode}")
        before = digests(folder)
        self.expect_code("installing this older build over it", EXIT_DOWNGRADE, self.setup,
                         f"/{mode}")
        if digests(folder) != before or registry_value("HKCU", "Version") != "99.0.0.0":
            raise Failure("the refused downgrade changed the newer installation")
        print("downgrade: refused, the newer installation intact")
        self.uninstall(mode)

    def side_by_side(self):
        for mode in self.prefix.modes:
            self.expect_code(f"{mode} beside the other mode", 0, self.setup, f"/{mode}")
        for mode in self.prefix.modes:
            self.expect_installed(mode)
        entries = {settings["entry"] for settings in self.prefix.modes.values()}
        if len(entries) != 2:
            raise Failure(f"the Start-menu entries of both modes share a name: {entries}")
        self.uninstall("CurrentUser")
        self.expect_installed("AllUsers")
        self.uninstall("AllUsers")
        print("side by side: both installed with differently named entries; removing one "
              "leaves the other")

    def uninstall_in_place(self, uninstaller, folder):
        """The uninstaller run where it is (_?=), as a script that waits for its exit code does."""
        windows_folder = "C:\\" + str(folder.relative_to(self.prefix.drive_c)).replace("/", "\\")
        return wine(str(uninstaller), "/S", f"_?={windows_folder}", check=False).returncode

    def each_uninstaller_its_own(self):
        for mode in self.prefix.modes:
            self.expect_code(f"{mode} beside the other mode", 0, self.setup, f"/{mode}")
        # A double-click on the per-user uninstaller: no mode on its command line.
        self.uninstall("CurrentUser", options=[])
        self.expect_installed("AllUsers")
        print("both modes: the per-user uninstaller, started from its folder, removed its own "
              "installation and left the per-machine one whole")
        self.expect_code("CurrentUser again beside AllUsers", 0, self.setup, "/CurrentUser")
        # The other mode's flag changes nothing about which installation goes.
        self.uninstall("AllUsers", options=["/CurrentUser"])
        self.expect_installed("CurrentUser")
        print("both modes: the per-machine uninstaller, told /CurrentUser, removed its own "
              "installation and left the per-user one whole")
        # An uninstaller where no record points: it says so and removes nothing.
        # NSIS takes _?= unquoted: a folder without spaces.
        stray = self.prefix.drive_c / "Stray-copy"
        stray.mkdir()
        shutil.copy(self.prefix.modes["CurrentUser"]["folder"] / "uninstall.exe", stray)
        code = self.uninstall_in_place(stray / "uninstall.exe", stray)
        if code != EXIT_NOT_RECORDED:
            raise Failure(f"an uninstaller in a folder no record names exited with {code}, "
                          f"not {EXIT_NOT_RECORDED}")
        self.expect_installed("CurrentUser")
        shutil.rmtree(stray)
        print(f"an uninstaller in a folder no record names: exit code {code}, nothing removed")
        self.uninstall("CurrentUser", options=["/AllUsers"])

    def uninstall_while_running(self):
        mode = "CurrentUser"
        settings = self.prefix.modes[mode]
        folder = settings["folder"]
        self.expect_code("installing to uninstall while running", 0, self.setup, f"/{mode}")
        before = digests(folder)
        program = subprocess.Popen(["wine", str(folder / "tarvelo.exe")], stdin=subprocess.DEVNULL)
        try:
            wait_until(lambda: subprocess.run(["xdotool", "search", "--name", "^Tarvelo$"],
                                              capture_output=True).returncode == 0,
                       60, "Tarvelo shows no window")
            code = self.uninstall_in_place(folder / "uninstall.exe", folder)
            if code != EXIT_RUNNING:
                raise Failure(f"uninstalling while Tarvelo runs exited with {code}, "
                              f"not {EXIT_RUNNING}")
            if digests(folder) != before or not (folder / "uninstall.exe").exists():
                raise Failure("uninstalling while Tarvelo runs changed its files")
            self.expect_installed(mode)
            if program.poll() is not None:
                raise Failure(f"Tarvelo ended ({program.returncode}) during the uninstallation")
            print(f"uninstall while running: exit code {code}, every file, the record and the "
                  "entry as they were")
        except BaseException:
            program.kill()
            program.wait()
            raise
        close_program(program)
        self.uninstall(mode)


def main():
    setup, zip_folder, script, work = (Path(argument) for argument in sys.argv[1:5])
    version, version_text = sys.argv[5:7]
    work.mkdir(parents=True, exist_ok=True)
    scenarios = Scenarios(setup, zip_folder, script, work, version, version_text)
    chosen = sys.argv[7:]
    try:
        for scenario in (scenarios.each_mode, scenarios.folder_named, scenarios.while_running,
                         scenarios.upgrade, scenarios.downgrade, scenarios.side_by_side,
                         scenarios.each_uninstaller_its_own, scenarios.uninstall_while_running):
            if not chosen or scenario.__name__ in chosen:
                scenario()
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
