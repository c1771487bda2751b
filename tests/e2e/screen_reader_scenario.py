#!/usr/bin/python3
"""What a screen reader says of the program: real key presses (xdotool) in its X session, and
Orca's speech read back from its log ("SPEECH OUTPUT: '...'" lines). Orca is started by the shell
before (screen_reader_test.sh); this waits until it listens, starts the program, and checks what
Orca says at start, on opening a converter, About, the warning and Coming Soon.

    screen_reader_scenario.py ORCA_LOG PROGRAM VERSION_TEXT

Prints every step with what Orca said; exits 1 on the first failure."""
import re
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver.checks import Failure, run_scenario, step  # noqa: E402
from driver.program import Program  # noqa: E402

WAIT_SECONDS = 15.0
# How long a key stays down: a press and release in the same instant can reach the program in
# the wrong order while the screen reader looks at every key first.
HOLD_SECONDS = 0.1
# "SPEECH OUTPUT: 'TEXT'" and then, on the same line, the voice it was spoken in (as "{...}",
# after a blank or not, depending on Orca's release).
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=$|\s|\{)")


class Speech:
    """The utterances in Orca's log, read on as the log grows."""

    def __init__(self, path):
        self.path = path
        self.heard = []
        self.offset = 0

    def read(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            text = log.read()
        # Only whole lines: the last one may still be being written.
        whole = text[: text.rfind(b"\n") + 1]
        self.offset += len(whole)
        for line in whole.decode("utf-8", "replace").splitlines():
            found = UTTERANCE.search(line)
            if found:
                self.heard.append(found.group(1))

    def since(self, mark):
        return self.heard[mark:]

    def wait_for(self, mark, wanted, what):
        """The utterances from `mark` on, once their joined text matches every pattern of
        `wanted` in order."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            self.read()
            said = spoken(self.since(mark))
            position = 0
            for pattern in wanted:
                found = re.compile(pattern).search(said, position)
                if found is None:
                    break
                position = found.end()
            else:
                return self.since(mark)
            if time.monotonic() > deadline:
                raise Failure(f"{what}: expected {wanted}, Orca said {self.since(mark)}")
            time.sleep(0.05)


def spoken(utterances):
    """The utterances as one text, without the periods that end sentences: Orca's releases
    differ in them ("Tarvelo frame." in 43, "Tarvelo frame" in 48)."""
    return re.sub(r"\.(?=\s|$)", "", " ".join(utterances))


# A push button's role is "push button" in Orca 43, "button" from 48 on.
BUTTON = "(?:push )?button"


def press(*keys):
    """Each key pressed and released as a hand does, not in the same instant: a screen reader
    sees every key before the program, and Qt's menu bar takes Alt tapped alone only when its
    release comes after the press has been handled."""
    for key in keys:
        subprocess.run(["xdotool", "keydown", key], check=True)
        time.sleep(HOLD_SECONDS)
        subprocess.run(["xdotool", "keyup", key], check=True)
        time.sleep(0.3)


def hear(speech, what, keys, wanted):
    mark = len(speech.heard)
    if keys:
        press(*keys)
    said = speech.wait_for(mark, wanted, what)
    # Orca may still be speaking the step's last words; they are part of this step.
    time.sleep(0.5)
    speech.read()
    said = [utterance for utterance in speech.since(mark) if not utterance.endswith(" ")]
    step(f"{what}: {' | '.join(said)}")
    return said


def wait_until_listening(speech):
    def started():
        try:
            speech.read()
        except FileNotFoundError:
            return False
        return "Screen reader on." in speech.heard

    deadline = time.monotonic() + WAIT_SECONDS
    while not started():
        if time.monotonic() > deadline:
            raise Failure("Orca did not start")
        time.sleep(0.05)


def scenario(log, program, version):
    speech = Speech(log)
    wait_until_listening(speech)
    with Program([program], {"XDG_SESSION_TYPE": "x11"},
                 unset=("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")):
        listen(speech, version)


def orca_release():
    from orca import orca_platform  # pylint: disable=import-outside-toplevel
    return int(orca_platform.version.split(".")[0])


def listen(speech, version):
    # Orca 51 names a frame as it starts without its role; the role is checked over AT-SPI.
    hear(speech, "at start", [], ["Tarvelo frame" if orca_release() < 51 else "Tarvelo"])
    # The option with its group, the frame around it, named once: whether as the pane the focus
    # enters or as the option's group, never both.
    said = hear(speech, "Shift+Tab to the last option", ["shift+Tab"],
                ["Converter Type", "Inches and Centimeters", "radio button"])
    frame_names = sum(utterance.count("Converter Type") for utterance in said)
    if frame_names != 1:
        raise Failure(f"the option's frame was named {frame_names} times: {said}")
    hear(speech, "Space opens the converter", ["space"], ["Inches and Centimeters dialog"])
    hear(speech, "Help > About", ["alt", "Right", "Down", "Return"],
         ["About dialog", f"Tarvelo version {re.escape(version)}", f"OK {BUTTON}"])
    hear(speech, "OK closes About", ["Return"], ["Inches:"])
    subprocess.run(["xdotool", "type", "--delay", "100", "abc"], check=True)
    hear(speech, "Tab to Convert Inches", ["Tab", "Tab", "Tab"], [f"Convert Inches {BUTTON}"])
    hear(speech, "Space brings the warning", ["space"],
         ["alert Tarvelo Error", "Please enter a Number", f"OK {BUTTON}"])
    hear(speech, "OK closes the warning", ["Return"], [f"Convert Inches {BUTTON}"])
    # Back in a frame it has met before, Orca 48 and later say its name alone.
    back = "Tarvelo frame" if orca_release() < 48 else "Tarvelo"
    hear(speech, "File > Exit to Menu", ["alt", "Down", "Return"], [back])
    hear(speech, "Help > Coming Soon!", ["alt", "Right", "Down", "Return"],
         ["Coming Soon! dialog", "American Units to British Unit Conversion",
          "Increased conversion accuracy", f"OK {BUTTON}"])
    hear(speech, "OK closes Coming Soon", ["Return"], [back])


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    status = run_scenario({"speech": scenario}, "speech", *sys.argv[1:])
    if status == 0:
        print("screen reader scenario: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
