#!/usr/bin/python3
"""What a screen reader says of the program: real key presses (xdotool) in its X session, and
Orca's speech read back from its debug log ("SPEECH OUTPUT: '...'" lines).

    screen_reader_scenario.py ready ORCA_LOG
        waits until Orca has started and listens to the accessibility bus;
    screen_reader_scenario.py speech ORCA_LOG VERSION_TEXT
        with the program just started: checks what Orca says at start, on opening a converter,
        About, the warning and Coming Soon.

Prints every step with what Orca said; exits 1 on the first failure.
"""
import re
import subprocess
import sys
import time

WAIT_SECONDS = 15.0
# How long a key stays down: a press and release in the same instant can reach the program in
# the wrong order while the screen reader looks at every key first.
HOLD_SECONDS = 0.1
# "SPEECH OUTPUT: 'TEXT'" and then, on the same line, the voice it was spoken in. Echoed keys end
# in a blank ("left alt ").
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?: ?\{.*\})?$")


class Failure(Exception):
    pass


class Speech:
    """The utterances in Orca's log, read on as the log grows."""

    def __init__(self, path):
        self.path = path
        self.heard = []
        self.offset = 0

    def read(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.offset)
            text = log.read()
        # Only whole lines: the last one may still be being written.
        whole = text[: text.rfind("\n") + 1]
        self.offset += len(whole.encode("utf-8"))
        for line in whole.splitlines():
            found = UTTERANCE.search(line)
            if found:
                self.heard.append(found.group(1))

    def since(self, mark):
        return self.heard[mark:]

    def wait_for(self, mark, wanted, what):
        """The utterances from `mark` on, once their joined text holds every string of `wanted`
        in order."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            self.read()
            said = " ".join(self.since(mark))
            position = 0
            for part in wanted:
                found = said.find(part, position)
                if found < 0:
                    break
                position = found + len(part)
            else:
                return self.since(mark)
            if time.monotonic() > deadline:
                raise Failure(f"{what}: expected {wanted}, Orca said {self.since(mark)}")
            time.sleep(0.05)


def press(*keys):
    for key in keys:
        subprocess.run(["xdotool", "keydown", key], check=True)
        time.sleep(HOLD_SECONDS)
        subprocess.run(["xdotool", "keyup", key], check=True)
        time.sleep(0.3)


def step(speech, what, keys, wanted):
    mark = len(speech.heard)
    if keys:
        press(*keys)
    said = speech.wait_for(mark, wanted, what)
    # Orca may still be speaking the step's last words; they are part of this step.
    time.sleep(0.5)
    speech.read()
    said = [utterance for utterance in speech.since(mark) if not utterance.endswith(" ")]
    print(f"  {what}: {' | '.join(said)}", flush=True)
    return said


def ready(log):
    speech = Speech(log)
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        try:
            speech.read()
        except FileNotFoundError:
            pass
        if "Screen reader on." in speech.heard:
            return
        if time.monotonic() > deadline:
            raise Failure("Orca did not start")
        time.sleep(0.05)


def scenario(log, version):
    speech = Speech(log)
    step(speech, "at start", [], ["Tarvelo frame."])
    said = step(speech, "Shift+Tab to the last option", ["shift+Tab"],
                ["Inches and Centimeters.", "not selected radio button"])
    frame_names = sum(utterance.count("Converter Type") for utterance in said)
    if frame_names != 1:
        raise Failure(f"the option's frame was named {frame_names} times: {said}")
    step(speech, "Space opens the converter", ["space"], ["Inches and Centimeters dialog."])
    step(speech, "Help > About", ["alt", "Right", "Down", "Return"],
         ["About dialog", f"Tarvelo version {version}.", "OK push button."])
    step(speech, "OK closes About", ["Return"], ["Inches: text."])
    subprocess.run(["xdotool", "type", "--delay", "100", "abc"], check=True)
    step(speech, "Tab to Convert Inches", ["Tab", "Tab", "Tab"], ["Convert Inches push button."])
    step(speech, "Space brings the warning", ["space"],
         ["alert Tarvelo Error.", "Please enter a Number.", "OK push button."])
    step(speech, "OK closes the warning", ["Return"], ["Convert Inches push button."])
    step(speech, "File > Exit to Menu", ["alt", "Down", "Return"], ["Tarvelo frame."])
    step(speech, "Help > Coming Soon!", ["alt", "Right", "Down", "Return"],
         ["Coming Soon! dialog", "American Units to British Unit Conversion.",
          "Increased conversion accuracy.", "OK push button."])
    step(speech, "OK closes Coming Soon", ["Return"], ["Tarvelo frame."])


def main():
    try:
        if len(sys.argv) == 3 and sys.argv[1] == "ready":
            ready(sys.argv[2])
        elif len(sys.argv) == 4 and sys.argv[1] == "speech":
            scenario(sys.argv[2], sys.argv[3])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
