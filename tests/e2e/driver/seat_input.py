"""What a seat driven from outside does with its pointer and keys, whichever way the compositor
takes them (remote_desktop.py for mutter, fake_input.py for KWin): a subclass moves, presses and
names the keys, this clicks, presses chords and types."""
import time

BUTTON_LEFT = 0x110  # BTN_LEFT of linux/input-event-codes.h


class SeatInput:
    def move(self, x, y):
        raise NotImplementedError

    def button(self, button, pressed):
        raise NotImplementedError

    def key(self, code, pressed):
        raise NotImplementedError

    def code(self, name):
        """The code that key() takes for a key named as xdotool names it."""
        raise NotImplementedError

    def click(self, x, y, button=BUTTON_LEFT):
        self.move(x, y)
        time.sleep(0.05)
        self.button(button, True)
        time.sleep(0.05)
        self.button(button, False)

    def chord(self, chord):
        """Presses and releases a chord written as xdotool writes it: "alt+F3", "Return"."""
        codes = [self.code(name) for name in chord.split("+")]
        for code in codes:
            self.key(code, True)
        for code in reversed(codes):
            self.key(code, False)

    def type_text(self, text):
        for character in text:
            self.chord(character)
            time.sleep(0.02)
