"""The scripted campaign player's answers, read from the script every edition's player shares."""
import os

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "campaign_answers.tsv")


class CampaignScript:
    """Events in the script's order, and the answer to each for a class, a path and a strong kind."""

    def __init__(self, chosen_class, path, strong_kind=2):
        self.chosen_class, self.path, self.strong_kind = chosen_class, path, strong_kind
        self.opponent_kind = 0
        self.events = []  # (name, answer, text)
        with open(SCRIPT, encoding="utf-8") as script:
            for line in script:
                if line.startswith("#") or not line.strip():
                    continue
                name, answer, text = line.rstrip("\n").split("\t")
                self.events.append((name, answer, text.rstrip()))

    def texts(self):
        return [text for _, _, text in self.events]

    def react(self, event):
        """The keys that answer the event (with Enter where a number is typed), or None when it is over."""
        _, answer, _ = self.events[event]
        strong = self.strong_kind
        if answer.startswith("kind="):
            self.opponent_kind = int(answer[len("kind="):])
            return ""
        numbers = {
            "class": self.chosen_class,
            "strike": strong % 3 + 1 if self.opponent_kind == strong else strong,
            "guard": self.opponent_kind or strong,
            "skill": strong + 3,
            "path": self.path,
        }
        if answer == "any-key":
            return " "
        if answer == "done":
            return None
        return f"{numbers[answer]}\r"

    def is_report(self, event):
        return self.events[event][1].startswith("kind=")
